#include "app/game/YardScene.h"

#include <array>
#include <cmath>

#include "app/Scenes.h"
#include "app/game/SceneOverHall.h"
#include "app/game/ShopBuilder.h"
#include "app/game/Style.h"
#include "app/game/YardLayout.h"
#include "app/game/YardScenery.h"
#include "core/GamePlay.h"
#include "device/CameraShake.h"
#include "device/CustomGravity.h"
#include "device/ParticleModify.h"
#include "device/PooledItem.h"
#include "device/TransformBind.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Focus.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/lifetime/AutoDesactive.h"
#include "framework/lifetime/ObjectOnScreenBorderEvent.h"
#include "framework/ui/UIJoystick.h"
#include "shop/ShopAssets.h"
#include "shop/ShopCatalogues.h"
#include "ui/BackAction.h"
#include "ui/FocusSettings.h"
#include "ui/HandMirror.h"
#include "yard/YardCar.h"
#include "yard/YardCones.h"
#include "yard/YardSession.h"
#include "yard/YardTouch.h"

namespace app::game {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using namespace yard;

constexpr Color kGrass = Color::Hex(0x6DBE5A);
constexpr Color kEarth = Color::Hex(0x8C6A4F);
constexpr Color kConeOrange = Color::Hex(0xFF7A1A);
constexpr Color kTyre = Color::Hex(0x2B2B33);

// `shape`: the picture drawn, rounded by default; none draws a plain rect (for pieces joined to others).
engine::SpriteRenderer& StaticBox(SceneObject& world, std::string name, Vec2 centre, Vec2 size, Color color,
                                  float turn = 0.f, const engine::Sprite* shape = ShapeSprite(Shape::Round)) {
    SceneObject& object = WorldObject(world, std::move(name), centre, turn);
    object.AddComponent<engine::BoxCollider2D>().size = size;
    return AddSprite(object, shape, size, color);
}

// A slope of the track: a box `thickness` deep turned so that its top face runs from `from` up or down to
// `to` (left to right), its ends buried in the ground or the ledge beside it.
engine::SpriteRenderer& Slope(SceneObject& world, std::string name, Vec2 from, Vec2 to, Color color,
                              float thickness, const engine::Sprite* shape = ShapeSprite(Shape::Round)) {
    const Vec2 along = to - from;
    const float length = along.Length();
    // Left to right, the face's normal turned clockwise points below it, into the box.
    const Vec2 down{along.y / length, -along.x / length};
    const Vec2 centre = (from + to) * 0.5f + down * (thickness * 0.5f);
    const float turn = std::atan2(along.y, along.x) * (180.f / 3.14159265f);
    return StaticBox(world, std::move(name), centre, {length, thickness}, color, turn, shape);
}

void BuildGround(SceneObject& world) {
    StaticBox(world, "Ground", {kCentre.x, kGroundTop - 3.f}, {2.f * kHalfWidth + 8.f, 6.f}, kEarth);
    SceneObject& grass = WorldObject(world, "Grass", {kCentre.x, kGroundTop - 0.08f});
    AddSprite(grass, nullptr, {2.f * kHalfWidth + 8.f, 0.16f}, kGrass, 1);
    // Bumps: half-buried round stones that rock the car.
    constexpr std::array<float, 3> kBumps{-6.5f, -1.f, 14.8f};
    for (size_t i = 0; i < kBumps.size(); ++i) {
        SceneObject& bump =
            WorldObject(world, "Bump" + std::to_string(i + 1), {kCentre.x + kBumps[i], kGroundTop - 0.42f});
        bump.AddComponent<engine::CircleCollider2D>().radius = 0.6f;
        AddSprite(bump, ShapeSprite(Shape::Circle), {1.2f, 1.2f}, kEarth);
    }
    // A ramp up to a ledge that ends in a steep drop: driven off at speed, the car clears the drop and
    // lands hard on the flat beyond (the camera shakes, dust flies); driven back, it climbs the drop.
    const float top = kGroundTop + kLedgeHeight;
    Slope(world, "Ramp", {kCentre.x + kRampFoot, kGroundTop}, {kCentre.x + kLedgeStart, top},
          Color::Hex(0xB08A62), 0.4f);
    // The ledge and its drop are one bank of earth: plain rects, the ledge's foot sunk into the ground,
    // drawn over the grass.
    constexpr float kSunk = 1.f;
    StaticBox(world, "Ledge",
              {kCentre.x + (kLedgeStart + kLedgeEnd) * 0.5f, kGroundTop + (kLedgeHeight - kSunk) * 0.5f},
              {kLedgeEnd - kLedgeStart, kLedgeHeight + kSunk}, kEarth, 0.f, nullptr)
        .sortingOrder = 1;
    // Thick enough to fill the bank under its face down to the ground.
    Slope(world, "Drop", {kCentre.x + kLedgeEnd, top}, {kCentre.x + kDropFoot, kGroundTop}, kEarth, 1.3f,
          nullptr)
        .sortingOrder = 1;
    // Walls far taller than the view: a blast throws a cone many metres up, and it must come down inside.
    StaticBox(world, "WallLeft", {kCentre.x - kHalfWidth, kGroundTop + 19.f}, {0.6f, 40.f}, kEarth);
    StaticBox(world, "WallRight", {kCentre.x + kHalfWidth, kGroundTop + 19.f}, {0.6f, 40.f}, kEarth);
}

const engine::Material& DustMaterial() {
    // Static because the particle renderers are given its address and need it after this call.
    static engine::Material material{Color::Hex(0xC9B79C, 0.8f), nullptr, true};
    // Set again on each call: the material outlives a runtime, but the sprite belongs to the
    // current runtime's resource store.
    material.mainTexture = ShapeSprite(Shape::Circle);
    return material;
}

// Pooled: a puff of dust that hands itself back once its particles have played out.
engine::Template DustPuffTemplate() {
    return [](SceneObject* parent) -> SceneObject& {
        SceneObject& puff = SceneObject::Create("DustPuff", parent);
        auto& system = puff.AddComponent<engine::ParticleSystem>();
        system.main.duration = 0.3f;
        system.main.loop = false;
        system.main.startLifetime = {0.35f, 0.6f};
        system.main.startSpeed = {0.6f, 1.8f};
        system.main.startSize = {0.2f, 0.45f};
        system.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
        system.main.maxParticles = 16;
        system.emission.rateOverTime = 0.f;
        system.emission.bursts = {{0.f, 14}};
        system.shape.angle = 80.f;
        system.shape.radius = 0.3f;
        auto& renderer = puff.AddComponent<engine::ParticleSystemRenderer>();
        renderer.sharedMaterial = &DustMaterial();
        // Tinted at each landing by what the car landed on.
        puff.AddComponent<ParticleModify>().PsrColorNeedSets = {&renderer};
        puff.AddComponent<PooledItem>();
        return puff;
    };
}

// Physics and picture are kept apart: the colliders sit on the car object itself, the visible
// parts on its children. `picture` returns the body's renderer, which has no sprite yet;
// BuildYardScene passes it to the session.
YardCar& BuildCar(SceneObject& world, engine::SpriteRenderer*& picture) {
    // Starts 8 m left of the centre. The wheels reach 0.65 below the origin, so at 0.7 the car
    // begins 5 cm above the ground and settles onto it.
    SceneObject& car = WorldObject(world, "Car", {kCentre.x - 8.f, kGroundTop + 0.7f});
    auto& body = car.AddComponent<engine::Rigidbody2D>();
    body.fixedRotation = true;
    body.linearDamping = 0.4f;
    auto& gravity = car.AddComponent<CustomGravity>();
    gravity.Rigidbody = &body;
    gravity.gravityScale = 1.4f;
    auto& chassis = car.AddComponent<engine::BoxCollider2D>();
    chassis.size = {1.9f, 0.5f};
    // The chassis' underside is 0.1 below the origin while the wheels go down to 0.65. That is
    // 0.55 m of clearance, so the 0.18 m bumps meet the wheels and not the box.
    chassis.offset = {0.f, 0.15f};
    chassis.friction = 0.2f;
    for (float x : {-0.65f, 0.65f}) {
        auto& wheel = car.AddComponent<engine::CircleCollider2D>();
        wheel.radius = 0.35f;
        wheel.offset = {x, -0.3f};
        // The wheels do not turn in the physics (the body keeps level), so they must slide easily.
        wheel.friction = 0.05f;
    }
    auto& driver = car.AddComponent<YardCar>();
    driver.Body = &body;
    // The body has its own object so that the mirroring scale below touches neither the colliders
    // nor the wheels.
    SceneObject& bodyPicture = SceneObject::Create("Body", &car);
    picture = &AddSprite(bodyPicture, nullptr, {2.3f, 1.5f}, Color::White(), 3);
    bodyPicture.Transform().localScale = {-1.f, 1.f, 1.f};  // the pictures face left; the yard drives right
    bodyPicture.Transform().SetLocalPosition({0.f, 0.25f});
    for (const auto& [name, x] : {std::pair{"WheelBack", -0.65f}, std::pair{"WheelFront", 0.65f}}) {
        SceneObject& wheel = SceneObject::Create(name, &car);
        // Same offsets as the wheel colliders above, and 0.7 is twice their radius; change both
        // together, or the tyres will float or sink.
        wheel.Transform().SetLocalPosition({x, -0.3f});
        AddSprite(wheel, ShapeSprite(Shape::Circle), {0.7f, 0.7f}, kTyre, 4);
        // A child of the wheel, so it turns with it; on a plain round tyre the turning would not
        // show otherwise.
        SceneObject& spoke = SceneObject::Create("Spoke", &wheel);
        AddSprite(spoke, nullptr, {0.5f, 0.1f}, Color::Hex(0xD8DCE6), 5);
        // The driver gets the visible wheels' transforms, so turning them leaves the colliders
        // alone.
        driver.Wheels.push_back(&wheel.Transform());
    }
    return driver;
}

void BuildCones(SceneObject& world, YardCones& cones) {
    // Two behind the car, two past the landing: the run-up to the ramp and the landing stay clear (a car
    // shoves a cone ahead of it, and one shoved off the ledge would be landed on).
    constexpr std::array<float, 4> kCones{-12.3f, -11.6f, 16.f, 16.7f};
    for (size_t i = 0; i < kCones.size(); ++i) {
        SceneObject& cone =
            WorldObject(world, "Cone" + std::to_string(i + 1), {kCentre.x + kCones[i], kGroundTop + 0.4f});
        auto& body = cone.AddComponent<engine::Rigidbody2D>();
        body.linearDamping = 0.2f;
        cone.AddComponent<engine::BoxCollider2D>().size = {0.45f, 0.8f};
        AddSprite(cone, ShapeSprite(Shape::Round), {0.45f, 0.8f}, kConeOrange, 2);
        SceneObject& stripe = SceneObject::Create("Stripe", &cone);
        AddSprite(stripe, nullptr, {0.45f, 0.14f}, Color::White(), 3);
        auto& border = cone.AddComponent<framework::ObjectOnScreenBorderEvent>();
        cones.Watch({&body, &border});
    }
}

// Splits the joystick in two: the component goes on the touch area, which receives the pointer,
// and the pictures go on a child that is only for show. It also sets touch.Joystick, which
// BuildYardScene reads right after this call.
SceneObject& BuildJoystick(SceneObject& canvas, YardTouch& touch) {
    SceneObject& area = touch.Object();
    SceneObject& stick = SceneObject::Create("Joystick", &area);
    stick.Transform().Stretch();
    // Pivot and the children's anchors are all at the lower left corner, as is the area's own
    // pivot, so positions in the area and in the stick share one origin.
    stick.Transform().pivot = {0.f, 0.f};
    auto& group = stick.AddComponent<engine::CanvasGroup>();
    // Without this the pictures could come between the finger and the touch area beneath them.
    group.blocksRaycasts = false;
    engine::Image& base = AddImage(stick, "Base", ShapeSprite(Shape::Circle), kInk.WithAlpha(0.18f));
    base.Transform().Place({0.f, 0.f}, {0.f, 0.f}, {220.f, 220.f});
    engine::Image& knob = AddImage(stick, "Knob", ShapeSprite(Shape::Circle), Color::White().WithAlpha(0.9f));
    knob.Transform().Place({0.f, 0.f}, {0.f, 0.f}, {96.f, 96.f});
    auto& joystick = area.AddComponent<framework::UIJoystick>();
    // Needs the Canvas component to be on `canvas` already; BuildYardScene adds it before calling
    // here.
    joystick.UICanvas = canvas.GetComponent<engine::Canvas>();
    joystick.Container = &area.Transform();
    joystick.joystickBackground = &base.Transform();
    joystick.joystick = &knob.Transform();
    joystick.CanvasGroup = &group;
    touch.Joystick = &joystick;
    return stick;
}

void BuildTopBar(SceneObject& canvas, YardSession& session) {
    SceneObject& bar = SceneObject::Create("TopBar", &canvas);
    bar.Transform().Place({0.f, 1.f}, {360.f, -90.f}, {720.f, 180.f});
    AddImage(bar, "Plate", ShapeSprite(Shape::Round), Color::White().WithAlpha(0.8f))
        .Transform()
        .Stretch(12.f, 8.f, 12.f, 8.f);
    engine::Button& back =
        AddButton(bar, "BtnBack", "", {Color::White(), kInk, Shape::Round, 40.f, "ui_back", 56.f});
    // The buttons and the card sit in the bar's upper part; the caption has the strip below them.
    back.Transform().Place({0.f, 0.5f}, {70.f, 20.f}, {96.f, 96.f});
    back.onClick.AddListener([&session] { session.OnClickBack(); });
    engine::Button& previous =
        AddButton(bar, "BtnPrevCar", "<", {kBlue, Color::White(), Shape::Round, 48.f, {}, 0.f});
    previous.Transform().Place({0.f, 0.5f}, {190.f, 20.f}, {96.f, 96.f});
    previous.onClick.AddListener([&session] { session.OnClickPreviousCar(); });
    SceneObject& card = AddImage(bar, "CarCard", ShapeSprite(Shape::Round), kTrack).Object();
    card.Transform().Place({0.f, 0.5f}, {360.f, 20.f}, {220.f, 120.f});
    session.CarCard = &card;
    engine::Button& next =
        AddButton(bar, "BtnNextCar", ">", {kBlue, Color::White(), Shape::Round, 48.f, {}, 0.f});
    next.Transform().Place({0.f, 0.5f}, {530.f, 20.f}, {96.f, 96.f});
    next.onClick.AddListener([&session] { session.OnClickNextCar(); });
    // Wide enough for "Locked: buy it in the shop" on one line at every window size (small windows draw
    // text a little wider than its canvas size), and clear of the card above it.
    engine::Text& label = AddText(bar, "CarLabel", "", 26.f, kInk, true);
    label.Transform().Place({0.f, 0.f}, {360.f, 28.f}, {460.f, 38.f});
    session.CarLabel = &label;
    engine::Image& lock = AddPicture(bar, "LockBadge", "lock", 56.f);
    lock.Transform().Place({0.f, 0.5f}, {445.f, 52.f}, {56.f, 56.f});
    session.LockBadge = &lock.Object();
}

void BuildSteeringWheel(SceneObject& canvas, YardCar& car, YardSession& session) {
    SceneObject& frame =
        AddImage(canvas, "SteeringWheelPlate", ShapeSprite(Shape::Circle), Color::White().WithAlpha(0.7f))
            .Object();
    frame.Transform().Place({1.f, 0.f}, {-120.f, 200.f}, {200.f, 200.f});
    // The wheel the joystick turns sits under the driving thumb.
    HandMirror::Add(frame);
    engine::Image& wheel = AddImage(frame, "SteeringWheel", nullptr, Color::White());
    wheel.Transform().Stretch(16.f, 16.f, 16.f, 16.f);
    wheel.preserveAspect = true;
    session.SteeringWheel = &wheel;
    car.SteeringWheel = &wheel.Transform();
}

// The catalogues are the main scene's; the yard started on its own reads them itself.
void EnsureCatalogues(const std::string& shopFolder) {
    // An existing instance is used as it is, and `shopFolder` is then ignored.
    if (ShopCatalogues::Instance != nullptr) return;
    auto& shop = SceneObject::Create("ShopCatalogues").AddComponent<ShopCatalogues>();
    // With no folder nothing is read, and the catalogues stay as ShopCatalogues made them.
    if (!shopFolder.empty()) {
        LoadShopCars(shopFolder + "/ShopCars.json", *shop.Cars);
        LoadShopControls(shopFolder + "/ShopControls.json", *shop.Controls);
    }
    // Must follow the loading: it registers a template per car in the list it is given, so cars
    // added later would have none.
    RegisterVehicleTemplates(*shop.Cars);
}

}  // namespace

