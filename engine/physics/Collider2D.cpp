/*
 * Builds a Box2D shape from the object's scale and hangs it on the object's body as a fixture,
 * once, at Start. Each collider type makes its shape and passes it to Attach, which finds or
 * creates the body.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Collider2D::Start() {
    if (fixture_ == nullptr) AttachShape();
}

void Collider2D::Attach(void* shape) {
    Rigidbody2D* body = Object().GetComponent<Rigidbody2D>();
    if (body == nullptr) {
        // A collider alone is a static obstacle.
        body = &Object().AddComponent<Rigidbody2D>();
        // The body was made with the default type, and changing the field does not reach Box2D, so
        // the type is set on both.
        body->bodyType = RigidbodyType2D::Static;
        body->Body()->SetType(b2_staticBody);
    }
    b2FixtureDef def;
    def.shape = static_cast<b2Shape*>(shape);
    def.density = density;
    def.friction = friction;
    def.restitution = bounciness;
    def.isSensor = isTrigger;
    // CreateFixture clones the shape, so callers may pass one from their stack.
    fixture_ = body->Body()->CreateFixture(&def);
}

void Collider2D::OnDestroy() {
    // The body, destroyed with its object, takes the fixture with it.
    fixture_ = nullptr;
}

void BoxCollider2D::AttachShape() {
    const Vec3 s = Transform().LossyScale();
    b2PolygonShape box;
    // SetAsBox takes half extents: size 2 under scale 3 gives 3. The floor keeps a flat or
    // zero-scaled box from degenerating.
    box.SetAsBox(std::max(std::abs(size.x * s.x) * 0.5f, 1e-3f),
                 std::max(std::abs(size.y * s.y) * 0.5f, 1e-3f), {offset.x * s.x, offset.y * s.y}, 0.f);
    Attach(&box);
}

void CircleCollider2D::AttachShape() {
    const Vec3 s = Transform().LossyScale();
    b2CircleShape circle;
    // A circle cannot stretch, so the larger axis scale wins: radius 0.5 under scale (2, 3) gives
    // 1.5.
    circle.m_radius = std::max(radius * std::max(std::abs(s.x), std::abs(s.y)), 1e-3f);
    circle.m_p = {offset.x * s.x, offset.y * s.y};
    Attach(&circle);
}

}  // namespace engine
