/*
 * Keeps one banner strip across scene loads and takes its height from the ad settings. Awake
 * claims Instance, Start asks for sizing, and a routine waits one frame before UpdateSize writes
 * the rectangle.
 */
#include "ui/UIBanner.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"

void UIBanner::Awake() {
    if (Instance != nullptr && Instance != this) {
        // A later copy removes its own canvas root and leaves Instance alone, which is how Start
        // recognises it.
        if (BannerCanvas != nullptr) engine::Destroy(BannerCanvas);
        return;
    }
    Instance = this;
    if (BannerCanvas != nullptr) engine::DontDestroyOnLoad(*BannerCanvas);
}

void UIBanner::Start() {
    if (Instance != this) return;  // a second copy on its way out
    ResetSize(true);
}

void UIBanner::OnDestroy() {
    engine::ReleaseSingleInstance(Instance, *this);
}

ThirdPartAsset& UIBanner::Settings() {
    if (ThirdPartAsset::Instance != nullptr) return *ThirdPartAsset::Instance;
    if (!warnedNoSettings_) engine::Log::Warning("UIBanner: no ad settings asset; new-asset sizes used");
    // Limits the warning to one per component, as each sizing pass comes through here.
    warnedNoSettings_ = true;
    return fallback_;
}

void UIBanner::ResetSize(bool /*pd*/) {
    // The height is the settings asset's: overwriting it here would make the asset's setting dead.
    ResetSize();
}

void UIBanner::ResetSize() {
    // A request made while the strip is inactive is dropped, not queued.
    if (Banner != nullptr && Banner->Owner().ActiveInHierarchy()) StartRoutine(UpdateSizeNextFrame());
}

engine::Routine UIBanner::UpdateSizeNextFrame() {
    co_await engine::WaitFrame{};
    UpdateSize();
}

void UIBanner::UpdateSize() {
    if (Banner == nullptr) {
        engine::Log::Warning("UIBanner on " + Object().Path() + ": no banner area to size");
        return;
    }
    const float h = Settings().BannerAreaHeight();
    Banner->SetSize({Banner->Size().x, h});
    // With the pivot at the centre, half the height puts the lower edge on the anchor: height 100
    // places the centre at 50.
    Banner->anchoredPosition = {0.f, h * 0.5f};
}

void UIBanner::Show() {
    if (Banner != nullptr) Banner->Owner().SetActive(true);
}

void UIBanner::Hide() {
    if (Banner != nullptr) Banner->Owner().SetActive(false);
}
