/*
 * Reads contact 0 only when contactCount shows there is one.
 */
#include "device/Util.h"

#include "engine/physics/Collision2D.h"

engine::Vec2 Util::GetContactPoint(const engine::Collision2D& collision, engine::Vec2 defaultPos) {
    return collision.contactCount > 0 ? collision.GetContact(0).point : defaultPos;
}
