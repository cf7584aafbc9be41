// The explosion forces of SceneExtension, in a file of their own: only a program that uses them links
// the physics library (the browser build has none).
#include "engine/physics/Rigidbody2D.h"
#include "framework/SceneExtension.h"

namespace framework {

namespace {
// Shorter than this, a direction counts as none.
constexpr float kExplosionTiny = 0.00001f;
engine::Vec2 NormalisedOrZero(engine::Vec2 v) {
    const float length = v.Length();
    return length <= kExplosionTiny ? engine::Vec2{} : v / length;
}
}  // namespace

// The radius is taken for the callers' sake but does not enter this form: the push falls off over one
// unit of distance, whatever the radius says.
void SceneExtension::AddExplosionForce1(engine::Rigidbody2D& body, float explosionForce,
                                        engine::Vec2 position, [[maybe_unused]] float explosionRadius,
                                        float upwardsModifier, engine::ForceMode2D mode) {
    engine::Vec2 direction = body.Position() - position;
    const float distance = direction.Length();
    if (upwardsModifier != 0.f) {
        direction.y += upwardsModifier;
        direction = NormalisedOrZero(direction);
    } else {
        direction = distance <= kExplosionTiny ? engine::Vec2{} : direction / distance;
    }
    const float magnitude = explosionForce * engine::Clamp01(1.f - distance);
    body.AddForce(direction * magnitude, mode);
}

void SceneExtension::AddExplosionForce(engine::Rigidbody2D& body, float explosionForce, engine::Vec3 position,
                                       float explosionRadius, float upliftModifier) {
    const engine::Vec3 offset = body.Transform().Position() - position;
    const float distance = offset.Length();
    // Beyond its reach the unclamped wear-off would turn negative and pull the body in: nothing happens.
    if (explosionRadius <= 0.f || distance > explosionRadius) return;
    const float wearoff = 1.f - distance / explosionRadius;
    const engine::Vec2 away =
        distance <= kExplosionTiny ? engine::Vec2{} : engine::Vec2{offset.x, offset.y} / distance;
    body.AddForce(away * (explosionForce * wearoff));
    if (upliftModifier != 0.f)
        body.AddForce(engine::Vec2{0.f, 1.f} * (explosionForce * (1.f - upliftModifier / explosionRadius)));
}

}  // namespace framework
