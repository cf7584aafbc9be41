#pragma once
// The shapes of a 2D body: a box or a circle in the object's local units (scaled with it), attached to
// the Rigidbody2D on the same object (or a static body made for it when there is none).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Fixture;

namespace engine {

class Collider2D : public Component {
public:
    Vec2 offset{};
    float density = 1.f;
    float friction = 0.4f;
    float bounciness = 0.f;
    bool isTrigger = false;

protected:
    void Start() override;
    void OnDestroy() override;
    virtual void AttachShape() = 0;
    void Attach(void* shape);
    b2Fixture* fixture_ = nullptr;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1.f, 1.f};

protected:
    void AttachShape() override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    void AttachShape() override;
};

}  // namespace engine
