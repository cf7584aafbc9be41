#pragma once
// A 2D rigid body on the Box2D world of the runtime, following its scene object: the body starts where
// the object is, and after each physics step a dynamic body writes its position and turn back. World
// units are Box2D's metres; gravity is 9.81 downward, scaled per body (0 switches it off).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D : unsigned char { Dynamic, Kinematic, Static };
// Force: newtons over the step; Impulse: a momentum change now; Acceleration: a force of mass x value;
// VelocityChange: an impulse of mass x value.
enum class ForceMode2D : unsigned char { Force, Impulse, Acceleration, VelocityChange };

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1.f;
    float linearDamping = 0.f;
    bool fixedRotation = false;

    // Gravity on (the scale it had, 1 if none) or off for this body.
    void SetUseGravity(bool use);
    bool UseGravity() const { return gravityScale != 0.f; }
    void SetGravityScale(float scale);

    float Mass() const;
    Vec2 Position() const;
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    // Forces and accelerations at the centre of mass, and a force at a world point.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode = ForceMode2D::Force);

    b2Body* Body() const { return body_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld2D;
    void EnsureBody();
    b2Body* body_ = nullptr;
    float savedGravityScale_ = 1.f;
};

}  // namespace engine
