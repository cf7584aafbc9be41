/*
 * Walks, copies and edits scene nodes through their transforms, keeping no state between calls.
 * The single-axis position setters and offsets funnel into two local helpers, one for world and
 * one for local coordinates, which read the position, change one number and write it back. Scale
 * and anchored position are plain fields and are written directly.
 */
#include "framework/TransformExtension.h"

#include "engine/runtime/Runtime.h"

namespace framework {

// Counting upward works because destruction is deferred: were children detached at once, the later
// ones would shift down and every second one would be passed over.
void TransformExtension::DestroyChildren(engine::SceneObject& node) {
    for (size_t i = 0; i < node.ChildCount(); ++i) engine::Destroy(node.Child(i));
}

// A node is listed before its children are pushed, so a parent comes ahead of its descendants. For
// a root with children A and B, where A has child C, the result is root, B, A, C.
std::vector<engine::SceneObject*> TransformExtension::GetAllChildren(engine::SceneObject& root) {
    std::vector<engine::SceneObject*> result;
    std::vector<engine::SceneObject*> stack{&root};
    while (!stack.empty()) {
        engine::SceneObject* node = stack.back();
        stack.pop_back();
        result.push_back(node);
        for (size_t i = 0; i < node->ChildCount(); ++i) stack.push_back(node->Child(i));
    }
    return result;
}

// Rotation is copied too. The local position is two-dimensional here, so the depth z has to be
// copied as a field of its own.
void TransformExtension::MatchLocal(engine::SceneObject& node, const engine::SceneObject& other) {
    engine::RectTransform& target = node.Transform();
    const engine::RectTransform& source = other.Transform();
    target.SetLocalPosition(source.LocalPosition());
    target.z = source.z;
    target.localRotation = source.localRotation;
    target.localScale = source.localScale;
}

void TransformExtension::MatchWorld(engine::SceneObject& node, const engine::SceneObject& other, bool scale) {
    node.Transform().SetRotation(other.Transform().Rotation());
    node.Transform().SetPosition(other.Transform().Position());
    // Without `scale` the node keeps the local scale it had.
    if (scale) node.Transform().localScale = other.Transform().LossyScale();
}

engine::SceneObject& TransformExtension::AddChildFromTemplate(engine::SceneObject& node,
                                                              const engine::Template& tmpl,
                                                              const char* name) {
    // Needs a current runtime. The new name is set once Instantiate has returned; with a null name
    // the copy keeps the one it was given there.
    engine::SceneObject& copy = engine::Runtime::Current().Scenes().Instantiate(tmpl, &node);
    if (name != nullptr) copy.SetName(name);
    return copy;
}

namespace {
// Axis 0 is x, 1 is y and any other value is z. `coordinate` refers into a local copy, so the node
// changes only at SetPosition. From (1, 2, 3), axis 1 with value 5 gives y = 7 when adding and y =
// 5 when replacing.
void SetWorld(engine::SceneObject& node, int axis, float value, bool add) {
    engine::Vec3 position = node.Transform().Position();
    float& coordinate = axis == 0 ? position.x : axis == 1 ? position.y : position.z;
    coordinate = add ? coordinate + value : value;
    node.Transform().SetPosition(position);
}
void SetLocal(engine::SceneObject& node, int axis, float value, bool add) {
    engine::RectTransform& transform = node.Transform();
    // Depth is not part of LocalPosition, so it is written straight to its field and the
    // two-dimensional path below is left out.
    if (axis == 2) {
        transform.z = add ? transform.z + value : value;
        return;
    }
    engine::Vec2 position = transform.LocalPosition();
    float& coordinate = axis == 0 ? position.x : position.y;
    coordinate = add ? coordinate + value : value;
    transform.SetLocalPosition(position);
}
}  // namespace

void TransformExtension::SetWorldX(engine::SceneObject& node, float value) {
    SetWorld(node, 0, value, false);
}
void TransformExtension::SetWorldY(engine::SceneObject& node, float value) {
    SetWorld(node, 1, value, false);
}
void TransformExtension::SetWorldZ(engine::SceneObject& node, float value) {
    SetWorld(node, 2, value, false);
}
void TransformExtension::SetLocalX(engine::SceneObject& node, float value) {
    SetLocal(node, 0, value, false);
}
void TransformExtension::SetLocalY(engine::SceneObject& node, float value) {
    SetLocal(node, 1, value, false);
}
void TransformExtension::SetLocalZ(engine::SceneObject& node, float value) {
    SetLocal(node, 2, value, false);
}
void TransformExtension::SetScaleX(engine::SceneObject& node, float value) {
    node.Transform().localScale.x = value;
}
void TransformExtension::SetScaleY(engine::SceneObject& node, float value) {
    node.Transform().localScale.y = value;
}
void TransformExtension::SetScaleZ(engine::SceneObject& node, float value) {
    node.Transform().localScale.z = value;
}
// The offset forms differ from the setters above just in the last argument: true adds to the
// present coordinate, so repeated calls accumulate.
void TransformExtension::SetLocalXOffset(engine::SceneObject& node, float offset) {
    SetLocal(node, 0, offset, true);
}
void TransformExtension::SetLocalYOffset(engine::SceneObject& node, float offset) {
    SetLocal(node, 1, offset, true);
}
void TransformExtension::SetLocalZOffset(engine::SceneObject& node, float offset) {
    SetLocal(node, 2, offset, true);
}
void TransformExtension::SetWorldXOffset(engine::SceneObject& node, float offset) {
    SetWorld(node, 0, offset, true);
}
void TransformExtension::SetWorldYOffset(engine::SceneObject& node, float offset) {
    SetWorld(node, 1, offset, true);
}
void TransformExtension::SetWorldZOffset(engine::SceneObject& node, float offset) {
    SetWorld(node, 2, offset, true);
}

void TransformExtension::SetAnchoredPosX(engine::SceneObject& node, float value) {
    node.Transform().anchoredPosition.x = value;
}
void TransformExtension::SetAnchoredPosY(engine::SceneObject& node, float value) {
    node.Transform().anchoredPosition.y = value;
}
void TransformExtension::SetAnchoredPosYOffset(engine::SceneObject& node, float offset) {
    node.Transform().anchoredPosition.y += offset;
}

// Recurses up to the root and appends names on the way back, giving for example
// "/Root/Panel/Icon". Siblings of the same name share one path, so it does not identify a node
// uniquely.
std::string TransformExtension::GetPath(const engine::SceneObject& node) {
    if (node.Parent() == nullptr) return "/" + node.Name();
    return GetPath(*node.Parent()) + "/" + node.Name();
}

}  // namespace framework
