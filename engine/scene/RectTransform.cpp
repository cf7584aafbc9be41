#include "engine/scene/RectTransform.h"

#include "engine/scene/SceneObject.h"

namespace engine {

void RectTransform::SetOffsetMin(Vec2 value) {
    Vec2 delta = value - OffsetMin();
    sizeDelta -= delta;
    anchoredPosition += delta * (Vec2{1.f, 1.f} - pivot);
}

void RectTransform::SetOffsetMax(Vec2 value) {
    Vec2 delta = value - OffsetMax();
    sizeDelta += delta;
    anchoredPosition += delta * pivot;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    SetOffsetMin({left, bottom});
    SetOffsetMax({-right, -top});
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint) {
    anchorMin = anchorMax = anchor;
    pivot = pivotPoint;
    anchoredPosition = position;
    sizeDelta = size;
}

Rect RectTransform::ParentLocalRect() const {
    const SceneObject* parent = owner_.Parent();
    if (parent == nullptr) return {};
    return parent->Transform().LocalRect();
}

Vec2 RectTransform::Size() const {
    Rect pr = ParentLocalRect();
    Vec2 anchorSpan = (anchorMax - anchorMin) * pr.Size();
    return anchorSpan + sizeDelta;
}

void RectTransform::SetSize(Vec2 size) {
    sizeDelta = size - (anchorMax - anchorMin) * ParentLocalRect().Size();
}

Rect RectTransform::LocalRect() const {
    Vec2 size = Size();
    Vec2 min = Vec2{0.f, 0.f} - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

Vec2 RectTransform::LocalPosition() const {
    Rect pr = ParentLocalRect();
    Vec2 anchorBoxMin = pr.Min() + anchorMin * pr.Size();
    Vec2 anchorSpan = (anchorMax - anchorMin) * pr.Size();
    return anchorBoxMin + anchorSpan * pivot + anchoredPosition;
}

void RectTransform::SetLocalPosition(Vec2 p) {
    anchoredPosition += p - LocalPosition();
}

Vec3 RectTransform::LossyScale() const {
    const SceneObject* parent = owner_.Parent();
    if (parent == nullptr) return localScale;
    Vec3 ps = parent->Transform().LossyScale();
    return {ps.x * localScale.x, ps.y * localScale.y, ps.z * localScale.z};
}

Vec3 RectTransform::Position() const {
    const SceneObject* parent = owner_.Parent();
    Vec2 local = LocalPosition();
    if (parent == nullptr) return {local, z};
    const RectTransform& pt = parent->Transform();
    Vec3 pp = pt.Position();
    Vec3 ps = pt.LossyScale();
    return {pp.x + local.x * ps.x, pp.y + local.y * ps.y, pp.z + z * ps.z};
}

namespace {
// Dividing by a collapsed scale has no answer; moving by the raw offset keeps the object reachable.
float SafeScale(float s) {
    return s == 0.f ? 1.f : s;
}
}  // namespace

void RectTransform::SetPosition(Vec3 worldPosition) {
    Vec3 current = Position();
    Vec3 ps = owner_.Parent() ? owner_.Parent()->Transform().LossyScale() : Vec3::One();
    anchoredPosition += Vec2{(worldPosition.x - current.x) / SafeScale(ps.x),
                             (worldPosition.y - current.y) / SafeScale(ps.y)};
    z += (worldPosition.z - current.z) / SafeScale(ps.z);
}

Vec2 RectTransform::TransformPoint(Vec2 local) const {
    Vec3 p = Position();
    Vec3 s = LossyScale();
    return {p.x + local.x * s.x, p.y + local.y * s.y};
}

Vec2 RectTransform::InverseTransformPoint(Vec2 world) const {
    Vec3 p = Position();
    Vec3 s = LossyScale();
    return {s.x == 0.f ? 0.f : (world.x - p.x) / s.x, s.y == 0.f ? 0.f : (world.y - p.y) / s.y};
}

Rect RectTransform::WorldRect() const {
    Vec3 p = Position();
    Vec3 s = LossyScale();
    Rect local = LocalRect();
    float x0 = p.x + local.x * s.x, x1 = p.x + (local.x + local.width) * s.x;
    float y0 = p.y + local.y * s.y, y1 = p.y + (local.y + local.height) * s.y;
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

}  // namespace engine
