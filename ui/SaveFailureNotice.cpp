#include "ui/SaveFailureNotice.h"

#include "engine/prefs/PrefsStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

void SaveFailureNotice::Update() {
    if (Strip == nullptr) return;
    if (shownFor_ < 0.f) {
        // The store says so once a run, whichever of its writes failed first.
        if (!engine::Runtime::Current().Prefs().TakeSaveFailureNotice()) return;
        Strip->SetActive(true);
        shownFor_ = 0.f;
        return;
    }
    // Real time: a pause (time scale 0) must not keep the strip up.
    shownFor_ += engine::Time::UnscaledDeltaTime();
    if (shownFor_ < ShowSeconds) return;
    Strip->SetActive(false);
    shownFor_ = -1.f;
}
