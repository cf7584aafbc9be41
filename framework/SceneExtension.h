#pragma once
// Stateless helpers over vectors, rectangles, colours, buttons, clip players and scene objects.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Button;
class ClipPlayer;
class SpriteRenderer;
class Rigidbody2D;
enum class ForceMode2D : unsigned char;
}  // namespace engine

namespace framework {

// An explosion's strength, reach and lift, in this order.
struct ExplosionForce {
    float explosionForce = 0.f;
    float explosionRadius = 0.f;
    float upwardsModifier = 0.f;
};

class SceneExtension {
public:
    SceneExtension() = delete;

    // The sprite's drawn size becomes (w, its old height).
    static void SetWidth(engine::SpriteRenderer& sprite, float w);

    // Pushes the body away from `position`: force x clamp(1 - distance, 0, 1) along the way from it (lifted
    // by `upwardsModifier`). The radius does not enter: the push ends one unit away, whatever it says.
    static void AddExplosionForce1(engine::Rigidbody2D& body, float explosionForce, engine::Vec2 position,
                                   float explosionRadius, float upwardsModifier, engine::ForceMode2D mode);
    // Pushes the body away from `position` with force x (1 - distance / radius), plus a lift of force x
    // (1 - upliftModifier / radius) when the modifier is not 0. Nothing happens beyond `radius`.
    static void AddExplosionForce(engine::Rigidbody2D& body, float explosionForce, engine::Vec3 position,
                                  float explosionRadius, float upliftModifier = 0.f);
    // The same with the record's force, radius and lift.
    static void AddExplosionForce(engine::Rigidbody2D& body, engine::Vec3 position,
                                  const ExplosionForce& force) {
        AddExplosionForce(body, force.explosionForce, position, force.explosionRadius, force.upwardsModifier);
    }

    // Component-wise product and quotient.
    static engine::Vec3 Multiply(engine::Vec3 a, engine::Vec3 b);
    static engine::Vec3 Divide(engine::Vec3 a, engine::Vec3 b);
    // Rotated counter-clockwise by `degrees`.
    static engine::Vec2 Rotate(engine::Vec2 v, float degrees);
    // (x, z).
    static engine::Vec2 XZ(engine::Vec3 v) { return {v.x, v.z}; }
    // Copies with one or two components replaced, or z added.
    static engine::Vec3 UpdateX(engine::Vec3 v, float x) { return {x, v.y, v.z}; }
    static engine::Vec3 UpdateY(engine::Vec3 v, float y) { return {v.x, y, v.z}; }
    static engine::Vec3 UpdateZ(engine::Vec3 v, float z) { return {v.x, v.y, z}; }
    static engine::Vec3 AddZ(engine::Vec3 v, float z) { return {v.x, v.y, v.z + z}; }
    static engine::Vec3 UpdateXZ(engine::Vec3 v, float x, float z) { return {x, v.y, z}; }

    // Shows the pose of the player's default clip at normalised time t and leaves the player stopped.
    static void MoveToNormalizedTime(engine::ClipPlayer& player, float t);
    // Restarts the player's default clip from its beginning.
    static void PlayFromStart(engine::ClipPlayer& player);

    // A copy of the colour with alpha a.
    static engine::Color SetAlpha(engine::Color color, float a) { return color.WithAlpha(a); }
    // Gives the button's own image alpha to every image (else text) in its subtree.
    static void SetInteractableColor(engine::Button& button);
    // Whether the rectangles overlap (sharing an edge does not count); `area` gets the overlap or zero.
    static bool Intersects(engine::Rect r1, engine::Rect r2, engine::Rect& area);
    // The projection of `point` onto the line through `origin` along `direction`.
    static engine::Vec2 FindNearestPointOnLine(engine::Vec2 point, engine::Vec2 origin,
                                               engine::Vec2 direction);

    // v mapped from [fromMin, fromMax] to [toMin, toMax], clamped; a degenerate input range gives toMin.
    static float Remap(float v, float fromMin, float fromMax, float toMin, float toMax);
    // The same with the four bounds in one vector (fromMin, fromMax, toMin, toMax).
    static float Remap(float v, const std::array<float, 4>& m) { return Remap(v, m[0], m[1], m[2], m[3]); }
    // The same with vector ends.
    static engine::Vec3 Remap(float v, float fromMin, float fromMax, engine::Vec3 toMin, engine::Vec3 toMax);

    // The node whose world position is nearest (the first wins ties); null for an empty list.
    static engine::SceneObject* FindNearestPoint(engine::Vec3 position,
                                                 const std::vector<engine::SceneObject*>& nodes);
    // pos moved by dist towards other on the horizontal (x, z) plane; y unchanged.
    static engine::Vec3 MoveTowardsDirOnXZ(engine::Vec3 pos, engine::Vec3 other, float dist);
    // "/i/j/..." of sibling indices from the root down. Shares one buffer: not reentrant.
    static const std::string& GetObjectHierarchyOrderId(const engine::SceneObject& object);
    // Plays or stops the particle system of each direct child that has one (not the node's own).
    static void PlayParticle(engine::SceneObject& node);
    static void StopParticle(engine::SceneObject& node);
    // Multiplies the local scale of every node with a particle system, the node and its subtree.
    static void ScaleParticle(engine::SceneObject& node, float scale);

    // Whether the mask has the bit of the object's layer (0-31) set.
    static bool IsInLayerMask(const engine::SceneObject& object, uint32_t layerMask) {
        return ((layerMask >> static_cast<unsigned>(object.Layer())) & 1u) != 0u;
    }
    // Each component drawn from [-range, +range] with the engine's shared generator.
    static engine::Vec3 Random(engine::Vec3 range);

private:
    static std::string& IdBuilder();
};

}  // namespace framework
