/*
 * Turns a text widget's state into one text command, with the enclosing groups' alpha handed in by
 * the caller.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {

void Text::AppendDraw(DrawList& list, float alpha) const {
    // Returning before list.Add() keeps an empty string from leaving a blank command in the list.
    if (text.empty()) return;
    DrawCommand& cmd = list.Add();
    cmd.kind = DrawKind::Text;
    cmd.source = &Object();
    cmd.color = DrawColor(alpha);
    cmd.rect = Transform().DrawRect();
    cmd.transform = Transform().DrawRotation();
    cmd.text = text;
    // Scaled text (a pulsing label) grows with its rect.
    cmd.fontSize = fontSize * std::abs(Transform().LossyScale().y);
    cmd.bold = bold;
    cmd.align = alignment;
    cmd.valign = verticalAlignment;
}

}  // namespace engine
