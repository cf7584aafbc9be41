#pragma once
// A caption broken into lines that fit its box and, when they still do not, drawn smaller down to a floor.
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class FontMetrics;

// Sizes below a caption's own size that a caption may shrink to, in steps of this fraction.
constexpr float kTextShrinkStep = 0.05f;
// The smallest a caption shrinks to, as a fraction of its size.
constexpr float kTextShrinkFloor = 0.6f;

struct TextLayout {
    std::string lines;  // the text with a '\n' at every break; drawn as it stands
    int lineCount = 0;
    float size = 0.f;  // the font size the lines are measured at
    Vec2 extent;       // the widest line and the block's height (each line its em, lines a line skip apart)
    bool fits = true;  // the block is inside the box
};

// Breaks `text` at spaces (and keeps its own line breaks) into lines no wider than `box.x`, at `size`; when
// they do not fit the box, tries smaller sizes down to `floor`, keeping the first that fits (or the floor).
// A word wider than the box stands on its own line. `out.lines` keeps its storage from call to call.
void LayOutText(std::string_view text, float size, float floor, Vec2 box, bool bold,
                const FontMetrics& metrics, TextLayout& out);

}  // namespace engine
