#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

// Mixes whose peaks add up past this are scaled down to it, so nothing clips.
constexpr double kHeadroom = 0.9;
// A guard fade at both ends of the file, whatever the recipe does.
constexpr double kEdgeFade = 0.002;

// Small deterministic generator, seeded from the sound's name, so builds are reproducible.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed == 0 ? 0x9E3779B97F4A7C15ull : seed) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<double>(state_ >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    }

private:
    std::uint64_t state_;
};

std::uint64_t HashName(const std::string& name, std::size_t segmentIndex) {
    std::uint64_t hash = 1469598103934665603ull;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    hash ^= segmentIndex + 1;
    hash *= 1099511628211ull;
    return hash;
}

// Band-limited correction at a waveform step, so square waves do not alias into a buzz.
double PolyBlep(double phase, double step) {
    if (phase < step) {
        const double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        const double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

void RenderSegment(const Segment& segment, std::size_t index, const std::string& name, int sampleRate,
                   std::vector<double>& mix) {
    const auto first = static_cast<std::size_t>(std::llround(segment.at * sampleRate));
    const auto count = static_cast<std::size_t>(std::llround(segment.length * sampleRate));
    const double dt = 1.0 / sampleRate;
    const double ratio = segment.toHz / segment.fromHz;
    Noise noise(HashName(name, index));
    double phase = 0.0;
    // State-variable band-pass for noise; the pitch is its centre.
    double low = 0.0;
    double band = 0.0;
    constexpr double kDamping = 1.2;

    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double elapsed = static_cast<double>(i) * dt;
        const double progress = segment.length > 0.0 ? elapsed / segment.length : 0.0;
        // An exponential glide sounds like an even slide in pitch.
        const double hz = segment.fromHz * std::pow(ratio, progress);
        const double step = std::min(hz * dt, 0.5);
        double value = 0.0;
        switch (segment.wave) {
            case Waveform::Sine:
                value = std::sin(2.0 * std::numbers::pi * phase);
                break;
            case Waveform::Square: {
                value = phase < 0.5 ? 1.0 : -1.0;
                value += PolyBlep(phase, step);
                value -= PolyBlep(std::fmod(phase + 0.5, 1.0), step);
                value *= 0.6;  // a square is louder than a sine of the same peak
                break;
            }
            case Waveform::Triangle:
                value = 1.0 - 4.0 * std::abs(phase - 0.5);
                break;
            case Waveform::Noise: {
                const double tuning =
                    std::min(2.0 * std::sin(std::numbers::pi * std::min(hz, sampleRate / 6.0) * dt), 1.0);
                const double input = noise.Next();
                low += tuning * band;
                const double high = input - low - kDamping * band;
                band += tuning * high;
                value = band * 1.5;
                break;
            }
        }
        phase += step;
        if (phase >= 1.0) phase -= 1.0;
        mix[first + i] += value * segment.volume * Envelope(segment, elapsed);
    }
}

}  // namespace

double Envelope(const Segment& segment, double t) {
    if (t <= 0.0 || t >= segment.length) return 0.0;
    if (t < segment.attack) {
        const double s = std::sin(0.5 * std::numbers::pi * t / segment.attack);
        return s * s;
    }
    const double decayStart = segment.length - segment.decay;
    if (t > decayStart && segment.decay > 0.0) {
        const double u = (segment.length - t) / segment.decay;  // 1 -> 0 over the decay
        return u * u;  // falls fast at first like a struck note, and lands softly on zero
    }
    return 1.0;
}

std::vector<float> Render(const Recipe& recipe, int sampleRate) {
    const auto total = static_cast<std::size_t>(std::llround(recipe.duration * sampleRate));
    std::vector<double> mix(total, 0.0);
    for (std::size_t i = 0; i < recipe.segments.size(); ++i) {
        RenderSegment(recipe.segments[i], i, recipe.name, sampleRate, mix);
    }

    double peak = 0.0;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    const double gain = peak > kHeadroom ? kHeadroom / peak : 1.0;

    const auto fade = static_cast<std::size_t>(kEdgeFade * sampleRate);
    std::vector<float> out(total);
    for (std::size_t i = 0; i < total; ++i) {
        double edge = 1.0;
        if (i < fade) edge = static_cast<double>(i) / fade;
        if (total - 1 - i < fade) edge = std::min(edge, static_cast<double>(total - 1 - i) / fade);
        out[i] = static_cast<float>(mix[i] * gain * edge);
    }
    return out;
}

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float clamped = std::clamp(samples[i], -1.0f, 1.0f);
        out[i] = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
    }
    return out;
}

}  // namespace soundgen
