#pragma once
// One skin button of the skin picker: the skin's icon (or the locked picture), the selection background,
// the highlight of a random pick, and the unlock effect.
#include <functional>

#include "engine/scene/Component.h"
#include "shop/CarSkinInfo.h"

namespace engine {
class Animator;
class Image;
class SceneObject;
struct Sprite;
}  // namespace engine

class CarSkinItemUI : public engine::Component {
public:
    engine::Image* Icon = nullptr;
    const engine::Sprite* UnlockSprite = nullptr;  // shown while the skin is locked
    engine::SceneObject* BgSelect = nullptr;
    engine::SceneObject* BgRandoming = nullptr;
    CarSkinInfo Data;
    std::function<void(CarSkinItemUI&)> onClick;
    engine::Animator* Anim = nullptr;

    // Shows the skin; framed when it is the current one.
    void Setup(const CarSkinInfo& data);
    void RefreshIcon();
    void SetSelect(bool sel);
    void SetRandoming(bool b);
    // Shows the unlock effect from its start.
    void PlayunlockAnim();
    void OnClick();

protected:
    void Start() override;
};
