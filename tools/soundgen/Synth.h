#pragma once
// Turns a recipe into samples.
#include <cstdint>
#include <vector>

#include "Recipe.h"

namespace soundgen {

constexpr int kSampleRate = 44100;

// The mixed sound as floats in [-1, 1]; the same recipe always gives the same samples.
std::vector<float> Render(const Recipe& recipe, int sampleRate = kSampleRate);

// Float samples to 16-bit PCM, clamped.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples);

// The envelope gain of a segment at time t (seconds since its start): a smooth rise over the
// attack, the peak, and a fall over the decay that reaches zero with the segment's end.
double Envelope(const Segment& segment, double t);

}  // namespace soundgen
