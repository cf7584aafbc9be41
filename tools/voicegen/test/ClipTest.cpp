/*
 * Tests the clip code on audio built in memory, with no synthesiser and no files. Samples go
 * through the writer's EncodeWav and back through DecodeWav, while trimming and resampling are fed
 * sine tones from Tone, whose length and loudness are known in advance. Peak then measures what is
 * left, so the checks compare lengths and loudest samples within tolerances instead of exact
 * waveforms.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "Clip.h"
#include "Wav.h"

namespace voicegen {
namespace {

std::vector<std::int16_t> Tone(double hz, int rate, size_t count, double amplitude = 10000.0) {
    std::vector<std::int16_t> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(amplitude * std::sin(2.0 * std::numbers::pi * hz * i / rate));
    return samples;
}

int Peak(const std::vector<std::int16_t>& samples, size_t from, size_t to) {
    int peak = 0;
    // The bound on size() also covers callers that pass size() - 100: on a clip shorter than 100
    // samples that unsigned subtraction wraps to a huge number. abs works on an int here, so
    // -32768 gives 32768 without overflow.
    for (size_t i = from; i < to && i < samples.size(); ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

TEST(VoiceClipTest, DecodesWhatTheWriterWritesAndNamesWhatItCannotRead) {
    Clip clip;
    std::string error;
    ASSERT_TRUE(DecodeWav(soundgen::EncodeWav({1, -2, 3}, 22050), clip, error)) << error;
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_EQ(clip.samples, (std::vector<std::int16_t>{1, -2, 3}));

    std::vector<std::uint8_t> stereo = soundgen::EncodeWav({1, 2}, 22050);
    stereo[22] = 2;  // channels
    std::vector<std::uint8_t> truncated = soundgen::EncodeWav({1, 2}, 22050);
    // The cut at 30 bytes falls inside the fmt chunk, which starts at byte 12 and ends at byte 36,
    // so no whole fmt chunk is left to read.
    truncated.resize(30);
    const struct {
        std::vector<std::uint8_t> bytes;
        const char* fault;
    } cases[] = {{{'R', 'I', 'F', 'F'}, "not a RIFF/WAVE file"},
                 {stereo, "not 16-bit mono PCM"},
                 {truncated, "no fmt chunk before the data"}};
    for (const auto& c : cases) {
        error.clear();
        EXPECT_FALSE(DecodeWav(c.bytes, clip, error));
        EXPECT_EQ(error, c.fault);
    }
}

TEST(VoiceClipTest, TrimmingKeepsTheSoundAndAPaddingOfSilenceOnEachSide) {
    Clip clip{std::vector<std::int16_t>(1000, 0), 1000};
    const std::vector<std::int16_t> tone = Tone(50.0, 1000, 500);
    clip.samples.insert(clip.samples.end(), tone.begin(), tone.end());
    clip.samples.insert(clip.samples.end(), 1000, 0);
    // 0.03 s at 1000 samples a second is 30 samples a side, hence the 60 added to the tone's 500
    // below.
    const Clip trimmed = TrimSilence(clip, 200, 0.03f);
    // The tone's quiet first and last samples are cut too, but never more than the padding gives back.
    EXPECT_NEAR(static_cast<double>(trimmed.samples.size()), 500.0 + 60.0, 4.0);
    EXPECT_EQ(Peak(trimmed.samples, 0, trimmed.samples.size()), Peak(tone, 0, tone.size()));
    // A clip that is silent throughout does not become empty: one padding's length, 30 samples,
    // remains.
    EXPECT_EQ(TrimSilence(Clip{std::vector<std::int16_t>(1000, 0), 1000}).samples.size(), 30u);
}

TEST(VoiceClipTest, ResamplingKeepsSpeechBandTonesAndDropsWhatTheNewRateCannotHold) {
    const int from = 22050, to = 16000;
    const size_t count = 22050;
    const Clip low = Resample(Clip{Tone(440.0, from, count), from}, to);
    EXPECT_EQ(low.sampleRate, to);
    EXPECT_NEAR(static_cast<double>(low.samples.size()), count * 16000.0 / 22050.0, 2.0);
    // The first and last 100 samples are left out, so that what the filter does at the clip's ends
    // does not count.
    EXPECT_NEAR(Peak(low.samples, 100, low.samples.size() - 100), 10000, 300);
    // 10 kHz would fold back to 6 kHz at 16 kHz: it is filtered out instead.
    const Clip high = Resample(Clip{Tone(10000.0, from, count), from}, to);
    EXPECT_LT(Peak(high.samples, 100, high.samples.size() - 100), 500);
    // A rate that is not lower leaves the clip as it was.
    EXPECT_EQ(Resample(Clip{{1, 2, 3}, 8000}, 16000).samples, (std::vector<std::int16_t>{1, 2, 3}));
}

}  // namespace
}  // namespace voicegen
