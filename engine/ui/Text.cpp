#include "engine/ui/Text.h"

#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {

void Text::AppendDraw(DrawList& list, float alpha) const {
    if (text.empty()) return;
    DrawCommand& command = list.Add();
    command.kind = DrawKind::Text;
    command.source = &Object();
    command.color = DrawColor(alpha);
    command.rect = Transform().DrawRect();
    command.transform = Transform().DrawRotation();
    command.text = text;
    // Scaled text (a pulsing label) grows with its rect.
    command.fontSize = fontSize * std::abs(Transform().LossyScale().y);
    command.bold = bold;
    command.align = alignment;
    command.valign = verticalAlignment;
}

}  // namespace engine
