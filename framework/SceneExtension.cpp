/*
 * Groups helpers that act on scene objects passed in by the caller with pure functions on vectors,
 * rectangles and ranges. The geometry helpers test for degenerate input, such as a direction of
 * almost no length, before they divide. State outlives a call in two places: the static string
 * behind the hierarchy id, and the engine's random generator.
 */
#include "framework/SceneExtension.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <limits>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/runtime/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/TransformExtension.h"

namespace framework {

void SceneExtension::SetWidth(engine::SpriteRenderer& sprite, float w) {
    sprite.size.x = w;
}

void SceneExtension::PlayParticle(engine::SceneObject& node) {
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (auto* system = node.Child(i)->GetComponent<engine::ParticleSystem>()) system->Play();
}

void SceneExtension::StopParticle(engine::SceneObject& node) {
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (auto* system = node.Child(i)->GetComponent<engine::ParticleSystem>()) system->Stop();
}

void SceneExtension::ScaleParticle(engine::SceneObject& node, float scale) {
    if (node.GetComponent<engine::ParticleSystem>() != nullptr)
        node.Transform().localScale = node.Transform().localScale * scale;
    // The recursion also goes through nodes without a particle system, so systems deeper down are
    // still found and scaled.
    for (size_t i = 0; i < node.ChildCount(); ++i) ScaleParticle(*node.Child(i), scale);
}

namespace {
constexpr float kTiny = 0.00001f;
constexpr float kDegToRad = 3.14159265358979f / 180.f;
}  // namespace

engine::Vec3 SceneExtension::Multiply(engine::Vec3 a, engine::Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// Every component of b should be non-zero; a zero there yields an infinity or NaN in that
// component alone.
engine::Vec3 SceneExtension::Divide(engine::Vec3 a, engine::Vec3 b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}

// Standard rotation matrix: 90 degrees takes (1, 0) to (0, 1), up to rounding.
engine::Vec2 SceneExtension::Rotate(engine::Vec2 v, float degrees) {
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void SceneExtension::MoveToNormalizedTime(engine::ClipPlayer& player, float t) {
    const engine::AnimationClip* clip = player.clip;
    if (clip == nullptr) {
        engine::Log::Warning("MoveToNormalizedTime: no default clip on " + player.Object().Path());
        return;
    }
    // When Play refuses the clip, the pose is left as it was and Stop is not called.
    if (!player.Play(clip->name)) return;
    bool warned = false;
    // Sampling takes seconds, so t is scaled by the length: 0.5 of a 2 second clip samples at 1
    // second. t is not clamped here.
    engine::SampleClip(*clip, t * clip->length, player.Object(), warned);
    player.Stop();
}

void SceneExtension::PlayFromStart(engine::ClipPlayer& player) {
    player.SetEnabled(false);
    player.SetEnabled(true);
    player.Stop();
    // This check comes after the toggle and the stop, so a player without a default clip still
    // ends up enabled and is told to stop.
    if (player.clip == nullptr) {
        engine::Log::Warning("PlayFromStart: no default clip on " + player.Object().Path());
        return;
    }
    player.Play(player.clip->name);
}

void SceneExtension::SetInteractableColor(engine::Button& button) {
    const auto* own = button.Object().GetComponent<engine::Image>();
    // Without an image of its own the button has no alpha to hand down, and the subtree stays
    // unchanged.
    if (own == nullptr) return;
    const float opacity = own->Alpha();
    for (engine::SceneObject* node : TransformExtension::GetAllChildren(button.Object())) {
        // The list includes the button itself, which just gets its own alpha back. On a node with
        // both an image and a text, the image alone changes.
        if (auto* image = node->GetComponent<engine::Image>()) {
            image->SetAlpha(opacity);
        } else if (auto* text = node->GetComponent<engine::Text>()) {
            text->SetAlpha(opacity);
        }
    }
}

bool SceneExtension::Intersects(engine::Rect r1, engine::Rect r2, engine::Rect& area) {
    // Cleared first, so a false result leaves a zero rectangle. r1 and r2 are copies, so `area`
    // may be the same variable as one of the arguments.
    area = {};
    const engine::Vec2 min1 = r1.Min(), max1 = r1.Max(), min2 = r2.Min(), max2 = r2.Max();
    const bool overlaps = min2.x < max1.x && max2.x > min1.x && min2.y < max1.y && max2.y > min1.y;
    if (!overlaps) return false;
    // The overlap runs from the larger minimum to the smaller maximum: x spans 0-4 and 3-6 give x
    // 3 and width 1.
    const float xHi = std::min(max1.x, max2.x), xLo = std::max(min1.x, min2.x);
    const float yHi = std::min(max1.y, max2.y), yLo = std::max(min1.y, min2.y);
    area.x = std::min(xHi, xLo);
    area.y = std::min(yHi, yLo);
    area.width = std::max(xHi - xLo, 0.f);
    area.height = std::max(yHi - yLo, 0.f);
    return true;
}

engine::Vec2 SceneExtension::FindNearestPointOnLine(engine::Vec2 point, engine::Vec2 origin,
                                                    engine::Vec2 direction) {
    const float length = direction.Length();
    // A direction this short cannot be normalised reliably, so the origin stands in for the whole
    // line.
    if (length < kTiny) return origin;
    const engine::Vec2 unit = direction / length;
    const engine::Vec2 offset = point - origin;
    // The signed distance along the line is not clamped, so the result can lie behind the origin.
    // With origin (0, 0), direction (0, 5) and point (3, -2), it is -2 and the result is (0, -2).
    const float along = offset.x * unit.x + offset.y * unit.y;
    return origin + unit * along;
}

float SceneExtension::Remap(float v, float fromMin, float fromMax, float toMin, float toMax) {
    // The equality test avoids dividing by zero. A reversed input range works too: 8 mapped from
    // 10..0 gives t = -2 / -10 = 0.2.
    const float t = fromMin == fromMax ? 0.f : engine::Clamp01((v - fromMin) / (fromMax - fromMin));
    return toMin + (toMax - toMin) * t;
}

engine::Vec3 SceneExtension::Remap(float v, float fromMin, float fromMax, engine::Vec3 toMin,
                                   engine::Vec3 toMax) {
    // Mapping to 0..1 first reuses the scalar version's clamping and its handling of an empty
    // input range.
    const float t = Remap(v, fromMin, fromMax, 0.f, 1.f);
    return engine::Lerp(toMin, toMax, t);
}

engine::SceneObject* SceneExtension::FindNearestPoint(engine::Vec3 position,
                                                      const std::vector<engine::SceneObject*>& nodes) {
    engine::SceneObject* best = nullptr;
    // Starting at infinity lets the first node at a finite distance win. Squared distances give
    // the same order without a square root. Null entries are skipped, so a list of nothing but
    // nulls also returns null.
    float bestDistance = std::numeric_limits<float>::infinity();
    for (engine::SceneObject* node : nodes) {
        if (node == nullptr) continue;
        const engine::Vec3 d = node->Transform().Position() - position;
        const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
        if (squared < bestDistance) {
            bestDistance = squared;
            best = node;
        }
    }
    return best;
}

engine::Vec3 SceneExtension::MoveTowardsDirOnXZ(engine::Vec3 pos, engine::Vec3 other, float dist) {
    const engine::Vec2 dir{other.x - pos.x, other.z - pos.z};
    const float length = dir.Length();
    // With both positions at the same x and z there is no direction to move in, so pos comes back
    // unchanged.
    if (length < kTiny) return pos;
    // The step is not capped at the target: from (0, 1, 0) towards (3, 5, 4) with dist 10, the
    // direction is (0.6, 0.8) and the result (6, 1, 8). A negative dist moves away.
    const engine::Vec2 step = dir / length * dist;
    return {pos.x + step.x, pos.y, pos.z + step.y};
}

std::string& SceneExtension::IdBuilder() {
    static std::string builder;
    return builder;
}

// The returned reference is to the shared buffer, and the next call overwrites it; copy the string
// to keep it or to compare two ids.
const std::string& SceneExtension::GetObjectHierarchyOrderId(const engine::SceneObject& object) {
    std::string& id = IdBuilder();
    id.clear();
    for (const engine::SceneObject* node = &object; node != nullptr; node = node->Parent()) {
        // The walk goes from the object up to the root, so each level is put in front. Index 2
        // under a root with index 1 grows as "/2", then "/1/2".
        id.insert(0, std::to_string(node->SiblingIndex()));
        id.insert(0, "/");
    }
    return id;
}

engine::Vec3 SceneExtension::Random(engine::Vec3 range) {
    const float x = engine::Random::Range(-range.x, range.x);
    const float y = engine::Random::Range(-range.y, range.y);
    const float z = engine::Random::Range(-range.z, range.z);
    return {x, y, z};
}

}  // namespace framework
