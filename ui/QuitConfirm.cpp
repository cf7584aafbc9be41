/*
 * Both answers first play the button sound if an audio manager exists; quitting then asks the
 * runtime to stop, while staying destroys the popup's own object.
 */
#include "ui/QuitConfirm.h"

#include "device/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace {

void PlayButtonSound() {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayButtonSound();
}

}  // namespace

void QuitConfirm::OnClickQuit() {
    PlayButtonSound();
    engine::Log::Info("quit from the hall");
    engine::Runtime::Current().RequestQuit();
}

void QuitConfirm::OnClickStay() {
    PlayButtonSound();
    engine::Destroy(&Object());
}
