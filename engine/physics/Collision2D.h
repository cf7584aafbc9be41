#pragma once
// What a 2D collision notice carries, and the interface of the components that receive it.
#include <array>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;
};

struct Collision2D {
    SceneObject* gameObject = nullptr;  // the other object
    Rigidbody2D* rigidbody = nullptr;   // the other body, if it has one
    int contactCount = 0;
    std::array<ContactPoint2D, 2> contacts{};
    ContactPoint2D GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

// Components that want collision notices implement this; they are called after the physics step that
// made the contact, on the main thread.
class CollisionListener2D {
public:
    virtual ~CollisionListener2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& collision) = 0;
};

}  // namespace engine
