/*
 * Drives the car across two clocks: the frame update samples the joystick and turns the pictures,
 * while a hook on the physics step applies the push. The sampled input is kept in a field, so
 * several steps in a frame reuse it. Each step also saves the body's velocity, which the collision
 * callback later reads to judge how hard a landing was.
 */
#include "yard/YardCar.h"

#include <algorithm>
#include <cmath>

#include "device/CameraShake.h"
#include "device/ParticleModify.h"
#include "device/Util.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "framework/ui/UIJoystick.h"

namespace {
constexpr float kSteeringDegrees = 120.f;  // the wheel's turn at full deflection

// Dust raised from the ground's own colour, paled; plain dust when the ground draws nothing.
engine::Color DustColour(const engine::Collision2D& collision) {
    constexpr engine::Color kPlainDust = engine::Color::Hex(0xC9B79C, 0.8f);
    const auto* ground = collision.gameObject != nullptr
                             ? collision.gameObject->GetComponent<engine::SpriteRenderer>()
                             : nullptr;
    if (ground == nullptr) return kPlainDust;
    return engine::Lerp(ground->color, engine::Color::White(), 0.4f).WithAlpha(kPlainDust.a);
}
}  // namespace

void YardCar::Start() {
    engine::PhysicsWorld2D::Current().AddStepHook(this, [this] { Step(); });
    hooked_ = true;
}

// The flag skips the removal when Start never ran and no hook was added.
void YardCar::OnDestroy() {
    if (hooked_) engine::PhysicsWorld2D::Current().RemoveStepHook(this);
}

void YardCar::Update() {
    input_ = Joystick != nullptr && Drivable ? Joystick->GetHorizontalInput() : 0.f;
    if (SteeringWheel != nullptr) SteeringWheel->SetLocalEulerAngles({0.f, 0.f, -input_ * kSteeringDegrees});
    if (Body == nullptr) return;
    const engine::Vec2 velocity = Body->Velocity();
    // Rolling: the wheels turn by the distance travelled over their radius.
    wheelTurn_ -= velocity.x * engine::Time::DeltaTime() / WheelRadius * (180.f / 3.14159265f);
    // Keeps the angle within one turn either way, so a long drive does not wear down float
    // precision.
    wheelTurn_ = std::fmod(wheelTurn_, 360.f);
    for (engine::RectTransform* wheel : Wheels)
        if (wheel != nullptr) wheel->SetLocalEulerAngles({0.f, 0.f, wheelTurn_});
}

void YardCar::Step() {
    if (Body == nullptr || !IsActiveAndEnabled()) return;
    // Saved before the input check, so a landing with the joystick released is still measured.
    lastVelocity_ = Body->Velocity();
    if (input_ == 0.f) return;
    // No push beyond the top speed in the pushed direction; braking against the motion always acts.
    const float speed = lastVelocity_.x;
    if ((input_ > 0.f && speed >= MaxSpeed) || (input_ < 0.f && speed <= -MaxSpeed)) return;
    Body->AddForce({input_ * Acceleration, 0.f}, engine::ForceMode2D::Acceleration);
}

void YardCar::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // Uses the saved velocity because the contact may already have changed the body's own; a
    // rising car gives a negative speed and fails the test below.
    const float speed = -lastVelocity_.y;
    if (Body == nullptr || speed < HardLanding.Min) return;
    ++hardLandings_;
    // Runs from 1 to 3, so the shake's first argument stays between 1.5 and 4.5.
    const float strength = 1.f + 2.f * engine::Clamp01(HardLanding.Percent(speed));
    if (Shake != nullptr) Shake->ShakeCamera(1.5f * strength, 0.35f);
    if (Pool != nullptr && DustPuff != nullptr) {
        const engine::Vec2 at = Util::GetContactPoint(collision, Body->Position());
        engine::SceneObject& puff = Pool->Spawn(*DustPuff, Object().Parent());
        puff.Transform().SetPosition({at.x, at.y, 0.f});
        if (auto* tint = puff.GetComponent<ParticleModify>()) tint->SetColor(DustColour(collision));
    }
}
