/*
 * Turns anchors, pivot, offsets, scale and rotation into local and world rectangles, on demand.
 * Resolve does this work, parents first, and keeps the result in resolved_, which the getters
 * read. Setters only write input fields; the next Resolve notices by comparing them with the
 * stored inputs. A recompute takes a new stamp from a shared counter, and a child compares its
 * parent's stamp with the one it stored, so a change high in the tree reaches the descendants
 * without dirty flags.
 */
#include "engine/scene/RectTransform.h"

#include "engine/scene/SceneObject.h"

namespace engine {

// Moves the min edges and leaves the max edges in place. With pivot 0.5, size 100 and position 0,
// a delta of 20 gives size 80 and position 10, so the max edge stays at 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vec2 value) {
    Vec2 delta = value - OffsetMin();
    sizeDelta -= delta;
    anchoredPosition += delta * (Vec2{1.f, 1.f} - pivot);
}

void RectTransform::SetOffsetMax(Vec2 value) {
    Vec2 delta = value - OffsetMax();
    sizeDelta += delta;
    // The mirror case: shifting by delta times pivot holds the min edges still while the size
    // grows.
    anchoredPosition += delta * pivot;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    SetOffsetMin({left, bottom});
    // Insets count inward, so right and top are negated: left 10 and right 20 give a sizeDelta.x
    // of -30.
    SetOffsetMax({-right, -top});
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint) {
    // With both anchors on one point the anchor span is 0, so sizeDelta is the full size whatever
    // the parent measures.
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
    // Turns all four corners and takes their extremes: a 4 by 2 rect turned a quarter about its
    // centre gives a 2 by 4 box.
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
    // Only the outermost pass takes a new number; nested ones share it. Numbers start at 1, since
    // 0 means no pass is open.
    if (g_readPassDepth++ == 0) ++g_readPass;
}

LayoutReadPass::~LayoutReadPass() {
    --g_readPassDepth;
}

const RectTransform::Resolved& RectTransform::Resolve() const {
    const std::uint64_t pass = g_readPassDepth > 0 ? g_readPass : 0;
    // Within a pass the first call checks the inputs and later calls return at once, so a field
    // written after that check goes unseen until the pass ends.
    if (pass != 0 && resolved_.checkedInPass == pass) return resolved_;
    resolved_.checkedInPass = pass;
    const SceneObject* parentObject = owner_.Parent();
    const RectTransform* parent = parentObject != nullptr ? &parentObject->Transform() : nullptr;
    const Resolved* up = parent != nullptr ? &parent->Resolve() : nullptr;
    const std::uint64_t parentStamp = up != nullptr ? up->stamp : 0;
    Inputs inputs = CurrentInputs();
    // Stamp 0 means never computed. The parent is resolved above first, so its stamp is current
    // when compared here.
    if (resolved_.stamp != 0 && resolved_.parent == parent && resolved_.parentStamp == parentStamp &&
        resolved_.inputs == inputs)
        return resolved_;

    Resolved& r = resolved_;
    r.inputs = inputs;
    r.parent = parent;
    r.parentStamp = parentStamp;
    r.stamp = ++g_resolveStamp;
    const Rect pr = up != nullptr ? up->localRect : Rect{};
    // Example in x: a parent from -100 to 100, anchors 0.25 and 0.75, sizeDelta 20 and pivot 0.5
    // give span 100, size 120, a local rect from -60 to 60 and local position -100 + 50 + 50 = 0.
    const Vec2 anchorSpan = (anchorMax - anchorMin) * pr.Size();
    const Vec2 size = anchorSpan + sizeDelta;
    const Vec2 min = Vec2{0.f, 0.f} - size * pivot;
    r.localRect = {min.x, min.y, size.x, size.y};
    r.localPosition = pr.Min() + anchorMin * pr.Size() + anchorSpan * pivot + anchoredPosition;
    if (up == nullptr) {
        r.lossyScale = localScale;
        r.position = {r.localPosition, z};
        r.rotation = localRotation;
    } else {
        const Vec3 ps = up->lossyScale;
        const Vec3 pp = up->position;
        r.lossyScale = {ps.x * localScale.x, ps.y * localScale.y, ps.z * localScale.z};
        // The offset in the parent's axes; rotating by the identity is exact, so unturned trees lay out
        // as they always did.
        const Vec3 offset{r.localPosition.x * ps.x, r.localPosition.y * ps.y, z * ps.z};
        r.position = pp + up->rotation * offset;
        r.rotation = up->rotation.IsIdentity() ? localRotation : up->rotation * localRotation;
    }
    const Vec3 p = r.position;
    const Vec3 s = r.lossyScale;
    const Rect& local = r.localRect;
    float x0 = p.x + local.x * s.x, x1 = p.x + (local.x + local.width) * s.x;
    float y0 = p.y + local.y * s.y, y1 = p.y + (local.y + local.height) * s.y;
    // A negative scale swaps the edges, hence min and abs: width 10 from local 0 at scale -2 and
    // position 100 runs from 100 to 80, stored as x 80, width 20.
    r.drawRect = {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    // drawRect leaves the rotation out, to be paired with DrawRotation; worldRect is the upright
    // box around the turned result.
    r.worldRect = r.rotation.IsIdentity() ? r.drawRect : TurnedBox(r.drawRect, r.rotation, p.XY());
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
    // Takes off what the anchors already supply: for size 150 in a parent 200 wide with anchors 0
    // and 0.5, sizeDelta is 50.
    sizeDelta = size - (anchorMax - anchorMin) * ParentLocalRect().Size();
}

Rect RectTransform::LocalRect() const {
    return Resolve().localRect;
}

Vec2 RectTransform::LocalPosition() const {
    return Resolve().localPosition;
}

void RectTransform::SetLocalPosition(Vec2 p) {
    // Adding the difference avoids undoing the anchor and pivot terms, which stay the same.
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
    // World rotation is parent times local, so the parent's inverse goes on the left; normalizing
    // keeps rounding from building up.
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
    // World distance becomes parent units: a move of 10 under a parent scale of 2 adds 5.
    anchoredPosition += Vec2{delta.x / SafeScale(ps.x), delta.y / SafeScale(ps.y)};
    z += delta.z / SafeScale(ps.z);
}

Vec2 RectTransform::TransformPoint(Vec2 local) const {
    const Resolved& r = Resolve();
    const Vec3 scaled{local.x * r.lossyScale.x, local.y * r.lossyScale.y, 0.f};
    return (r.position + r.rotation * scaled).XY();
}

Vec2 RectTransform::InverseTransformPoint(Vec2 world) const {
    const Resolved& r = Resolve();
    const Vec3 p = r.position;
    const Vec3 s = r.lossyScale;
    Vec2 d = world - p.XY();
    // Undo the turn first, then the scale.
    if (!r.rotation.IsIdentity()) d = (r.rotation.Inverse() * Vec3{d.x, d.y, 0.f}).XY();
    // On an axis scaled to 0 all local points share one world place, so 0 is returned instead of
    // dividing.
    return {s.x == 0.f ? 0.f : d.x / s.x, s.y == 0.f ? 0.f : d.y / s.y};
}

Rect RectTransform::DrawRect() const {
    return Resolve().drawRect;
}

Affine2 RectTransform::DrawRotation() const {
    const Resolved& r = Resolve();
    return r.rotation.IsIdentity() ? Affine2{} : Affine2::RotationAbout(r.rotation, r.position.XY());
}

Rect RectTransform::WorldRect() const {
    return Resolve().worldRect;
}

}  // namespace engine
