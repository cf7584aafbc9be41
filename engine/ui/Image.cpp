/*
 * Turns an image's state into one quad command for the draw list, and can resize the rect to the
 * sprite.
 */
#include "engine/ui/Image.h"

#include "engine/scene/SceneObject.h"

namespace engine {

void Image::SetNativeSize() {
    if (sprite == nullptr) return;
    RectTransform& t = Transform();
    t.anchorMax = t.anchorMin;
    t.sizeDelta = sprite->nativeSize;
}

void Image::AppendDraw(DrawList& list, float alpha) const {
    DrawCommand& cmd = list.Add();
    cmd.kind = DrawKind::Quad;
    cmd.source = &Object();
    cmd.color = DrawColor(alpha);
    cmd.rect = Transform().DrawRect();
    cmd.transform = Transform().DrawRotation();
    cmd.sprite = sprite;
    cmd.preserveAspect = preserveAspect;
    if (type == ImageType::Filled && fillMethod != FillMethod::None) {
        cmd.fill = fillMethod;
        cmd.fillAmount = Clamp01(fillAmount);
        // A radial fill is reversed by its direction, the others by their origin. Comparing with
        // kOriginRight also covers vertical fills, since kOriginTop is 1 too.
        cmd.fillFromEnd = fillMethod == FillMethod::Radial360 ? !fillClockwise : fillOrigin == kOriginRight;
    }
}

}  // namespace engine
