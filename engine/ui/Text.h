#pragma once
// A text widget: a string drawn inside its rect with a size, weight, alignment and colour. The string is
// wrapped at spaces to the rect's width and, when the lines still do not fit, drawn smaller down to a floor;
// the layout is measured when the text, its size, its rect or the text size factor changes, not per frame.
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 32.f;
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    TextVAlign verticalAlignment = TextVAlign::Middle;
    // False for a glyph drawn as a picture (a card's mark): it keeps its size when text is drawn larger.
    bool followsTextSize = true;

    // The string shown.
    const std::string& GetText() const { return text; }
    // Replaces the string shown.
    void SetText(std::string value) { text = std::move(value); }

    // The lines drawn and the size they are drawn at, in the rect's own units (before its scale). The size
    // is the font size times the text size factor; a text that needs to shrink stays, with larger text, at
    // least the factor times what it shrinks to at the plain size.
    const TextLayout& Layout() const;
    // Where the laid-out lines stand in world units: the block placed in the world rect by the alignment.
    Rect LaidOutRect() const;

    // One text command in the world rect, its size scaled with the rect; empty text draws nothing.
    void AppendDraw(DrawList& list, float alpha) const override;

private:
    struct LayoutKey {
        float fontSize = -1.f;
        bool bold = false, followsTextSize = true;
        Vec2 box;
        unsigned generation = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    mutable TextLayout layout_;
    mutable LayoutKey laidOutFor_;
    mutable std::string laidOutText_;
};

}  // namespace engine
