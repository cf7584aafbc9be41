#pragma once
// Font metrics read straight from TrueType files (the horizontal metrics, the character map and the line
// gap), without a rasteriser: enough to measure a caption exactly as wide as its unhinted glyphs advance.
// Kerning is left out, which errs on the wide side.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/FontMetrics.h"

namespace engine {

// One face's measures, in ems.
class TrueTypeFace {
public:
    // Reads `path`; false with `error` naming the file and the fault.
    bool Load(const std::string& path, std::string& error);
    // The advance of one character (the face's missing-glyph advance for one it lacks).
    float Advance(char32_t character) const;
    float LineSkip() const { return lineSkip_; }
    bool Loaded() const { return !advances_.empty(); }

private:
    uint16_t GlyphOf(char32_t character) const;
    float Lookup(char32_t character) const;  // through the character map

    float unitsPerEm_ = 2048.f;
    float lineSkip_ = 1.2f;
    std::vector<uint16_t> advances_;  // by glyph, font units
    // The BMP character map (format 4): segment ends, starts, deltas, range offsets and the glyph ids.
    std::vector<uint16_t> ends_, starts_, rangeOffsets_, glyphIds_;
    std::vector<int16_t> deltas_;
    std::array<float, 128> ascii_{};  // advances of the common case, looked up once
};

// A regular and a bold face.
class TrueTypeMetrics final : public FontMetrics {
public:
    bool Load(const std::string& regularPath, const std::string& boldPath, std::string& error);
    float Width(std::string_view utf8, float size, bool bold) const override;
    float LineSkip(float size, bool bold) const override;

private:
    TrueTypeFace faces_[2];
};

// The advance of a run by a rough rule (0.6 em a character): when no font can be read.
class EstimatedMetrics final : public FontMetrics {
public:
    float Width(std::string_view utf8, float size, bool bold) const override;
    float LineSkip(float size, bool) const override { return 1.17f * size; }
};

// The next character of `text` from `at`, moving `at` past it; a malformed byte reads as U+FFFD.
char32_t NextCharacter(std::string_view text, size_t& at);

}  // namespace engine
