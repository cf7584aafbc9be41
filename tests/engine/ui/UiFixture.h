#pragma once
// Small builders for UI tests: screen-covering canvases and boxes placed in canvas coordinates.
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

namespace engine::test {

inline SceneObject& MakeCanvas(std::string name, int sortingOrder = 0) {
    SceneObject& root = SceneObject::Create(std::move(name));
    root.AddComponent<Canvas>().sortingOrder = sortingOrder;
    root.AddComponent<GraphicRaycaster>();
    return root;
}

// A box whose rect is `r` in its parent's space measured from the parent's lower-left corner.
inline SceneObject& MakeBox(SceneObject& parent, std::string name, Rect r) {
    SceneObject& box = SceneObject::Create(std::move(name), &parent);
    box.Transform().Place({0.f, 0.f}, {r.x, r.y}, {r.width, r.height}, {0.f, 0.f});
    box.AddComponent<Image>();
    return box;
}

}  // namespace engine::test
