#pragma once
// Placement of a scene object: anchors, pivot, anchored position, size and scale relative to the parent's
// rectangle. Every object has one; objects outside a canvas simply have a zero-size parent rectangle, so
// their anchored position is their position relative to the parent's pivot.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Affine2.h"

namespace engine {

class SceneObject;

class RectTransform {
public:
    explicit RectTransform(SceneObject& owner) : owner_(owner) {}

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.f, 100.f};
    Vec3 localScale = Vec3::One();
    float z = 0.f;  // local depth, added to the parent's world depth; does not affect layout
    Quat localRotation = Quat::Identity();  // about the pivot, relative to the parent

    // Corner offsets: lower-left and upper-right corners of the rect relative to their anchors.
    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1.f, 1.f} - pivot); }
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);
    // Stretch to fill the parent with the given insets (all zero: exactly the parent's rect).
    void Stretch(float left = 0.f, float bottom = 0.f, float right = 0.f, float top = 0.f);
    // Fixed-size rect anchored at one point of the parent.
    void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint = {0.5f, 0.5f});

    // The rect in the parent's local space, relative to the parent's pivot.
    Rect LocalRect() const;      // relative to this object's own pivot
    Vec2 LocalPosition() const;  // this pivot in the parent's local space
    void SetLocalPosition(Vec2 p);
    Vec2 Size() const;  // resolved width and height, before scale
    // Sets the resolved size, keeping the anchors (a stretched axis keeps stretching with the parent).
    void SetSize(Vec2 size);

    // World (= screen) placement.
    Vec3 Position() const;  // the pivot in world space, with z
    void SetPosition(Vec3 worldPosition);
    Vec3 LossyScale() const;
    // The world rotation: the parents' rotations composed with this one.
    Quat Rotation() const;
    void SetRotation(Quat worldRotation);
    // Euler angles in degrees (each 0..360 out), local and world.
    Vec3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation = Quat::Euler(degrees); }
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    // The scaled rect on screen; a rotated rect gives the box around its corners.
    Rect WorldRect() const;
    // The scaled rect before its rotation, and the map that rotates it about the pivot: what a renderer
    // draws (DrawRect through DrawRotation is the rect on screen).
    Rect DrawRect() const;
    Affine2 DrawRotation() const;
    Vec2 WorldCenter() const { return WorldRect().Center(); }
    // This object's own plane in world space: the pivot and the two local unit axes, scaled and turned.
    struct Plane {
        Vec3 origin, ex, ey;
    };
    Plane WorldPlane() const;
    // A point of this rect's local space (relative to its pivot, before its scale) in world space.
    Vec2 TransformPoint(Vec2 local) const;
    // A world point in this rect's local space; the inverse of TransformPoint (a zero scale maps to 0).
    Vec2 InverseTransformPoint(Vec2 world) const;

    SceneObject& Owner() const { return owner_; }

private:
    // Every local field that feeds placement. The fields stay public for the code that animates them, so
    // a change is found by comparing against the inputs of the last resolve; a field added above must be
    // added here too.
    struct Inputs {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vec3 localScale;
        float z = 0.f;
        Quat localRotation;
        bool operator==(const Inputs&) const = default;
    };
    // The world placement, resolved from the inputs and the parent's resolved placement. `stamp` changes
    // on every recompute, so a child sees that its parent moved without comparing the parent's fields.
    struct Resolved {
        Inputs inputs;
        const RectTransform* parent = nullptr;
        std::uint64_t parentStamp = 0;
        std::uint64_t stamp = 0;          // 0: never resolved
        std::uint64_t checkedInPass = 0;  // the read-only pass in which the inputs were last checked
        Rect localRect;                   // relative to this pivot
        Vec2 localPosition;               // this pivot in the parent's local space
        Vec3 position;                    // the pivot in world space, with z
        Vec3 lossyScale;
        Quat rotation;  // the world rotation
        Rect drawRect;  // the scaled rect before the turn
        Rect worldRect;
    };
    Inputs CurrentInputs() const {
        return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, localScale, z, localRotation};
    }
    // Walks up the parent chain checking for changes; recomputes only this level and below where
    // something changed.
    const Resolved& Resolve() const;
    Rect ParentLocalRect() const;

    SceneObject& owner_;
    mutable Resolved resolved_;
};

// A stretch of code that reads placement and moves nothing (building the draw list, casting rays): while
// one is open, each transform checks for changes once instead of on every call up its parent chain.
class LayoutReadPass {
public:
    LayoutReadPass();
    ~LayoutReadPass();
    LayoutReadPass(const LayoutReadPass&) = delete;
    LayoutReadPass& operator=(const LayoutReadPass&) = delete;
};

}  // namespace engine
