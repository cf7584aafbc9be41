/*
 * A press plays its sound first and hides the button only once a game flow is known to exist, so a
 * press that fails leaves it visible for another try.
 */
#include "ui/CoinRewardButton.h"

#include "core/GamePlay.h"
#include "device/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

void CoinRewardButton::OnClickCoinReward() {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayButtonSound();
    if (GamePlay::Instance == nullptr) {
        engine::Log::Warning("CoinRewardButton: no game flow to open the coin reward");
        return;
    }
    // A second press would load the popup's scene twice.
    Object().SetActive(false);
    GamePlay::Instance->ShowCoinReward();
}
