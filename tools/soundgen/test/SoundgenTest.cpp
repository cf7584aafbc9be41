/*
 * Checks the sound generator from recipe text to finished files: parsing, synthesis, WAV encoding
 * and the command line. Most tests build a small recipe in place, as JSON through OneSound or
 * directly as Segment values, and compare the result with numbers worked out by hand. The
 * shipped-recipes test instead reads the source tree and compares with WAV files in the build
 * tree, so the sounds must have been generated before it runs. The command-line tests share a
 * fixture that gives each one its own folder and captured output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Cli.h"
#include "Recipe.h"
#include "Synth.h"
#include "Wav.h"

namespace soundgen {
namespace {

std::string SourceDir() {
    // A variable that is set and not empty wins over the compiled-in path, so the same test binary
    // can be pointed at another tree.
    const char* dir = std::getenv("PAIRLINK_SOURCE_DIR");
    return dir != nullptr && *dir != '\0' ? dir : PAIRLINK_TEST_SOURCE_DIR;
}

std::string BinaryDir() {
    const char* dir = std::getenv("PAIRLINK_BINARY_DIR");
    return dir != nullptr && *dir != '\0' ? dir : PAIRLINK_TEST_BINARY_DIR;
}

// Binary mode keeps the bytes exact for the WAV comparison. A file that cannot be opened gives an
// empty string, so it shows up as a parse error or a mismatch in the caller.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// One sound with one segment; the segment's members are spliced in as JSON text.
std::string OneSound(const std::string& segment, const std::string& duration = "0.5") {
    // The text lands between the brackets of the segments array as it is, so a caller can also add
    // a second element: "{...}, 3" makes segments[1] the number 3.
    return R"({"sounds": [{"name": "a", "duration": )" + duration + R"(, "segments": [)" + segment + "]}]}";
}

// Counts sign changes between neighbouring samples in [from, to). Zero counts as positive, so
// -0.1, 0, 0.1 is one crossing and not two.
int ZeroCrossings(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) ++crossings;
    }
    return crossings;
}

TEST(SoundgenRecipe, MalformedDocumentsNameTheFileAndThePlace) {
    struct Case {
        std::string text;
        const char* error;
    };
    // Lines and columns count from 1. In the first case the 2 is the sixth character after the
    // line break; in the second the text stops after 16 characters, so the fault is at column 17.
    const Case cases[] = {
        {"{\"sounds\": [],\n \"b\" 2}", "r.json: line 2, column 6: "},
        {"{\"sounds\": [1, 2", "r.json: line 1, column 17: "},
        {"{\"sounds\": []} x", "r.json: line 1, column "},
        {"", "r.json: line 1, column 1: "},
        {"{\"sounds\": [], \"sounds\": []}", "r.json: the member \"sounds\" appears twice"},
        {"{\"sounds\": [1e999]}", "r.json: number overflow"},
        {std::string(200, '[') + std::string(200, ']'), "r.json: nested too deeply"},
    };
    for (const Case& c : cases) {
        const RecipeParseResult r = ParseRecipes(c.text, "r.json");
        EXPECT_FALSE(r.ok) << c.text;
        // Searching backwards from position 0 can only match at the very start, so the message
        // must begin with the expected text, while what follows it is left open.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.text << " -> " << r.error;
    }
}

TEST(SoundgenRecipe, FillsDefaultsFromTheSoundAndTheAttack) {
    // OneSound makes the sound 0.5 s long, so a segment starting at 0.1 has 0.4 left, and an
    // attack of 0.02 leaves 0.38 for the decay.
    const RecipeParseResult r = ParseRecipes(
        OneSound(R"({"wave": "square", "at": 0.1, "from": 300, "volume": 0.5, "attack": 0.02})"), "f");
    ASSERT_TRUE(r.ok) << r.error;
    const Segment& s = r.recipes.at(0).segments.at(0);
    EXPECT_EQ(s.wave, Waveform::Square);
    EXPECT_DOUBLE_EQ(s.length, 0.4);  // the rest of the sound
    EXPECT_DOUBLE_EQ(s.toHz, 300.0);  // no glide
    EXPECT_DOUBLE_EQ(s.decay, 0.38);  // everything after the attack
}

TEST(SoundgenRecipe, NamesFileEntryAndFieldOfEachFault) {
    struct Case {
        std::string text;
        const char* error;
    };
    // Valid members without their braces, so that a case can append the one member that is wrong
    // and be sure nothing else is at fault.
    const std::string ok = R"("wave": "sine", "from": 440, "volume": 0.5)";
    // The timing cases break sums and not single values: 0.3 + 0.3 runs past the 0.5 s sound, and
    // an attack of 0.05 with a decay of 0.06 exceeds the length of 0.1. A sound whose name is
    // itself missing or refused is identified by its index alone.
    const Case cases[] = {
        {OneSound(R"({"wave": "saw", "from": 440, "volume": 0.5})"),
         R"(sounds.json: sounds[0] "a", segments[0], field "wave": "saw" is not sine)"},
        {OneSound(R"({"wave": "sine", "volume": 0.5})"), R"(segments[0], field "from": missing)"},
        {OneSound(R"({"wave": "sine", "from": 30000, "volume": 0.5})"),
         R"(field "from": must be at least 20)"},
        {OneSound(R"({"wave": "sine", "from": "440", "volume": 0.5})"), "must be a number, not a string"},
        {OneSound("{" + ok + R"(, "volume2": 1})"), R"(field "volume2": unknown field)"},
        {OneSound(R"({"wave": "sine", "from": 440, "volume": 1.5})"), R"(field "volume")"},
        {OneSound(R"({"wave": "sine", "from": 440, "volume": 0})"), R"(field "volume": must be above 0)"},
        {OneSound("{" + ok + R"(, "at": 0.3, "length": 0.3})"), R"(field "length")"},
        {OneSound("{" + ok + R"(, "attack": 0})"), R"(field "attack": must be at least 0.001)"},
        {OneSound("{" + ok + R"(, "length": 0.1, "attack": 0.05, "decay": 0.06})"), R"(field "decay")"},
        {OneSound("{" + ok + "}, 3"), R"(segments[1]: must be an object, not a number)"},
        {OneSound("{" + ok + "}", "0"), R"(sounds[0] "a", field "duration")"},
        {R"({"sounds": [{"name": "a", "duration": 1, "segments": []}]})",
         R"(field "segments": must be a non-empty)"},
        {R"({"sounds": [{"name": "../up", "duration": 1, "segments": []}]})", R"(sounds[0], field "name")"},
        {R"({"sounds": [{"duration": 1}]})", R"(sounds[0], field "name": missing)"},
        {R"({"sound": []})", R"(field "sounds": must be an array)"},
        {R"({"sounds": [{"name": "a", "duration": 1, "segments": [{)" + ok + R"(}]},
                        {"name": "a", "duration": 1, "segments": [{)" +
             ok + R"(}]}]})",
         R"(sounds[1] "a", field "name": the name is already used by sounds[0])"},
        {"{\"sounds\": [\n  {\"name\": }]}", "sounds.json: line 2, column 12"},
    };
    for (const Case& c : cases) {
        const RecipeParseResult r = ParseRecipes(c.text, "sounds.json");
        EXPECT_FALSE(r.ok) << c.text;
        // One fault drops the whole document: in the duplicate-name case the first sound is valid,
        // yet it must not be returned either.
        EXPECT_TRUE(r.recipes.empty());
        // The expected text may stand anywhere in the message, so a case quotes just the part it
        // is about.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << "\n -> " << r.error;
    }
}

TEST(SoundgenSynth, EnvelopeRisesHoldsAndFallsToSilence) {
    // With these values the gain rises until 0.1, stays at its peak until 0.5 (length minus decay)
    // and falls until 1.0.
    Segment s;
    s.length = 1.0;
    s.attack = 0.1;
    s.decay = 0.5;
    EXPECT_EQ(Envelope(s, 0.0), 0.0);
    // Halfway through the attack the rise is at half the peak.
    EXPECT_NEAR(Envelope(s, 0.05), 0.5, 1e-9);
    EXPECT_EQ(Envelope(s, 0.3), 1.0);
    // Halfway through the decay the gain is already down to a quarter, 0.5 squared, so the fall is
    // not a straight line.
    EXPECT_NEAR(Envelope(s, 0.75), 0.25, 1e-9);
    EXPECT_EQ(Envelope(s, 1.0), 0.0);
    // Continuous at both joins, so neither is heard as a click.
    EXPECT_NEAR(Envelope(s, 0.1 - 1e-7), Envelope(s, 0.1 + 1e-7), 1e-5);
    EXPECT_NEAR(Envelope(s, 0.5 - 1e-7), Envelope(s, 0.5 + 1e-7), 1e-5);
}

TEST(SoundgenSynth, PitchFollowsTheRecipeForEachWaveform) {
    for (Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Triangle}) {
        // The values are wave, start, length, first and last pitch, volume, attack and decay.
        // Equal pitches mean no glide, so 440 Hz for one second gives 2 * 440 = 880 crossings.
        Recipe r{"t", 1.0, {Segment{wave, 0.0, 1.0, 440.0, 440.0, 0.5, 0.01, 0.01}}};
        const std::vector<float> samples = Render(r);
        ASSERT_EQ(samples.size(), 44100u);
        // Two crossings a cycle; the fades at the ends lose at most a couple.
        EXPECT_NEAR(ZeroCrossings(samples, 0, samples.size()), 880, 4) << WaveformName(wave);
    }
    // A two-octave glide: the last quarter runs about 2.8 times as fast as the first.
    Recipe glide{"g", 1.0, {Segment{Waveform::Sine, 0.0, 1.0, 200.0, 800.0, 0.5, 0.01, 0.01}}};
    const std::vector<float> samples = Render(glide);
    // The quarters are samples 0 to 11025 and 33075 to 44100. The cast keeps the division of the
    // two counts from being cut to a whole number.
    const double ratio =
        static_cast<double>(ZeroCrossings(samples, 33075, 44100)) / ZeroCrossings(samples, 0, 11025);
    // The pitch must grow by equal factors in equal times: fourfold in a second is 4 to the power
    // 0.75, or 2.83, between quarters 0.75 s apart. A glide in equal steps of Hz would average 725
    // against 275, a ratio of 2.64, and fall outside the tolerance.
    EXPECT_NEAR(ratio, 2.83, 0.15);
}

TEST(SoundgenSynth, SegmentsSoundOnlyInTheirOwnTime) {
    // Starting at 0.25 s and lasting 0.5 s, the noise covers samples 11025 to 33075 of 44100.
    Recipe r{"t", 1.0, {Segment{Waveform::Noise, 0.25, 0.5, 1000.0, 1000.0, 0.8, 0.01, 0.01}}};
    const std::vector<float> samples = Render(r);
    // The largest magnitude in [from, to), so 0 means that the whole range is silent.
    auto peak = [&](std::size_t from, std::size_t to) {
        float p = 0.0f;
        for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(samples[i]));
        return p;
    };
    EXPECT_EQ(peak(0, 11025), 0.0f);
    EXPECT_GT(peak(11025, 33075), 0.05f);
    // Begins one sample after the segment's end at 33075, so the test does not depend on how the
    // boundary sample itself is treated.
    EXPECT_EQ(peak(33076, 44100), 0.0f);
}

TEST(SoundgenSynth, LoudMixesAreScaledInsteadOfClipped) {
    Recipe r{"loud", 0.2, {}};
    // Four identical sines at full volume add up in step, so the raw mix swings to about 4.
    for (int i = 0; i < 4; ++i)
        r.segments.push_back(Segment{Waveform::Sine, 0.0, 0.2, 300.0, 300.0, 1.0, 0.01, 0.01});
    const std::vector<float> samples = Render(r);
    float peak = 0.0f;
    for (float v : samples) peak = std::max(peak, std::abs(v));
    // Clipping would leave the peak at 1.0; scaling the whole mix brings it to 0.9 and keeps the
    // shape of the wave.
    EXPECT_NEAR(peak, 0.9f, 0.01f);
}

TEST(SoundgenWav, HeaderDescribesSixteenBitMono) {
    // Includes both ends of the 16-bit range, so a wrong sign or byte order in the samples would
    // show.
    const std::vector<std::int16_t> samples{0, 1000, -1000, 32767, -32768};
    const std::vector<std::uint8_t> bytes = EncodeWav(samples, 44100);
    ASSERT_EQ(bytes.size(), 44u + 10u);
    // Puts the value together from single bytes, so the check reads little-endian on any host.
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
                                          (bytes[at + 3] << 24));
    };
    auto u16 = [&](std::size_t at) { return static_cast<std::uint32_t>(bytes[at] | (bytes[at + 1] << 8)); };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The size field leaves out the tag and itself: 54 - 8 = 46.
    EXPECT_EQ(u32(4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1u);  // PCM
    EXPECT_EQ(u16(22), 1u);  // mono
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(28), 88200u);  // bytes a second
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(u32(40), 10u);
    // Sample i starts at byte 44 + 2 * i, so index 3 is at 50 and index 4 at 52.
    EXPECT_EQ(static_cast<std::int16_t>(u16(50)), 32767);
    EXPECT_EQ(static_cast<std::int16_t>(u16(52)), -32768);
}

TEST(SoundgenShipped, EveryRecipeRendersCleanly) {
    const std::string path = SourceDir() + "/assets/sounds.json";
    const RecipeParseResult r = ParseRecipes(ReadFile(path), path);
    ASSERT_TRUE(r.ok) << r.error;
    std::vector<std::string> names;
    for (const Recipe& recipe : r.recipes) {
        names.push_back(recipe.name);
        const std::vector<float> samples = Render(recipe);
        // The sample count is the duration times the rate, rounded to the nearest whole: 0.1 s
        // gives 4410.
        ASSERT_EQ(samples.size(), static_cast<std::size_t>(std::llround(recipe.duration * kSampleRate)));
        float peak = 0.0f;
        float jump = 0.0f;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            peak = std::max(peak, std::abs(samples[i]));
            // The largest step between neighbouring samples; the first sample has no neighbour
            // before it.
            if (i > 0) jump = std::max(jump, std::abs(samples[i] - samples[i - 1]));
        }
        // Exactly zero, not nearly: a sound that starts or stops away from silence would click
        // there.
        EXPECT_EQ(samples.front(), 0.0f) << recipe.name;
        EXPECT_EQ(samples.back(), 0.0f) << recipe.name;
        EXPECT_GT(peak, 0.2f) << recipe.name << " is too quiet";
        // The same ceiling that an over-loud mix is scaled down to.
        EXPECT_LE(peak, 0.9f) << recipe.name;
        EXPECT_LT(jump, 0.3f) << recipe.name << " has a step that would click";
        // Compares exactly, so any noise in a recipe must come out the same on each rendering.
        EXPECT_EQ(samples, Render(recipe)) << recipe.name << " is not reproducible";
        // The build generated the sound from the recipe as it is now, where the game loads it.
        const std::string built = BinaryDir() + "/generated/resources/AudioClip/" + recipe.name + ".wav";
        // Goes through the same conversion and encoding in memory and compares every byte, so a
        // WAV left over from an older recipe fails here.
        const std::vector<std::uint8_t> expected = EncodeWav(ToPcm16(samples), kSampleRate);
        EXPECT_EQ(ReadFile(built), std::string(expected.begin(), expected.end())) << built;
    }
    // Code asks for sounds by name, as CoinFly does with "coin_reward_open", so renaming a recipe
    // would break the link without any compile error.
    for (const char* needed :
         {"Button_01", "SFX_CupCollected", "coin_reward_open", "Cash_Appear", "Success", "Fail", "Whoosh"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
    }
}

// Gives each command-line test an empty folder named after the test, so tests do not meet in the
// same place. SetUp also removes the folder first, because a run that was cut short may have left
// files that would spoil checks for absence.
class SoundgenCli : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() /
            ("soundgen-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Returns the full path, used both as an argument and to find the file's name in messages. The
    // temporary stream closes at the end of its statement, so the text is on disk before Run reads
    // it.
    std::string Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = dir / name;
        std::ofstream(path) << text;
        return path.string();
    }

    // Empties both captured streams first, so a test that calls it several times checks only the
    // latest run's messages.
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return RunCli(args, out, err);
    }

    std::filesystem::path dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(SoundgenCli, WritesOneWavPerRecipe) {
    const std::string recipes = Write("r.json", R"({"sounds": [
        {"name": "one", "duration": 0.1, "segments": [{"wave": "sine", "from": 440, "volume": 0.5}]},
        {"name": "two", "duration": 0.2, "segments": [{"wave": "noise", "from": 900, "volume": 0.5}]}]})");
    // Neither "out" nor "nested" exists yet, so the run has to create both levels.
    ASSERT_EQ(Run({recipes, (dir / "out" / "nested").string()}), kExitOk) << err.str();
    // 0.1 s at 44100 Hz is 4410 samples of two bytes after the 44-byte header: 8864 bytes.
    EXPECT_EQ(std::filesystem::file_size(dir / "out" / "nested" / "one.wav"), 44u + 2u * 4410u);
    EXPECT_EQ(std::filesystem::file_size(dir / "out" / "nested" / "two.wav"), 44u + 2u * 8820u);
}

TEST_F(SoundgenCli, BadInputExitsTwoAndWritesNothing) {
    // The misspelt "atack" is deliberate: an unknown member must be refused, not ignored, or the
    // typing slip would silently give a default attack.
    const std::string recipes =
        Write("bad.json", OneSound(R"({"wave": "sine", "from": 440, "volume": 0.5, "atack": 0.01})"));
    EXPECT_EQ(Run({recipes, (dir / "out").string()}), kExitBadInput);
    EXPECT_NE(err.str().find(recipes + R"(: sounds[0] "a", segments[0], field "atack": unknown field)"),
              std::string::npos)
        << err.str();
    // Not even the folder may appear, so the recipes have to be checked before the output is
    // touched.
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));

    EXPECT_EQ(Run({(dir / "absent.json").string(), (dir / "out").string()}), kExitBadInput);
    EXPECT_NE(err.str().find("absent.json: cannot be read"), std::string::npos);
    // A missing output argument counts as bad input too and prints the usage.
    EXPECT_EQ(Run({recipes}), kExitBadInput);
    EXPECT_NE(err.str().find("usage:"), std::string::npos);
}

TEST_F(SoundgenCli, UnwritableOutputIsAWriteFailure) {
    const std::string recipes = Write("r.json", OneSound(R"({"wave": "sine", "from": 440, "volume": 0.5})"));
    // An ordinary file stands where the output folder should go, which makes creating the folder
    // fail without relying on permissions.
    const std::string blocker = Write("file", "not a folder");
    EXPECT_EQ(Run({recipes, blocker}), kExitWriteFailed);
    EXPECT_NE(err.str().find("cannot be created"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace soundgen
