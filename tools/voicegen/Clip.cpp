/*
 * Unpacks a WAV file held in memory into samples, cuts the quiet ends off a clip and lowers its
 * sample rate. The steps share no state: each takes its input by const reference, and the last two
 * return a new Clip. Speak.cpp runs them in the order decode, trim, resample, so the costly filter
 * works only on samples that are kept.
 */
#include "Clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace voicegen {
namespace {

// WAV numbers are little-endian: the bytes 44 AC 00 00 give 44100. There is no bounds check, so
// the caller must know that four bytes exist at this place. Each byte is widened before the shift,
// which keeps the top one out of a signed int's sign bit.
std::uint32_t U32(const std::vector<std::uint8_t>& b, size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t U16(const std::vector<std::uint8_t>& b, size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

bool DecodeWav(const std::vector<std::uint8_t>& bytes, Clip& out, std::string& error) {
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    // The chunks start after the 12-byte RIFF header, each with a 4-byte id and a 4-byte size. The
    // loop condition also keeps the subtraction below from wrapping.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.begin() + static_cast<long>(at),
                             bytes.begin() + static_cast<long>(at) + 4);
        const size_t size = U32(bytes, at + 4);
        const size_t body = at + 8;
        if (size > bytes.size() - body) {
            // The synthesiser writes the data size last; a stream it could not seek keeps a wrong one.
            if (id != "data") break;
        }
        if (id == "fmt " && size >= 16) {
            // Offsets 0, 2 and 14 of the format chunk hold the encoding (1 is PCM), the channel
            // count and the bits per sample.
            if (U16(bytes, body) != 1 || U16(bytes, body + 2) != 1 || U16(bytes, body + 14) != 16) {
                error = "not 16-bit mono PCM";
                return false;
            }
            out.sampleRate = static_cast<int>(U32(bytes, body + 4));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) break;
            // A data size beyond the end of the file is cut to the bytes really there. The loop
            // below drops an odd last byte.
            const size_t end = body + std::min(size, bytes.size() - body);
            out.samples.clear();
            for (size_t i = body; i + 1 < end; i += 2)
                out.samples.push_back(static_cast<std::int16_t>(U16(bytes, i)));
            return true;
        }
        // Chunks are padded to an even length: a body of 5 bytes is followed by one pad byte.
        at = body + size + (size & 1);
    }
    error = haveFormat ? "no data chunk" : "no fmt chunk before the data";
    return false;
}

Clip TrimSilence(const Clip& clip, std::int16_t threshold, float padSeconds) {
    // Widened to int because the magnitude of -32768 does not fit in 16 bits.
    const auto loud = [threshold](std::int16_t s) { return std::abs(static_cast<int>(s)) >= threshold; };
    const auto first = std::find_if(clip.samples.begin(), clip.samples.end(), loud);
    const size_t pad = static_cast<size_t>(padSeconds * static_cast<float>(clip.sampleRate));
    Clip out{{}, clip.sampleRate};
    if (first == clip.samples.end()) {
        out.samples.assign(std::min(pad, clip.samples.size()), 0);
        return out;
    }
    // The base of the reverse iterator lies one past the last loud sample, so the end is
    // exclusive. A loud sample is known to exist here.
    const auto last = std::find_if(clip.samples.rbegin(), clip.samples.rend(), loud).base();
    const size_t begin = static_cast<size_t>(first - clip.samples.begin());
    const size_t end = static_cast<size_t>(last - clip.samples.begin());
    // The comparison comes before the subtraction because unsigned values would wrap below zero.
    out.samples.assign(clip.samples.begin() + static_cast<long>(begin > pad ? begin - pad : 0),
                       clip.samples.begin() + static_cast<long>(std::min(end + pad, clip.samples.size())));
    return out;
}

Clip Resample(const Clip& clip, int rate) {
    // Past this line both rates are positive, so the divisions below are sound.
    if (rate <= 0 || rate >= clip.sampleRate || clip.samples.empty()) return clip;
    // A 63-tap Blackman-windowed sinc with its cut-off a little under the new Nyquist frequency.
    constexpr int kHalf = 31;
    // Going from 22050 to 11025 gives 0.225, under the new Nyquist limit of 0.25.
    const double cutoff = 0.45 * rate / clip.sampleRate;  // in cycles per input sample
    std::vector<double> taps(2 * kHalf + 1);
    double sum = 0.0;
    for (int k = -kHalf; k <= kHalf; ++k) {
        const double x = 2.0 * cutoff * k;
        const double sinc = k == 0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
        // The window is 1 at the centre tap and falls to 0 at both ends.
        const double w = 0.42 + 0.5 * std::cos(std::numbers::pi * k / kHalf) +
                         0.08 * std::cos(2.0 * std::numbers::pi * k / kHalf);
        taps[static_cast<size_t>(k + kHalf)] = sinc * w;
        sum += sinc * w;
    }
    const long n = static_cast<long>(clip.samples.size());
    std::vector<double> filtered(clip.samples.size());
    for (long i = 0; i < n; ++i) {
        double acc = 0.0;
        for (int k = -kHalf; k <= kHalf; ++k) {
            const long j = i + k;
            if (j >= 0 && j < n)
                acc += taps[static_cast<size_t>(k + kHalf)] * clip.samples[static_cast<size_t>(j)];
        }
        // Dividing by the sum of the taps keeps the level of a steady signal. Neighbours beyond
        // the clip count as silence.
        filtered[static_cast<size_t>(i)] = acc / sum;
    }
    Clip out{{}, rate};
    const double step = static_cast<double>(clip.sampleRate) / rate;
    // Reads at fractional places, mixing the two nearest samples: at t = 2.25 it takes three
    // quarters of sample 2 and one quarter of sample 3.
    for (double t = 0.0; t <= static_cast<double>(n - 1); t += step) {
        const size_t i = static_cast<size_t>(t);
        const double f = t - static_cast<double>(i);
        const double next = i + 1 < filtered.size() ? filtered[i + 1] : filtered[i];
        const double v = std::round(filtered[i] * (1.0 - f) + next * f);
        // The filter can overshoot the 16-bit range, so the value is clamped before the cast.
        out.samples.push_back(static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0)));
    }
    return out;
}

}  // namespace voicegen
