#pragma once
// How wide a run of text is and how far apart its lines are, in the font's own measures: what text layout
// asks so that a caption is broken and sized once, by the numbers the drawing backends draw with.
#include <string_view>

namespace engine {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // The advance of a UTF-8 run at `size` (the em), in the units of `size`.
    virtual float Width(std::string_view utf8, float size, bool bold) const = 0;
    // From one baseline to the next, at `size`.
    virtual float LineSkip(float size, bool bold) const = 0;
};

// The metrics text is laid out with: the ones set by UseFontMetrics, or the game's own fonts read from
// their files on first use (an unreadable font is one error line naming it; a rough estimate stands in).
const FontMetrics& CurrentFontMetrics();
// Lays out text with `metrics` from now on (borrowed; null: back to the game's fonts). Texts lay
// themselves out again at their next draw.
void UseFontMetrics(const FontMetrics* metrics);
// Changes whenever the metrics or the text size factor change, so that a laid-out text knows it is stale.
unsigned TextLayoutGeneration();
// The factor of the larger-text setting.
constexpr float kLargerTextFactor = 1.3f;
// Every caption's size is multiplied by this (kLargerTextFactor with larger text); 1 by default.
float TextSizeFactor();
void SetTextSizeFactor(float factor);

}  // namespace engine
