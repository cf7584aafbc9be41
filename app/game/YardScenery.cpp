#include "app/game/YardScenery.h"

#include <array>

#include "app/game/Style.h"
#include "app/game/YardLayout.h"
#include "device/AlignToView.h"
#include "device/AnimStartRandom.h"
#include "device/Env.h"
#include "device/FixMobileDepth.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

namespace app::game::yard {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

constexpr Color kWood = Color::Hex(0x7A5A3A);
// Behind the track's pieces (order 0 and up) and in front of the sky (-100).
constexpr int kHillOrder = -50;
constexpr int kSignOrder = -5;

// The hills: humps of big circles sunk into the ground, a range at each depth (metres behind the track).
struct HillRange {
    const char* name;
    float depth;
    Color color;
    std::array<Vec2, 5> humps;  // x from the centre, radius
};

void BuildHills(SceneObject& parent, const HillRange& range) {
    SceneObject& hills = SceneObject::Create(range.name, &parent);
    hills.Transform().SetPosition({kCentre.x, kGroundTop, range.depth});
    for (size_t i = 0; i < range.humps.size(); ++i) {
        const Vec2 hump = range.humps[i];
        SceneObject& circle = SceneObject::Create("Hill" + std::to_string(i + 1), &hills);
        circle.Transform().SetLocalPosition({hump.x, -hump.y * 0.45f});
        AddSprite(circle, ShapeSprite(Shape::Circle), {2.f * hump.y, 2.f * hump.y}, range.color, kHillOrder);
    }
}

// A post standing on `foot` with a board on top that shows a picture on a white plate; the board turns with
// the camera, so that a yawing view does not squeeze it edge-on as it does the world around it.
void BuildSign(SceneObject& world, std::string name, Vec2 foot, std::string_view picture) {
    constexpr float kHeight = 1.6f, kBoard = 0.9f;
    SceneObject& sign = WorldObject(world, std::move(name), foot);
    SceneObject& post = SceneObject::Create("Post", &sign);
    post.Transform().SetLocalPosition({0.f, kHeight * 0.5f});
    AddSprite(post, nullptr, {0.12f, kHeight}, kWood, kSignOrder);
    SceneObject& board = SceneObject::Create("Board", &sign);
    board.Transform().SetLocalPosition({0.f, kHeight});
    board.AddComponent<AlignToView>();
    AddSprite(board, ShapeSprite(Shape::Round), {kBoard, kBoard}, Color::White(), kSignOrder + 1);
    SceneObject& face = SceneObject::Create("Picture", &board);
    AddSprite(face, Picture(picture), {kBoard * 0.75f, kBoard * 0.75f}, Color::White(), kSignOrder + 2);
}

// A pennant's flutter: it swings out and back about the line it hangs from, 1.2 s a round.
const engine::AnimatorController& PennantController() {
    static const engine::AnimationClip flutter = [] {
        engine::AnimationClip clip("Flutter", 1.2f, true);
        clip.Key("", engine::AnimProperty::ScaleY, 0.f, 1.f)
            .Key("", engine::AnimProperty::ScaleY, 0.6f, 0.78f);
        clip.Key("", engine::AnimProperty::ScaleY, 1.2f, 1.f);
        clip.Key("", engine::AnimProperty::ScaleX, 0.f, 1.f)
            .Key("", engine::AnimProperty::ScaleX, 0.6f, 1.12f);
        clip.Key("", engine::AnimProperty::ScaleX, 1.2f, 1.f);
        return clip;
    }();
    static const engine::AnimatorController controller = [] {
        engine::AnimatorController c;
        c.name = "Pennant";
        c.AddState("Flutter", &flutter);
        return c;
    }();
    return controller;
}

}  // namespace

engine::SpriteRenderer& AddSprite(SceneObject& object, const engine::Sprite* sprite, Vec2 size, Color color,
                                  int order) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.size = size;
    renderer.color = color;
    renderer.sortingOrder = order;
    return renderer;
}

SceneObject& WorldObject(SceneObject& parent, std::string name, Vec2 at, float turnDegrees) {
    SceneObject& object = SceneObject::Create(std::move(name), &parent);
    object.Transform().SetPosition({at.x, at.y, 0.f});
    if (turnDegrees != 0.f) object.Transform().SetLocalEulerAngles({0.f, 0.f, turnDegrees});
    return object;
}

void BuildBackdrop(SceneObject& world, SceneObject& camera) {
    SceneObject& backdrop = SceneObject::Create("Backdrop", &world);
    // Shallow depths: a hard landing yaws the camera by a few degrees, which slides what lies deep.
    auto& env = backdrop.AddComponent<Env>();
    env.FogColor = kSkyBlue;
    env.EnableFog = true;
    env.FogStartDistance = 0.f;
    env.FogEndDistance = 30.f;
    // The near range is made first: without the camera's depth sort the far one would cover it.
    BuildHills(backdrop, {"HillsNear",
                          6.f,
                          Color::Hex(0x7CC46A),
                          {{{-14.f, 3.2f}, {-6.f, 2.6f}, {1.5f, 3.4f}, {9.f, 2.8f}, {16.f, 3.6f}}}});
    BuildHills(backdrop, {"HillsFar",
                          14.f,
                          Color::Hex(0x4E9A56),
                          {{{-17.f, 4.5f}, {-9.5f, 5.f}, {-2.f, 4.2f}, {6.f, 5.2f}, {13.f, 4.6f}}}});
    camera.AddComponent<FixMobileDepth>();
}

void BuildSigns(SceneObject& world) {
    const float ledgeTop = kGroundTop + kLedgeHeight;
    BuildSign(world, "SignDrop", {kCentre.x + kLedgeEnd - 0.5f, ledgeTop}, "ui_warning");
    BuildSign(world, "SignFinish", {kCentre.x + 13.6f, kGroundTop}, "ui_garage");
}

void BuildBunting(SceneObject& world) {
    constexpr std::array<Color, 5> kColours{kOrange, kGold, kBlue, kGreen, kPurple};
    const float ledgeTop = kGroundTop + kLedgeHeight;
    // Over the top of the ramp and the ledge, short of the warning sign.
    const float left = kCentre.x + kRampFoot + 1.6f, right = kCentre.x + kLedgeEnd - 1.f;
    const float height = ledgeTop + 2.9f;
    SceneObject& bunting = WorldObject(world, "Bunting", {(left + right) * 0.5f, height});
    AddSprite(bunting, nullptr, {right - left, 0.04f}, Color::Hex(0x2E3A59), kSignOrder);
    for (size_t i = 0; i < kColours.size(); ++i) {
        const float x = left + (right - left) * (static_cast<float>(i) + 0.5f) / kColours.size();
        SceneObject& pennant = WorldObject(bunting, "Pennant" + std::to_string(i + 1), {x, height});
        engine::SpriteRenderer& cloth =
            AddSprite(pennant, ShapeSprite(Shape::Round), {0.3f, 0.42f}, kColours[i], kSignOrder);
        cloth.pivot = {0.5f, 1.f};  // hung from the line
        auto& animator = pennant.AddComponent<engine::Animator>();
        animator.SetController(&PennantController());
        auto& start = pennant.AddComponent<AnimStartRandom>();
        start.Anim = &animator;
        start.animName = "Flutter";
    }
}

}  // namespace app::game::yard
