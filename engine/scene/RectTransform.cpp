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

namespace {
// Shared by every transform: only the main thread lays out, and a fresh value per recompute is all a
// child needs to notice that its parent changed.
std::uint64_t g_resolveStamp = 0;
int g_readPassDepth = 0;
std::uint64_t g_readPass = 0;  // the open read-only pass, when the depth is above 0
}  // namespace

LayoutReadPass::LayoutReadPass() {
    if (g_readPassDepth++ == 0) ++g_readPass;
}

LayoutReadPass::~LayoutReadPass() {
    --g_readPassDepth;
}

const RectTransform::Resolved& RectTransform::Resolve() const {
    const std::uint64_t pass = g_readPassDepth > 0 ? g_readPass : 0;
    if (pass != 0 && resolved_.checkedInPass == pass) return resolved_;
    resolved_.checkedInPass = pass;
    const SceneObject* parentObject = owner_.Parent();
    const RectTransform* parent = parentObject != nullptr ? &parentObject->Transform() : nullptr;
    const Resolved* up = parent != nullptr ? &parent->Resolve() : nullptr;
    const std::uint64_t parentStamp = up != nullptr ? up->stamp : 0;
    Inputs inputs = CurrentInputs();
    if (resolved_.stamp != 0 && resolved_.parent == parent && resolved_.parentStamp == parentStamp &&
        resolved_.inputs == inputs)
        return resolved_;

    Resolved& r = resolved_;
    r.inputs = inputs;
    r.parent = parent;
    r.parentStamp = parentStamp;
    r.stamp = ++g_resolveStamp;
    const Rect pr = up != nullptr ? up->localRect : Rect{};
    const Vec2 anchorSpan = (anchorMax - anchorMin) * pr.Size();
    const Vec2 size = anchorSpan + sizeDelta;
    const Vec2 min = Vec2{0.f, 0.f} - size * pivot;
    r.localRect = {min.x, min.y, size.x, size.y};
    r.localPosition = pr.Min() + anchorMin * pr.Size() + anchorSpan * pivot + anchoredPosition;
    if (up == nullptr) {
        r.lossyScale = localScale;
        r.position = {r.localPosition, z};
    } else {
        const Vec3 ps = up->lossyScale;
        const Vec3 pp = up->position;
        r.lossyScale = {ps.x * localScale.x, ps.y * localScale.y, ps.z * localScale.z};
        r.position = {pp.x + r.localPosition.x * ps.x, pp.y + r.localPosition.y * ps.y, pp.z + z * ps.z};
    }
    const Vec3 p = r.position;
    const Vec3 s = r.lossyScale;
    const Rect& local = r.localRect;
    float x0 = p.x + local.x * s.x, x1 = p.x + (local.x + local.width) * s.x;
    float y0 = p.y + local.y * s.y, y1 = p.y + (local.y + local.height) * s.y;
    r.worldRect = {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    return r;
}

Rect RectTransform::ParentLocalRect() const {
    const SceneObject* parent = owner_.Parent();
    if (parent == nullptr) return {};
    return parent->Transform().LocalRect();
}

Vec2 RectTransform::Size() const {
    return Resolve().localRect.Size();
}

void RectTransform::SetSize(Vec2 size) {
    sizeDelta = size - (anchorMax - anchorMin) * ParentLocalRect().Size();
}

Rect RectTransform::LocalRect() const {
    return Resolve().localRect;
}

Vec2 RectTransform::LocalPosition() const {
    return Resolve().localPosition;
}

void RectTransform::SetLocalPosition(Vec2 p) {
    anchoredPosition += p - LocalPosition();
}

Vec3 RectTransform::LossyScale() const {
    return Resolve().lossyScale;
}

Vec3 RectTransform::Position() const {
    return Resolve().position;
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
    const Resolved& r = Resolve();
    return {r.position.x + local.x * r.lossyScale.x, r.position.y + local.y * r.lossyScale.y};
}

Vec2 RectTransform::InverseTransformPoint(Vec2 world) const {
    const Resolved& r = Resolve();
    const Vec3 p = r.position;
    const Vec3 s = r.lossyScale;
    return {s.x == 0.f ? 0.f : (world.x - p.x) / s.x, s.y == 0.f ? 0.f : (world.y - p.y) / s.y};
}

Rect RectTransform::WorldRect() const {
    return Resolve().worldRect;
}

}  // namespace engine
