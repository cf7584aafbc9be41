/*
 * Owns one Box2D body for a scene object and keeps it in step with the component's life: made in
 * Awake, switched on and off with the component, and destroyed with it. The object's transform is
 * read when the body is made and again at each enabling; in between, the physics world writes a
 * dynamic body's motion back. Calls made without a body do nothing or return a plain fallback.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

b2BodyType ToBox2d(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

void Rigidbody2D::Awake() {
    EnsureBody();
}

void Rigidbody2D::EnsureBody() {
    if (body_ != nullptr) return;
    // These settings are copied into the body once. A later write to a field does not reach Box2D
    // by itself; gravity has SetGravityScale for that.
    b2BodyDef def;
    def.type = ToBox2d(bodyType);
    const Vec3 p = Transform().Position();
    def.position = {p.x, p.y};
    def.angle = Transform().EulerAngles().z * (3.14159265f / 180.f);
    def.gravityScale = gravityScale;
    def.linearDamping = linearDamping;
    def.fixedRotation = fixedRotation;
    // The physics world finds this component again through this pointer, both for contacts and for
    // write-back.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = PhysicsWorld2D::Current().World().CreateBody(&def);
}

void Rigidbody2D::OnEnable() {
    if (body_ == nullptr) return;
    // The object may have been moved while the body slept.
    const Vec3 p = Transform().Position();
    body_->SetTransform({p.x, p.y}, Transform().EulerAngles().z * (3.14159265f / 180.f));
    body_->SetEnabled(true);
}

void Rigidbody2D::OnDisable() {
    // A disabled body stays in the world with its fixtures but takes no part in simulation or
    // contacts.
    if (body_ != nullptr) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    if (body_ == nullptr) return;
    PhysicsWorld2D::Current().World().DestroyBody(body_);
    // DestroyBody frees the body, so the pointer is cleared and later calls take their no-body
    // path.
    body_ = nullptr;
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale = scale;
    if (body_ != nullptr) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetUseGravity(bool use) {
    if (use == UseGravity()) return;
    // Scale 2 switched off saves 2 and sets 0; switched on again it returns to 2. A repeated call
    // leaves early, so the saved scale is not overwritten with 0.
    if (!use) savedGravityScale_ = gravityScale;
    SetGravityScale(use ? (savedGravityScale_ != 0.f ? savedGravityScale_ : 1.f) : 0.f);
}

float Rigidbody2D::Mass() const {
    return body_ != nullptr ? body_->GetMass() : 0.f;
}

Vec2 Rigidbody2D::Position() const {
    if (body_ == nullptr) return Transform().Position().XY();
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

Vec2 Rigidbody2D::Velocity() const {
    if (body_ == nullptr) return {};
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (body_ != nullptr) body_->SetLinearVelocity({velocity.x, velocity.y});
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    AddForceAtPosition(force, Position(), mode);
}

// Box2D takes forces and impulses, so the mass-independent modes multiply by mass first: an
// acceleration of 3 on mass 2 becomes a force of 6. Forces act over the next step, while impulses
// change velocity at once. The final true wakes a sleeping body, and a point off the centre of
// mass also adds spin.
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode) {
    if (body_ == nullptr) return;
    const float mass = body_->GetMass();
    const b2Vec2 at{point.x, point.y};
    switch (mode) {
        case ForceMode2D::Force:
            body_->ApplyForce({force.x, force.y}, at, true);
            break;
        case ForceMode2D::Acceleration:
            body_->ApplyForce({force.x * mass, force.y * mass}, at, true);
            break;
        case ForceMode2D::Impulse:
            body_->ApplyLinearImpulse({force.x, force.y}, at, true);
            break;
        case ForceMode2D::VelocityChange:
            body_->ApplyLinearImpulse({force.x * mass, force.y * mass}, at, true);
            break;
    }
}

}  // namespace engine
