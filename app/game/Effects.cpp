#include "app/game/Effects.h"

#include <filesystem>
#include <string>

#include "app/game/Style.h"
#include "device/AutoDestroy.h"
#include "device/CameraShake.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace app::game {
namespace {

constexpr const char* kFlashPicture = "fx_flash";

const engine::Sprite* FlashSprite() {
    engine::Resources& assets = engine::Runtime::Current().Assets();
    if (assets.HasSprite(kFlashPicture)) return assets.LoadSprite(kFlashPicture);
    engine::Sprite sprite;
    sprite.name = kFlashPicture;
    sprite.file = (std::filesystem::path(assets.Root()) / "assets/effects/flash.svg").string();
    sprite.nativeSize = {720.f, 1280.f};
    return assets.RegisterSprite(std::move(sprite));
}

}  // namespace

CameraShake& BuildCameraShake(engine::SceneObject& camera) {
    engine::SceneObject& flashObject = engine::SceneObject::Create("ShakeFlash");
    auto& flash = flashObject.AddComponent<engine::SpriteRenderer>();
    flash.SetSprite(FlashSprite());
    // A little larger than the screen, so that its edge stays out of sight while the view slides.
    flash.size = {800.f, 1360.f};
    flashObject.Transform().SetPosition({360.f, 640.f, kCanvasDepth});
    flashObject.SetActive(false);

    auto& shake = camera.AddComponent<CameraShake>();
    shake.Flash = &flash;
    shake.shakeAmount = 2.5f;
    shake.shakeDuration = 0.45f;
    return shake;
}

void ShowPlusCoins(engine::SceneObject& parent, engine::Vec2 at, int coins) {
    engine::SceneObject& object = engine::SceneObject::Create("PlusCoins", &parent);
    object.Transform().Place({0.f, 0.f}, at, {200.f, 64.f});
    auto& text = object.AddComponent<engine::Text>();
    text.text = "+" + std::to_string(coins);
    text.fontSize = 48.f;
    text.bold = true;
    text.color = kOrange;
    text.raycastTarget = false;
    object.AddComponent<AutoDestroy>().delay = kPlusCoinsSeconds;
    engine::Tween::LocalMove(object, at + engine::Vec2{0.f, 60.f}, kPlusCoinsSeconds);
    engine::Tween::Fade(text, 0.f, kPlusCoinsSeconds * 0.6f).SetDelay(kPlusCoinsSeconds * 0.4f);
}

}  // namespace app::game
