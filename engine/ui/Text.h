#pragma once
// A text widget: a string drawn inside its rect with a size, weight, alignment and colour.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 32.f;
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    TextVAlign verticalAlignment = TextVAlign::Middle;

    // The string shown.
    const std::string& GetText() const { return text; }
    // Replaces the string shown.
    void SetText(std::string value) { text = std::move(value); }

    // One text command in the world rect, its size scaled with the rect; empty text draws nothing.
    void AppendDraw(DrawList& list, float alpha) const override;
};

}  // namespace engine
