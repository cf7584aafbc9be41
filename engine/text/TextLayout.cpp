/*
 * Breaks a caption into lines by measured width and shrinks it until the block fits its box.
 * LayOutText calls Break once per candidate size. Each call overwrites the whole TextLayout, so
 * the result left in `out` is the last size tried, whether it fitted or not.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/text/FontMetrics.h"

namespace engine {
namespace {

// Rounding of the sums: a line that is exactly its box's width fits.
constexpr float kFitSlack = 0.01f;

// Greedy breaking at `size`: every line as long as it can be.
void Break(std::string_view text, float size, float width, bool bold, const FontMetrics& metrics,
           TextLayout& out) {
    out.lines.clear();
    out.lineCount = 0;
    out.size = size;
    out.extent = {};
    // A space is measured alone and added between words, so a line's width is the sum of
    // separately measured pieces.
    const float space = metrics.Width(" ", size, bold);
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        float lineWidth = 0.f;
        bool lineEmpty = true;
        size_t at = 0;
        while (at <= paragraph.size()) {
            const size_t wordEnd = std::min(paragraph.find(' ', at), paragraph.size());
            const std::string_view word = paragraph.substr(at, wordEnd - at);
            const float wordWidth = metrics.Width(word, size, bold);
            // With width 100, a line of 60, a space of 5 and a word of 40 make 105, so the word
            // starts a new line and the space is dropped. An empty line skips the test, or an
            // overwide word would never be placed.
            if (!lineEmpty && lineWidth + space + wordWidth > width + kFitSlack) {
                out.extent.x = std::max(out.extent.x, lineWidth);
                out.lines += '\n';
                ++out.lineCount;
                lineWidth = 0.f;
                lineEmpty = true;
            }
            if (!lineEmpty) {
                out.lines += ' ';
                lineWidth += space;
            }
            out.lines += word;
            lineWidth += wordWidth;
            lineEmpty = false;
            // After the last word this passes the paragraph's end and stops the loop. A trailing
            // space leaves `at` equal to the size, giving one more empty word that keeps the
            // space.
            at = wordEnd + 1;
        }
        out.extent.x = std::max(out.extent.x, lineWidth);
        ++out.lineCount;
        if (end >= text.size()) break;
        out.lines += '\n';
        start = end + 1;
    }
    out.extent.y = size + static_cast<float>(out.lineCount - 1) * metrics.LineSkip(size, bold);
}

}  // namespace

void LayOutText(std::string_view text, float size, float floor, Vec2 box, bool bold,
                const FontMetrics& metrics, TextLayout& out) {
    // A floor above the size would otherwise enlarge the text.
    floor = std::min(floor, size);
    for (int step = 0;; ++step) {
        const float tried = std::max(floor, size * (1.f - kTextShrinkStep * static_cast<float>(step)));
        Break(text, tried, box.x, bold, metrics, out);
        out.fits = out.extent.x <= box.x + kFitSlack && out.extent.y <= box.y + kFitSlack;
        if (out.fits || tried <= floor) return;
    }
}

}  // namespace engine
