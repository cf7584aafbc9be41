/*
 * Sizes an image to its sprite and describes it to the draw list as one quad.
 */
#include "engine/ui/Image.h"

#include "engine/scene/SceneObject.h"

namespace engine {

void Image::SetNativeSize() {
    if (sprite == nullptr) return;
    RectTransform& t = Transform();
    // Anchors that coincide add no span of their own, so sizeDelta becomes the full size.
    t.anchorMax = t.anchorMin;
    t.sizeDelta = sprite->nativeSize;
}

void Image::AppendDraw(DrawList& list, float alpha) const {
    DrawCommand& command = list.Add();
    command.kind = DrawKind::Quad;
    command.source = &Object();
    command.color = DrawColor(alpha);
    command.rect = Transform().DrawRect();
    command.transform = Transform().DrawRotation();
    command.sprite = sprite;
    command.preserveAspect = preserveAspect;
    // Other images leave the fill fields as Add() returned them.
    if (type == ImageType::Filled && fillMethod != FillMethod::None) {
        command.fill = fillMethod;
        command.fillAmount = Clamp01(fillAmount);
        // A radial fill takes its direction from fillClockwise and ignores fillOrigin.
        command.fillFromEnd =
            fillMethod == FillMethod::Radial360 ? !fillClockwise : fillOrigin == kOriginRight;
    }
}

}  // namespace engine
