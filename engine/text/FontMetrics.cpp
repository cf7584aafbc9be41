/*
 * Keeps the metrics in use and the text size factor in one static state and counts their changes.
 * CurrentFontMetrics prefers what UseFontMetrics set and otherwise reads the two font files on
 * first need. Setting metrics, or a factor that differs, raises the generation that tells a
 * laid-out text it is stale.
 */
#include "engine/text/FontMetrics.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/text/TrueTypeMetrics.h"

namespace engine {
namespace {

// The faces the backends draw captions with.
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct TextState {
    const FontMetrics* chosen = nullptr;
    unsigned generation = 1;
    float factor = 1.f;
};

TextState& State() {
    static TextState state;
    return state;
}

const FontMetrics& GameFonts() {
    // The lambda runs on the first call alone, so a failed load is not tried again; its objects
    // are static because the pointer kept here must outlive it.
    static const FontMetrics* const fonts = [] {
        static TrueTypeMetrics read;
        std::string error;
        if (read.Load(kRegularFont, kBoldFont, error)) return static_cast<const FontMetrics*>(&read);
        Log::Error("text: cannot measure captions with the game's font: " + error + "; estimating instead");
        static EstimatedMetrics estimate;
        return static_cast<const FontMetrics*>(&estimate);
    }();
    return *fonts;
}

}  // namespace

const FontMetrics& CurrentFontMetrics() {
    const TextState& state = State();
    return state.chosen != nullptr ? *state.chosen : GameFonts();
}

void UseFontMetrics(const FontMetrics* metrics) {
    State().chosen = metrics;
    ++State().generation;
}

unsigned TextLayoutGeneration() {
    return State().generation;
}

float TextSizeFactor() {
    return State().factor;
}

void SetTextSizeFactor(float factor) {
    if (factor == State().factor) return;
    State().factor = factor;
    ++State().generation;
}

}  // namespace engine
