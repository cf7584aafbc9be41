/*
 * Checks the WAV length reader on generated files, both well-formed ones of known length and ones
 * it has to refuse with a length of zero and a log line naming the path.
 */
#include <gtest/gtest.h>

#include "BackendTestFiles.h"
#include "backends/sdl/WavFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(WavFile, LengthIsDataOverByteRate) {
    // 22050 frames at 44100 a second; the stereo file below has 44100 at 22050, so counting
    // channels twice would give 4.
    EXPECT_FLOAT_EQ(sdl::WavLengthSeconds(testing::WriteWav("half.wav", 44100, 1, 22050)), 0.5f);
    EXPECT_FLOAT_EQ(sdl::WavLengthSeconds(testing::WriteWav("stereo.wav", 22050, 2, 44100)), 2.f);
    // Chunks before fmt, odd-sized ones padded, are skipped.
    EXPECT_FLOAT_EQ(sdl::WavLengthSeconds(testing::WriteWav("list.wav", 8000, 1, 2000, true)), 0.25f);
}

TEST(WavFile, UnreadableFilesGiveZeroAndALogLine) {
    const std::string missing = (testing::ScratchDir() / "missing.wav").string();
    const std::string text = testing::WriteText("text.wav", "not a wave file at all");
    // The explicit length of 16 keeps the zero bytes, at which a plain literal would end. The file
    // stops right after the fmt tag.
    const std::string truncated =
        testing::WriteText("truncated.wav", std::string("RIFF\0\0\0\0WAVEfmt ", 16));
    for (const std::string& path : {missing, text, truncated}) {
        ScopedLogCapture log;
        EXPECT_EQ(sdl::WavLengthSeconds(path), 0.f) << path;
        EXPECT_TRUE(log.Contains(path)) << log.Text();
    }
}

}  // namespace
}  // namespace engine
