#pragma once
// The Box2D world of a runtime, stepped at a fixed 1/60 s between the every-frame hooks and the step
// sequences (up to five steps in a long frame; the rest of the time carries over). Before each step the
// step hooks run (forces that act every physics step); after the steps, dynamic bodies write back to
// their objects and the contacts begun in them are delivered as collision notices.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"

class b2World;

namespace engine {

class Runtime;
class SceneObject;

class PhysicsWorld2D {
public:
    static constexpr float kFixedStep = 1.f / 60.f;
    static constexpr int kMaxStepsPerFrame = 5;

    explicit PhysicsWorld2D(Runtime& runtime);
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The world of the current runtime, made (and hooked into its frame) on first use.
    static PhysicsWorld2D& Current();

    b2World& World() { return *world_; }
    Vec2 Gravity() const;
    // Runs before every physics step until the key is removed.
    void AddStepHook(const void* key, std::function<void()> hook);
    void RemoveStepHook(const void* key);
    // Advances by `dt` seconds of game time in fixed steps.
    void Advance(float dt);

private:
    class ContactRecorder;
    struct PendingContact {
        SceneObject* a = nullptr;
        SceneObject* b = nullptr;
        Collision2D forA, forB;
    };
    void Deliver();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactRecorder> recorder_;
    std::vector<std::pair<const void*, std::function<void()>>> hooks_;
    std::vector<PendingContact> pending_;
    float debt_ = 0.f;
};

}  // namespace engine
