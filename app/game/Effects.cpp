#include "app/game/Effects.h"

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "app/game/Animations.h"
#include "app/game/Style.h"
#include "core/Game.h"
#include "core/User.h"
#include "device/AutoDestroy.h"
#include "device/CameraShake.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/UIParticleTest.h"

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
    // A soft red vignette: a quarter of the screen's pixels look the same scaled up, in 0.3 MB of texture
    // instead of 4 MB (and a shorter rasterisation on the frame of the first wrong answer).
    sprite.rasterScale = 0.25f;
    return assets.RegisterSprite(std::move(sprite));
}

// A picture of the set under a name of our own, registered on first use.
const engine::Sprite* SetPicture(const char* name, const char* file, engine::Vec2 nativeSize) {
    engine::Resources& assets = engine::Runtime::Current().Assets();
    if (assets.HasSprite(name)) return assets.LoadSprite(name);
    engine::Sprite sprite;
    sprite.name = name;
    sprite.file = (std::filesystem::path(assets.Root()) / "node_modules/@twemoji/svg" / file).string();
    sprite.nativeSize = nativeSize;
    return assets.RegisterSprite(std::move(sprite));
}

// Materials live as long as the program: renderers borrow them.
const engine::Material& PlainMaterial() {
    static const engine::Material plain{engine::Color::White(), nullptr, true};
    return plain;
}

// A particle system drawn in the UI on `object`: the system, its renderer (with materials) and the graphic.
engine::ParticleSystem& AddUiEffect(engine::SceneObject& object, const engine::Material& material) {
    auto& system = object.AddComponent<engine::ParticleSystem>();
    auto& renderer = object.AddComponent<engine::ParticleSystemRenderer>();
    renderer.sharedMaterial = &material;
    renderer.trailMaterial = &PlainMaterial();
    object.AddComponent<UIParticleTest>();
    return system;
}

}  // namespace

void AddEntrance(engine::SceneObject& card) {
    if (!GGame::Game::User().CalmMotion.Value()) {
        card.AddComponent<engine::ClipPlayer>().clip = &Animations().pop;
        return;
    }
    if (card.GetComponent<engine::CanvasGroup>() == nullptr) card.AddComponent<engine::CanvasGroup>();
    card.AddComponent<engine::ClipPlayer>().clip = &Animations().fadeIn;
}

void AddConfetti(engine::SceneObject& card, engine::Vec2 from) {
    if (GGame::Game::User().CalmMotion.Value()) return;
    engine::SceneObject& object = engine::SceneObject::Create("Confetti", &card);
    object.Transform().Place({0.f, 0.f}, from, {0.f, 0.f});
    engine::ParticleSystem& confetti = AddUiEffect(object, PlainMaterial());
    engine::ParticleSystem::MainModule& main = confetti.main;
    main.duration = 2.f;
    main.loop = false;
    main.startLifetime = {1.4f, 2.2f};
    main.startSpeed = {380.f, 760.f};
    main.startSize = {12.f, 20.f};
    main.startRotation = {0.f, 360.f};
    main.startColors = {kOrange, kGold, kGreen, kBlue, kPurple, engine::Color::Hex(0xFF5C8A)};
    main.gravityModifier = 70.f;  // canvas units fall fast: about 690 per second squared
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    main.maxParticles = 120;
    confetti.emission.rateOverTime = 0.f;
    confetti.emission.bursts = {{0.f, 70}, {0.25f, 30}};
    confetti.shape.angle = 65.f;
    confetti.shape.radius = 40.f;
    confetti.sizeOverLifetime = {true, 1.f, 0.7f};
    confetti.colorOverLifetime = {true, engine::Color::White(), engine::Color::White().WithAlpha(0.f)};
    confetti.trails.enabled = true;
    confetti.trails.lifetime = 0.08f;
    confetti.trails.minVertexDistance = 6.f;
    confetti.trails.widthOverTrail = 0.45f;
}

void AddCoinSparkles(engine::SceneObject& coin) {
    static const engine::Material sparkle{engine::Color::White(),
                                          SetPicture("fx_sparkle", "2728.svg", {36.f, 36.f}), true};
    engine::SceneObject& object = engine::SceneObject::Create("Sparkles", &coin);
    object.Transform().Place({0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    engine::ParticleSystem& sparkles = AddUiEffect(object, sparkle);
    engine::ParticleSystem::MainModule& main = sparkles.main;
    main.startLifetime = {0.3f, 0.55f};
    main.startSpeed = {15.f, 70.f};
    main.startSize = {14.f, 28.f};
    main.startRotation = {-30.f, 30.f};
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;  // left behind as the coin flies
    main.maxParticles = 40;
    sparkles.emission.rateOverTime = 50.f;
    sparkles.shape.angle = 180.f;
    sparkles.shape.radius = 18.f;
    sparkles.sizeOverLifetime = {true, 1.f, 0.2f};
    sparkles.colorOverLifetime = {true, engine::Color::White(), engine::Color::White().WithAlpha(0.f)};
}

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
    shake.shakeAmount = kShakeDegrees;
    shake.shakeDuration = 0.45f;
    return shake;
}

float ShakeReach() {
    // A yaw of a degrees moves a point of the canvas plane by its depth times tan(a); a few units more
    // cover the rounding of the pixels at the edge.
    return kCanvasDepth * std::tan(kShakeDegrees * std::numbers::pi_v<float> / 180.f) + 4.f;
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
