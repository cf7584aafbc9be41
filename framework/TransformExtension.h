#pragma once
// Scene-graph helpers over scene objects and their rect transforms. The engine's transforms have no
// rotation, so the matching operations copy position and scale only.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace framework {

// The direct children of a node, read one at a time: the child count is read afresh at every step, so
// children added or removed while walking are seen.
class ChildRange {
public:
    class Iterator {
    public:
        Iterator(const engine::SceneObject* node, size_t index) : node_(node), index_(index) {}
        engine::SceneObject* operator*() const { return node_->Child(index_); }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        // Only the end sentinel is ever compared against: the walk stops when the index runs out.
        bool operator!=(const Iterator&) const { return index_ < node_->ChildCount(); }

    private:
        const engine::SceneObject* node_;
        size_t index_;
    };

    explicit ChildRange(const engine::SceneObject& node) : node_(&node) {}
    Iterator begin() const { return {node_, 0}; }
    Iterator end() const { return {node_, 0}; }

private:
    const engine::SceneObject* node_;
};

class TransformExtension {
public:
    TransformExtension() = delete;

    // Marks every direct child for destruction (removed at the end of the frame).
    static void DestroyChildren(engine::SceneObject& node);
    // The direct children, index 0 upward, re-reading the count at every step.
    static ChildRange GetChildren(const engine::SceneObject& node) { return ChildRange(node); }
    // The root and every descendant: a stack walk, so siblings come out in reverse index order.
    static std::vector<engine::SceneObject*> GetAllChildren(engine::SceneObject& root);

    // Copies the other node's local position (with depth) and local scale.
    static void MatchLocal(engine::SceneObject& node, const engine::SceneObject& other);
    // Copies the other node's world position; with `scale`, its lossy scale becomes the local scale.
    static void MatchWorld(engine::SceneObject& node, const engine::SceneObject& other, bool scale);
    // Builds a copy of the template under the node, renamed when `name` is given; returns the copy.
    static engine::SceneObject& AddChildFromTemplate(engine::SceneObject& node, const engine::Template& tmpl,
                                                     const char* name = nullptr);

    // Replace one world-position component.
    static void SetWorldX(engine::SceneObject& node, float value);
    static void SetWorldY(engine::SceneObject& node, float value);
    static void SetWorldZ(engine::SceneObject& node, float value);
    // Replace one local-position component (z is the local depth).
    static void SetLocalX(engine::SceneObject& node, float value);
    static void SetLocalY(engine::SceneObject& node, float value);
    static void SetLocalZ(engine::SceneObject& node, float value);
    // Replace one local-scale component.
    static void SetScaleX(engine::SceneObject& node, float value);
    static void SetScaleY(engine::SceneObject& node, float value);
    static void SetScaleZ(engine::SceneObject& node, float value);
    // Add to one local-position component.
    static void SetLocalXOffset(engine::SceneObject& node, float offset);
    static void SetLocalYOffset(engine::SceneObject& node, float offset);
    static void SetLocalZOffset(engine::SceneObject& node, float offset);
    // Add to one world-position component.
    static void SetWorldXOffset(engine::SceneObject& node, float offset);
    static void SetWorldYOffset(engine::SceneObject& node, float offset);
    static void SetWorldZOffset(engine::SceneObject& node, float offset);
    // Replace or add to the anchored position.
    static void SetAnchoredPosX(engine::SceneObject& node, float value);
    static void SetAnchoredPosY(engine::SceneObject& node, float value);
    static void SetAnchoredPosYOffset(engine::SceneObject& node, float offset);

    // "/Name" for a node without parent, else the parent's path + "/" + name.
    static std::string GetPath(const engine::SceneObject& node);
};

}  // namespace framework
