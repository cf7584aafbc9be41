/*
 * On waking on a notched phone, lowers the top edge of a node whose right anchor is exactly 1; an
 * offset of 0 becomes -44.
 */
#include "ui/UIRectLayout.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "framework/DeviceUtil.h"

void UIRectLayout::Awake() {
    if (!framework::DeviceUtil::IsIphoneXDevice()) return;
    engine::RectTransform& rect = Transform();
    if (rect.anchorMax.x != 1.f) return;
    engine::Vec2 offsetMax = rect.OffsetMax();
    offsetMax.y -= kNotchHeight;
    rect.SetOffsetMax(offsetMax);
}
