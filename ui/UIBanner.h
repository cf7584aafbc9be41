#pragma once
// Sizes the interface's banner area, the strip at the bottom edge where the ad network shows its banner:
// banner height plus the margins above and below it, from the ad settings. Lives for the whole run.
#include "ads/ThirdPartAsset.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

class UIBanner : public engine::Component {
public:
    static inline UIBanner* Instance = nullptr;

    engine::SceneObject* BannerCanvas = nullptr;  // the root holding the banner area's canvas
    engine::RectTransform* Banner = nullptr;      // anchored at the bottom edge, pivot at its centre

    // Sizes the area one frame later when its object is active.
    void ResetSize();
    // ResetSize(); the flag is not used. The height stays the settings asset's.
    void ResetSize(bool pd);
    // Height = banner height + margins; the area's lower edge on its anchor.
    void UpdateSize();
    // Activate and deactivate the banner area's object.
    void Show();
    void Hide();
    // Always 1.
    static float GetDeviceScale() { return 1.f; }

    // The settings in force: the live ad settings asset, else new-asset values.
    ThirdPartAsset& Settings();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine UpdateSizeNextFrame();

    ThirdPartAsset fallback_;
    bool warnedNoSettings_ = false;
};
