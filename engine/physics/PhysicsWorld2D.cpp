/*
 * Turns frame time into fixed Box2D steps and carries the results back to scene objects. The first
 * call to Current builds the world inside a service and hands that to the runtime. In Advance each
 * step runs the hooks and then the world, while the contact listener fills pending_; once the
 * transforms are written, Deliver empties that list, so listeners see objects where the steps left
 * them.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// The runtime's physics as its fixed-step service.
class PhysicsService : public FixedStepService {
public:
    explicit PhysicsService(Runtime& runtime) : world(runtime) {}
    void Advance(float deltaSeconds) override { world.Advance(deltaSeconds); }
    PhysicsWorld2D world;
};

// The body's user data holds the Rigidbody2D address as an integer; 0 comes back as null, which
// callers must check.
Rigidbody2D* BodyOf(b2Fixture* fixture) {
    return reinterpret_cast<Rigidbody2D*>(fixture->GetBody()->GetUserData().pointer);
}

}  // namespace

// Box2D reports contacts from inside its step; they are kept and handed out after it.
class PhysicsWorld2D::ContactRecorder : public b2ContactListener {
public:
    explicit ContactRecorder(std::vector<PendingContact>& out) : out_(out) {}
    void BeginContact(b2Contact* contact) override {
        Rigidbody2D* bodyA = BodyOf(contact->GetFixtureA());
        Rigidbody2D* bodyB = BodyOf(contact->GetFixtureB());
        if (bodyA == nullptr || bodyB == nullptr) return;
        // The contact belongs to Box2D and can change later in the step, so its points and normal
        // are copied out as values.
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        PendingContact pending;
        pending.a = &bodyA->Object();
        pending.b = &bodyB->Object();
        // A sensor overlap has no manifold points: the count is 0, the loop is skipped, and the
        // world manifold, which Box2D then leaves unset, is not read.
        const int points = std::min(contact->GetManifold()->pointCount, 2);
        for (Collision2D* collision : {&pending.forA, &pending.forB}) collision->contactCount = points;
        for (int i = 0; i < points; ++i) {
            const Vec2 point{manifold.points[i].x, manifold.points[i].y};
            const Vec2 normal{manifold.normal.x, manifold.normal.y};
            // Box2D's normal points from A to B and each side gets the one pointing towards
            // itself: for A resting on a floor B it is (0, -1), so A receives (0, 1).
            pending.forA.contacts[static_cast<size_t>(i)] = {point, normal * -1.f};
            pending.forB.contacts[static_cast<size_t>(i)] = {point, normal};
        }
        pending.forA.gameObject = pending.b;
        pending.forA.rigidbody = bodyB;
        pending.forB.gameObject = pending.a;
        pending.forB.rigidbody = bodyA;
        out_.push_back(pending);
    }

private:
    std::vector<PendingContact>& out_;
};

// The recorder is built before pending_, which the class declares later, but it only binds a
// reference, so nothing is pushed too early.
PhysicsWorld2D::PhysicsWorld2D(Runtime&)
    : world_(std::make_unique<b2World>(b2Vec2{0.f, -9.81f})),
      recorder_(std::make_unique<ContactRecorder>(pending_)) {
    world_->SetContactListener(recorder_.get());
    pending_.reserve(32);
}

// Members die in reverse order, the recorder before the world, so it is detached first.
PhysicsWorld2D::~PhysicsWorld2D() {
    world_->SetContactListener(nullptr);
}

PhysicsWorld2D& PhysicsWorld2D::Current() {
    Runtime& runtime = Runtime::Current();
    // The cast gives null when no service is set and also when one of another type is; both lead
    // to a new one.
    if (auto* service = dynamic_cast<PhysicsService*>(runtime.FixedStep())) return service->world;
    auto service = std::make_unique<PhysicsService>(runtime);
    PhysicsWorld2D& world = service->world;
    runtime.SetFixedStep(std::move(service));
    return world;
}

Vec2 PhysicsWorld2D::Gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld2D::AddStepHook(const void* key, std::function<void()> hook) {
    // Removing first keeps one hook per key; adding a key again moves its hook to the end.
    RemoveStepHook(key);
    hooks_.emplace_back(key, std::move(hook));
}

void PhysicsWorld2D::RemoveStepHook(const void* key) {
    std::erase_if(hooks_, [key](const auto& entry) { return entry.first == key; });
}

void PhysicsWorld2D::Advance(float dt) {
    debt_ += std::max(dt, 0.f);
    int steps = 0;
    // Starting from no debt, a 0.04 s frame takes two steps and leaves about 0.007 s; a 0.5 s
    // frame takes five, and the 0.417 s left is cut to one step.
    while (debt_ >= kFixedStep && steps < kMaxStepsPerFrame) {
        // By index: a hook may add or remove hooks.
        for (size_t i = 0; i < hooks_.size(); ++i) {
            // A copy, because a hook that removes itself would otherwise destroy the function
            // being run.
            const std::function<void()> hook = hooks_[i].second;
            hook();
        }
        world_->Step(kFixedStep, kVelocityIterations, kPositionIterations);
        debt_ -= kFixedStep;
        ++steps;
    }
    // A frame far longer than the steps allowed drops the rest rather than run behind for ever.
    if (steps == kMaxStepsPerFrame) debt_ = std::min(debt_, kFixedStep);
    if (steps == 0) return;
    for (b2Body* body = world_->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (body->GetType() != b2_dynamicBody || !body->IsAwake()) continue;
        auto* owner = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer);
        if (owner == nullptr) continue;
        RectTransform& t = owner->Transform();
        const b2Vec2 p = body->GetPosition();
        // Box2D has no depth, so the object keeps its own z.
        t.SetPosition({p.x, p.y, t.Position().z});
        if (!owner->fixedRotation)
            t.SetRotation(Quat::Euler(0.f, 0.f, body->GetAngle() * (180.f / 3.14159265f)));
    }
    Deliver();
}

void PhysicsWorld2D::Deliver() {
    // Notices may destroy objects; those marked are skipped, and the list is taken first.
    static std::vector<PendingContact> delivering;
    delivering.assign(pending_.begin(), pending_.end());
    pending_.clear();
    auto notify = [](SceneObject* object, const Collision2D& collision) {
        // Checked before each notice, as an earlier one may have marked this object; a marked
        // object must therefore stay in memory until the loop ends.
        if (object == nullptr || object->IsMarkedForDestruction() || !object->ActiveInHierarchy()) return;
        // The count is read again each round, since a listener may add or remove components.
        for (size_t i = 0; i < object->ComponentCount(); ++i) {
            Component* component = object->ComponentAt(i);
            if (!component->IsActiveAndEnabled()) continue;
            if (auto* listener = component->As<CollisionListener2D>())
                listener->OnCollisionEnter2D(collision);
        }
    };
    for (const PendingContact& contact : delivering) {
        notify(contact.a, contact.forA);
        notify(contact.b, contact.forB);
    }
}

}  // namespace engine
