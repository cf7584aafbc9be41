#pragma once
// A spoken clip as the synthesiser wrote it (16-bit mono PCM WAV), and what makes it small for the game:
// its leading and trailing silence cut and its rate lowered.
#include <cstdint>
#include <string>
#include <vector>

namespace voicegen {

struct Clip {
    std::vector<std::int16_t> samples;
    int sampleRate = 0;
};

// Reads the bytes of a 16-bit mono PCM WAV file; false with the fault in `error`.
bool DecodeWav(const std::vector<std::uint8_t>& bytes, Clip& out, std::string& error);
// Cuts what is quieter than `threshold` at both ends, keeping `padSeconds` of it on each side so that
// the first and last sounds are not clipped. A silent clip keeps one padding's worth.
Clip TrimSilence(const Clip& clip, std::int16_t threshold = 200, float padSeconds = 0.03f);
// The clip at `rate` (lower than its own): low-passed below the new Nyquist frequency with a windowed
// sinc, then read at the new sample times. A rate at or above the clip's own leaves it as it is.
Clip Resample(const Clip& clip, int rate);

}  // namespace voicegen
