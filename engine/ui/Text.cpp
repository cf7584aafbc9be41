/*
 * Lays out a widget's string on demand and turns it into a draw command. Layout caches its result
 * in mutable members, and both LaidOutRect and AppendDraw start from it, so the measured block and
 * the drawn lines agree. Layout works in unscaled units; the other two apply the world scale.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/text/FontMetrics.h"

namespace engine {

const TextLayout& Text::Layout() const {
    const LayoutKey key{fontSize, bold, followsTextSize, Transform().Size(), TextLayoutGeneration()};
    // The string is compared apart from the key, so it is copied only when a new layout is made.
    if (key == laidOutFor_ && laidOutText_ == text) return layout_;
    laidOutFor_ = key;
    laidOutText_ = text;
    const FontMetrics& metrics = CurrentFontMetrics();
    const Vec2 box{std::max(key.box.x, 0.f), std::max(key.box.y, 0.f)};
    LayOutText(text, fontSize, fontSize * kTextShrinkFloor, box, bold, metrics, layout_);
    const float factor = followsTextSize ? TextSizeFactor() : 1.f;
    // The first pass's size sets the second's floor: size 40 shrunk to 30 with factor 1.5 starts
    // at 60 and stops at 45.
    if (factor != 1.f) {
        const float plain = layout_.size;
        LayOutText(text, fontSize * factor, plain * factor, box, bold, metrics, layout_);
    }
    if (text.empty()) {
        layout_.lineCount = 0;
        layout_.extent = {};
        layout_.fits = true;
    }
    return layout_;
}

Rect Text::LaidOutRect() const {
    const TextLayout& laid = Layout();
    const Rect area = Transform().DrawRect();
    const Vec3 scale = Transform().LossyScale();
    const float w = laid.extent.x * std::abs(scale.x), h = laid.extent.y * std::abs(scale.y);
    float x = area.x, y = area.y;
    // In a 200 wide area, a 120 wide block moves 40 when centred and 80 when right-aligned; a
    // wider block gives a negative shift and overhangs.
    if (alignment == TextAlign::Center) x += (area.width - w) * 0.5f;
    if (alignment == TextAlign::Right) x += area.width - w;
    if (verticalAlignment == TextVAlign::Middle) y += (area.height - h) * 0.5f;
    if (verticalAlignment == TextVAlign::Top) y += area.height - h;
    return {x, y, w, h};
}

void Text::AppendDraw(DrawList& list, float alpha) const {
    if (text.empty()) return;
    const TextLayout& laid = Layout();
    DrawCommand& command = list.Add();
    command.kind = DrawKind::Text;
    command.source = &Object();
    command.color = DrawColor(alpha);
    command.rect = Transform().DrawRect();
    command.transform = Transform().DrawRotation();
    command.text = laid.lines;
    // Scaled text (a pulsing label) grows with its rect; its lines stay as laid out at its own size.
    command.fontSize = laid.size * std::abs(Transform().LossyScale().y);
    command.bold = bold;
    command.align = alignment;
    command.valign = verticalAlignment;
}

}  // namespace engine