void BuildYardScene(engine::Scene&, const std::string& shopFolder) {
    EnsureCatalogues(shopFolder);
    SceneObject::Create("YardEventSystem").AddComponent<engine::EventSystem>();
    FocusSettings::Attach(engine::FocusSystem::Build());

    // Roots draw in order: the camera's sky first, behind the world.
    SceneObject& cameraObject = SceneObject::Create("YardCamera");
    cameraObject.SetTag(engine::Camera::kMainTag);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = kViewHalfHeight;
    camera.backgroundColor = kSkyBlue;
    auto& shake = cameraObject.AddComponent<CameraShake>();
    // The sky travels with the camera, behind everything.
    SceneObject& sky = SceneObject::Create("Sky", &cameraObject);
    sky.Transform().SetLocalPosition(kCentre);
    AddSprite(sky, nullptr, {12.f, 2.f * kViewHalfHeight + 2.f}, kSkyBlue, -100);
    SceneObject& sun = SceneObject::Create("Sun", &sky);
    sun.Transform().SetLocalPosition({-1.7f, 2.4f});
    AddSprite(sun, ShapeSprite(Shape::Circle), {1.4f, 1.4f}, Color::Hex(0xFFE07A), -99);

    SceneObject& world = SceneObject::Create("YardWorld");
    auto& pool = world.AddComponent<engine::ObjectPool>();
    BuildBackdrop(world, cameraObject);
    BuildGround(world);
    BuildSigns(world);
    BuildBunting(world);
    engine::SpriteRenderer* carPicture = nullptr;
    YardCar& car = BuildCar(world, carPicture);
    static const engine::Template dust = DustPuffTemplate();
    car.Pool = &pool;
    car.DustPuff = &dust;

    auto& follow = cameraObject.AddComponent<TransformBind>();
    follow.Target = &car.Object();
    // The car left of and a little below the screen's middle, so that the way ahead shows.
    follow.Offset = {-kCentre.x + 1.4f, -kCentre.y + 1.5f, 0.f};
    follow.SetFollow(true);
    car.Shake = &shake;

    SceneObject& canvas = SceneObject::Create("YardCanvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = 30;
    canvas.AddComponent<engine::GraphicRaycaster>();
    auto& session = canvas.AddComponent<YardSession>();
    session.Car = &car;
    session.CarPicture = carPicture;
    session.YardCamera = &camera;
    session.onLeave = [] { LeaveYardScene(engine::Runtime::Current().Scenes()); };
    // Esc and the phone's back key do what the back button does.
    canvas.AddComponent<BackAction>().Answer = [&session] {
        session.OnClickBack();
        return true;
    };
    auto& cones = canvas.AddComponent<YardCones>();
    BuildCones(world, cones);

    SceneObject& area = AddImage(canvas, "TouchArea", nullptr, Color::Clear(), true).Object();
    area.Transform().Stretch();
    area.Transform().pivot = {0.f, 0.f};
    auto& touch = area.AddComponent<YardTouch>();
    BuildJoystick(canvas, touch);
    car.Joystick = touch.Joystick;
    touch.onTap = [&cones, &camera](Vec2 screenPoint) {
        const engine::Vec3 at = camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.f});
        cones.BlastAt(at.XY());
    };

    BuildTopBar(canvas, session);
    BuildSteeringWheel(canvas, car, session);
    engine::Text& counter = AddCaption(canvas, "ConeCounter", "yard.cones", 30.f, kInk, true, {"0"});
    counter.Transform().Place({0.f, 1.f}, {360.f, -210.f}, {600.f, 44.f});
    cones.Counter = &counter;
    engine::Text& hint = AddCaption(canvas, "Hint", "yard.hint", 30.f, kInk, true);
    // Two lines of larger text clear the counter above.
    hint.Transform().Place({0.f, 1.f}, {360.f, -292.f}, {680.f, 86.f});
    auto& fade = hint.Object().AddComponent<framework::AutoDesactive>();
    fade.Delay = 4.f;
    fade.Init();
}

void RegisterYardScene(engine::SceneManager& scenes, const std::string& shopFolder) {
    // The folder is captured by copy, since the builder runs when the scene is opened and the
    // caller's string may be gone by then.
    scenes.RegisterScene(kYardSceneName,
                         [shopFolder](engine::Scene& scene) { BuildYardScene(scene, shopFolder); });
}

bool OpenYardScene(engine::SceneManager& scenes) {
    // Passes on OpenOverHall's result. The name must be the one used for registering and leaving,
    // which is why all three share kYardSceneName.
    return OpenOverHall(scenes, kYardSceneName, "the yard opens");
}

void LeaveYardScene(engine::SceneManager& scenes) {
    LeaveOverHall(scenes, kYardSceneName);
}

}  // namespace app::game
