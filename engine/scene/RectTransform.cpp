/*
 * Turns anchors, pivot, offsets, scale and rotation into a rect and a world placement. The setters
 * only write the public local fields, and the getters go through Resolve, which caches its result
 * per transform and first resolves the parent, so a change anywhere up the chain is picked up on
 * the next read. Setters that take resolved or world values compute the difference from the
 * current placement and add it to the local fields. A stamp counter and a read pass number, shared
 * by all transforms, tell when a cached result still holds.
 */
#include "engine/scene/RectTransform.h"

#include "engine/scene/SceneObject.h"

namespace engine {

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, size 100
// and position 0, the corners are -50 and 50; setting -30 gives delta 20, size 80 and position 10,
// so the corners become -30 and 50.
void RectTransform::SetOffsetMin(Vec2 value) {
    Vec2 delta = value - OffsetMin();
    sizeDelta -= delta;
    anchoredPosition += delta * (Vec2{1.f, 1.f} - pivot);
}

void RectTransform::SetOffsetMax(Vec2 value) {
    Vec2 delta = value - OffsetMax();
    sizeDelta += delta;
    // Weighting by the pivot cancels the growth of sizeDelta in OffsetMin, so the lower-left
    // corner stays put.
    anchoredPosition += delta * pivot;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    SetOffsetMin({left, bottom});
    // The insets point inwards while OffsetMax is measured outwards from the upper-right anchor,
    // hence the signs. Insets of 10 left and 20 right give a sizeDelta.x of -30, so a parent 200
    // wide leaves 170.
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

// The box around a rect turned about a point.
Rect TurnedBox(const Rect& rect, const Quat& rotation, Vec2 pivot) {
    const auto corners = QuadCorners(rect, Affine2::RotationAbout(rotation, pivot));
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

int g_readPassDepth = 0;
std::uint64_t g_readPass = 0;  // the open read-only pass, when the depth is above 0
}  // namespace

LayoutReadPass::LayoutReadPass() {
    // Only the outermost pass takes a new number; nested ones share it. Counting up first keeps 0
    // free to mean that no pass is open.
    if (g_readPassDepth++ == 0) ++g_readPass;
}

LayoutReadPass::~LayoutReadPass() {
    --g_readPassDepth;
}

const RectTransform::Resolved& RectTransform::Resolve() const {
    const std::uint64_t pass = g_readPassDepth > 0 ? g_readPass : 0;
    // Within a pass the first check stands, so a field changed after it is not seen until the pass
    // has closed.
    if (pass != 0 && resolved_.checkedInPass == pass) return resolved_;
    resolved_.checkedInPass = pass;
    const SceneObject* parentObject = owner_.Parent();
    const RectTransform* parent = parentObject != nullptr ? &parentObject->Transform() : nullptr;
    const Resolved* parentResolved = parent != nullptr ? &parent->Resolve() : nullptr;
    const std::uint64_t parentStamp = parentResolved != nullptr ? parentResolved->stamp : 0;
    Inputs inputs = CurrentInputs();
    // The parent pointer catches a move to another parent, and its stamp catches any recompute
    // above. Both are needed besides the inputs, as neither shows up in this object's own fields.
    if (resolved_.stamp != 0 && resolved_.parent == parent && resolved_.parentStamp == parentStamp &&
        resolved_.inputs == inputs)
        return resolved_;

    Resolved& resolved = resolved_;
    resolved.inputs = inputs;
    resolved.parent = parent;
    resolved.parentStamp = parentStamp;
    resolved.stamp = ++g_resolveStamp;
    const Rect parentRect = parentResolved != nullptr ? parentResolved->localRect : Rect{};
    // Zero on an axis whose anchors coincide, where sizeDelta alone is the size. With a parent 200
    // wide, anchors at 0.25 and 0.75 and a sizeDelta of 20, the span is 100 and the width 120.
    const Vec2 anchorSpan = (anchorMax - anchorMin) * parentRect.Size();
    const Vec2 size = anchorSpan + sizeDelta;
    const Vec2 min = Vec2{0.f, 0.f} - size * pivot;
    resolved.localRect = {min.x, min.y, size.x, size.y};
    resolved.localPosition =
        parentRect.Min() + anchorMin * parentRect.Size() + anchorSpan * pivot + anchoredPosition;
    if (parentResolved == nullptr) {
        resolved.lossyScale = localScale;
        resolved.position = {resolved.localPosition, z};
        resolved.rotation = localRotation;
    } else {
        const Vec3 parentScale = parentResolved->lossyScale;
        const Vec3 parentPosition = parentResolved->position;
        resolved.lossyScale = {parentScale.x * localScale.x, parentScale.y * localScale.y,
                               parentScale.z * localScale.z};
        // The offset in the parent's axes; rotating by the identity is exact, so unturned trees lay out
        // as they always did.
        const Vec3 offset{resolved.localPosition.x * parentScale.x, resolved.localPosition.y * parentScale.y,
                          z * parentScale.z};
        resolved.position = parentPosition + parentResolved->rotation * offset;
        resolved.rotation =
            parentResolved->rotation.IsIdentity() ? localRotation : parentResolved->rotation * localRotation;
    }
    const Vec3 position = resolved.position;
    const Vec3 scale = resolved.lossyScale;
    const Rect& local = resolved.localRect;
    float x0 = position.x + local.x * scale.x, x1 = position.x + (local.x + local.width) * scale.x;
    float y0 = position.y + local.y * scale.y, y1 = position.y + (local.y + local.height) * scale.y;
    // A negative scale swaps the edges, so they are sorted here. With position 0, scale -1, local
    // x -30 and width 100, the edges are 30 and -70, giving x -70 and width 100.
    resolved.drawRect = {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    resolved.worldRect = resolved.rotation.IsIdentity()
                             ? resolved.drawRect
                             : TurnedBox(resolved.drawRect, resolved.rotation, position.XY());
    return resolved;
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
    // Resolve adds the anchor span to sizeDelta, so it is taken off here. Under a root's empty
    // parent rect the span is zero and sizeDelta becomes the size itself.
    sizeDelta = size - (anchorMax - anchorMin) * ParentLocalRect().Size();
}

Rect RectTransform::LocalRect() const {
    return Resolve().localRect;
}

Vec2 RectTransform::LocalPosition() const {
    return Resolve().localPosition;
}

void RectTransform::SetLocalPosition(Vec2 p) {
    // anchoredPosition enters the local position as a plain term, so the difference can be added
    // unscaled whatever the anchors are.
    anchoredPosition += p - LocalPosition();
}

Vec3 RectTransform::LossyScale() const {
    return Resolve().lossyScale;
}

Vec3 RectTransform::Position() const {
    return Resolve().position;
}

Quat RectTransform::Rotation() const {
    return Resolve().rotation;
}

RectTransform::Plane RectTransform::WorldPlane() const {
    const auto& world = Resolve();
    return {world.position, world.rotation * Vec3{world.lossyScale.x, 0.f, 0.f},
            world.rotation * Vec3{0.f, world.lossyScale.y, 0.f}};
}

void RectTransform::SetRotation(Quat worldRotation) {
    const SceneObject* parent = owner_.Parent();
    // Solves world = parent * local for the local rotation; normalizing keeps rounding errors from
    // building up over repeated calls.
    localRotation = parent == nullptr
                        ? worldRotation
                        : (parent->Transform().Rotation().Inverse() * worldRotation).Normalized();
}

namespace {
// Dividing by a collapsed scale has no answer; moving by the raw offset keeps the object reachable.
float SafeScale(float s) {
    return s == 0.f ? 1.f : s;
}
}  // namespace

void RectTransform::SetPosition(Vec3 worldPosition) {
    const SceneObject* parent = owner_.Parent();
    const Vec3 ps = parent ? parent->Transform().LossyScale() : Vec3::One();
    Vec3 delta = worldPosition - Position();
    // The move in the parent's own axes.
    if (parent != nullptr) delta = parent->Transform().Rotation().Inverse() * delta;
    // World distance becomes local distance by dividing by the parent's scale: under a scale of 2,
    // a move of 10 adds 5.
    anchoredPosition += Vec2{delta.x / SafeScale(ps.x), delta.y / SafeScale(ps.y)};
    z += delta.z / SafeScale(ps.z);
}

Vec2 RectTransform::TransformPoint(Vec2 local) const {
    const Resolved& resolved = Resolve();
    const Vec3 scaled{local.x * resolved.lossyScale.x, local.y * resolved.lossyScale.y, 0.f};
    return (resolved.position + resolved.rotation * scaled).XY();
}

Vec2 RectTransform::InverseTransformPoint(Vec2 world) const {
    const Resolved& resolved = Resolve();
    const Vec3 position = resolved.position;
    const Vec3 scale = resolved.lossyScale;
    Vec2 offset = world - position.XY();
    // Undo the turn first, then the scale.
    if (!resolved.rotation.IsIdentity())
        offset = (resolved.rotation.Inverse() * Vec3{offset.x, offset.y, 0.f}).XY();
    return {scale.x == 0.f ? 0.f : offset.x / scale.x, scale.y == 0.f ? 0.f : offset.y / scale.y};
}

Rect RectTransform::DrawRect() const {
    return Resolve().drawRect;
}

Affine2 RectTransform::DrawRotation() const {
    const Resolved& resolved = Resolve();
    return resolved.rotation.IsIdentity() ? Affine2{}
                                          : Affine2::RotationAbout(resolved.rotation, resolved.position.XY());
}

Rect RectTransform::WorldRect() const {
    return Resolve().worldRect;
}

}  // namespace engine
