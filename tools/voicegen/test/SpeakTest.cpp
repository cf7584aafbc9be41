/*
 * Tests ParseLines on strings and SpeakLines against real folders and a real child process. The
 * fixture writes a shell script that takes the synthesiser's place, and the script's log shows
 * which texts were truly spoken and which came from the cache. Each fixture test calls SpeakLines
 * with a few lines, then looks at the returned count, the output folder, the cache folder and the
 * error text. The folders live under one temporary directory, which is removed before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Clip.h"
#include "Speak.h"
#include "Wav.h"

namespace voicegen {
namespace {

namespace fs = std::filesystem;

// Forty copies of one hex digit have the form ParseLines demands, and different digits give
// different cache entries.
std::string Hash(char digit) {
    return std::string(40, digit);
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A stand-in synthesiser: copies a loud second of tone between silences to its -w file and writes down
// each text it was given; the text "fail" fails.
class SpeakTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders. Tests in one process share the name, so whatever is there is removed first.
        dir = fs::temp_directory_path() / ("pairlink-speak-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::vector<std::int16_t> samples(22050 * 2, 0);
        // Two seconds at 22050 Hz: silence up to sample 11025, a square wave for the next 22050
        // samples, then silence again. The sign flips every 20 samples, so a cycle is 40 samples,
        // about 551 Hz, well within what 16000 Hz can hold.
        for (size_t i = 11025; i < 11025 + 22050; ++i) samples[i] = (i / 20) % 2 ? 8000 : -8000;
        std::string error;
        ASSERT_TRUE(soundgen::WriteWav((dir / "tone.wav").string(), samples, 22050, error)) << error;
        const fs::path script = dir / "synth.sh";
        // The script steps through its arguments, keeping the value after -w as the output path
        // and the one after -- as the text; other arguments are passed over. It logs the text
        // before the check for "fail", so a failed attempt is logged too. The stream is a
        // temporary that closes at the end of the statement, so the script is complete on disk
        // before it is run.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "while [ $# -gt 0 ]; do\n"
                                 "  case \"$1\" in -w) out=$2; shift;; --) shift; text=$1;; esac; shift\n"
                                 "done\n"
                                 "echo \"$text\" >> '"
                              << (dir / "spoken.log").string()
                              << "'\n"
                                 "[ \"$text\" = fail ] && exit 1\n"
                                 "cp '"
                              << (dir / "tone.wav").string() << "' \"$out\"\n";
        fs::permissions(script, fs::perms::owner_all);
        options.synthesiser = script.string();
        options.voice = "xx";
        // Neither folder is created here, so SpeakLines has to make both. Speed and rate keep
        // their defaults, which is why the clips are expected at 16000 Hz.
        options.cacheDir = (dir / "cache").string();
        options.outDir = (dir / "out").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    SpeakOptions options;
};

TEST_F(SpeakTest, SpeaksEachLineOnceAndKeepsTheOutputFolderToTheLines) {
    std::vector<Line> lines = {{Hash('a'), "picture.dog", "dog"}, {Hash('b'), "tip.line", "Join them"}};
    int spoken = 0;
    std::string error;
    ASSERT_TRUE(SpeakLines(lines, options, spoken, error)) << error;
    EXPECT_EQ(spoken, 2);
    Clip clip;
    std::ifstream in(dir / "out/picture.dog.wav", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    ASSERT_TRUE(DecodeWav(bytes, clip, error)) << error;
    EXPECT_EQ(clip.sampleRate, 16000);
    // The half seconds of silence around the tone are cut down to the padding.
    EXPECT_LT(clip.samples.size(), 16000u * 12 / 10);
    // One second of tone is 16000 samples, so the length must lie between 14400 and 19200. An
    // untrimmed clip would have 32000, and one cut into the tone could fall below the lower bound.
    EXPECT_GT(clip.samples.size(), 16000u * 9 / 10);

    // Another build (another preset, or after a catalogue edit) speaks only what changed, and a line
    // that left the catalogue leaves no clip behind.
    lines = {{Hash('a'), "picture.dog", "dog"}, {Hash('c'), "picture.cat", "cat"}};
    ASSERT_TRUE(SpeakLines(lines, options, spoken, error)) << error;
    // The count is for this call alone: 1, not 3 in total. The log agrees, with "dog" in it once
    // although both calls asked for it.
    EXPECT_EQ(spoken, 1);
    EXPECT_EQ(ReadText(dir / "spoken.log"), "dog\nJoin them\ncat\n");
    EXPECT_TRUE(fs::exists(dir / "out/picture.cat.wav"));
    EXPECT_FALSE(fs::exists(dir / "out/tip.line.wav"));
}

TEST_F(SpeakTest, ASynthesiserFaultNamesTheLineAndLeavesNothingHalfMadeInTheCache) {
    const std::vector<Line> lines = {{Hash('a'), "picture.dog", "dog"}, {Hash('d'), "fail.title", "fail"}};
    int spoken = 0;
    std::string error;
    EXPECT_FALSE(SpeakLines(lines, options, spoken, error));
    EXPECT_NE(error.find("fail.title"), std::string::npos) << error;
    EXPECT_NE(error.find("could not speak it"), std::string::npos) << error;
    std::vector<std::string> cached;
    for (const fs::directory_entry& entry : fs::directory_iterator(options.cacheDir))
        cached.push_back(entry.path().filename().string());
    // The line before the fault keeps its finished clip, so the next build need not speak it
    // again. Comparing the whole listing also catches a partial file left under another name.
    EXPECT_EQ(cached, std::vector<std::string>{Hash('a') + ".wav"});

    options.synthesiser = (dir / "no-such-synthesiser").string();
    // A new hash is used because a cached clip would be copied without the synthesiser ever being
    // started.
    EXPECT_FALSE(SpeakLines({{Hash('e'), "picture.cat", "cat"}}, options, spoken, error));
    EXPECT_NE(error.find("picture.cat"), std::string::npos) << error;
}

TEST(SpeakLinesFileTest, ReadsTabbedLinesAndRefusesWhatCannotNameAClip) {
    std::vector<Line> lines;
    std::string error;
    // The empty line is skipped, and only the first two tabs separate fields: a later tab belongs
    // to the text.
    ASSERT_TRUE(ParseLines(Hash('a') + "\tpicture.dog\tdog\n\n" + Hash('b') + "\ttip.line\tJoin\teach\n",
                           lines, error))
        << error;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].key, "tip.line");
    EXPECT_EQ(lines[1].text, "Join\teach");

    struct Case {
        std::string text;
        const char* fault;
    };
    // In order: a missing text field, a hash that is too short, a key that would lead out of the
    // output folder, a key starting with a dot although dots are allowed elsewhere, and an empty
    // key. The third case has a good first line, to show that the count reaches 2.
    const Case cases[] = {
        {Hash('a') + "\tpicture.dog\n", "line 1: expected"},
        {"abc\tpicture.dog\tdog\n", "line 1: \"abc\" is not a hash"},
        {Hash('a') + "\tpicture.dog\tdog\n" + Hash('b') + "\t../up\tup\n", "line 2: key \"../up\""},
        {Hash('a') + "\t.hidden\tx\n", "key \".hidden\""},
        {Hash('a') + "\t\tx\n", "key \"\""},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ParseLines(c.text, lines, error)) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace voicegen
