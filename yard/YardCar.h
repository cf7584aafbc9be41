#pragma once
// The car of the yard: a Box2D body driven by the floating joystick's horizontal axis (throttle to the
// right, brake and reverse to the left), with the equipped control's steering wheel turning with the
// input, its wheels spinning with its speed, and a hard landing shaking the camera and raising dust at the
// contact point, tinted like what it landed on. A locked car can be looked at but does not drive.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "framework/Ranges.h"

namespace engine {
class ObjectPool;
class RectTransform;
class Rigidbody2D;
}  // namespace engine
namespace framework {
class UIJoystick;
}
class CameraShake;

class YardCar : public engine::Component, public engine::CollisionListener2D {
public:
    framework::UIJoystick* Joystick = nullptr;
    engine::Rigidbody2D* Body = nullptr;
    engine::RectTransform* SteeringWheel = nullptr;  // turns with the input, in a corner of the screen
    std::vector<engine::RectTransform*> Wheels;      // world pictures spinning with the speed
    CameraShake* Shake = nullptr;
    engine::ObjectPool* Pool = nullptr;
    const engine::Template* DustPuff = nullptr;  // pooled particles at a hard landing's contact
    float Acceleration = 12.f;                   // m/s² at full deflection: enough to climb the bumps
    float MaxSpeed = 7.f;                        // m/s, either way
    // m/s downward at a contact: from one that counts as hard (Min) to one that shakes the most (Max).
    framework::FloatRange HardLanding{4.5f, 13.5f};
    float WheelRadius = 0.35f;  // m, for the spin
    bool Drivable = true;       // false for a locked car

    float Input() const { return input_; }
    int HardLandings() const { return hardLandings_; }

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Step();

    float input_ = 0.f;
    engine::Vec2 lastVelocity_{};
    float wheelTurn_ = 0.f;
    int hardLandings_ = 0;
    bool hooked_ = false;
};
