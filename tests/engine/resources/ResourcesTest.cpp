/*
 * Checks the registry that maps names to sprites, sound clips and object templates. The fixture
 * gives it a root folder with two pictures, and each test adds the manifest or sounds it needs
 * before loading. Two rules recur: a returned pointer stays the same for later requests of that
 * name, and a missing name gives null with a single log entry however often it is asked for.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Moves on by one character after each hit, so overlapping matches count too.
size_t Count(const std::string& text, const std::string& needle) {
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

class ResourcesTest : public ::testing::Test {
protected:
    // The folders exist before SetRoot, and relative names given to the store later are looked up
    // under this root.
    void SetUp() override {
        Log::SetConsole(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() / ("pairlink-resources-" + std::string(info->name()));
        fs::remove_all(root);
        fs::create_directories(root / "pics");
        fs::create_directories(root / "sounds");
        std::ofstream(root / "pics" / "1f436.svg") << "<svg/>";
        std::ofstream(root / "pics" / "2708.svg") << "<svg/>";
        store.SetRoot(root.string());
    }
    void TearDown() override {
        fs::remove_all(root);
        Log::SetConsole(true);
    }
    void WriteFile(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }

    // 16-bit mono PCM with `frames` silent samples.
    void WriteWav(const std::string& name, uint32_t sampleRate, uint32_t frames) {
        // WAV numbers are little-endian, so the lowest byte goes first: 36 becomes 24 00 00 00 in
        // hex.
        auto u32 = [](std::string& s, uint32_t v) {
            for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        auto u16 = [](std::string& s, uint16_t v) {
            s.push_back(static_cast<char>(v & 0xff));
            s.push_back(static_cast<char>(v >> 8));
        };
        const uint32_t dataBytes = frames * 2;
        std::string w = "RIFF";
        // The size leaves out the first 8 bytes of the file. What remains besides the samples is 4
        // for "WAVE", 24 for the format chunk and 8 for the data chunk's header, which makes 36.
        u32(w, 36 + dataBytes);
        w += "WAVEfmt ";
        u32(w, 16);
        // Format 1 is PCM, followed by one channel. The later fields follow from 16-bit mono: two
        // bytes a frame, hence twice the sample rate in bytes per second.
        u16(w, 1);
        u16(w, 1);
        u32(w, sampleRate);
        u32(w, sampleRate * 2);
        u16(w, 2);
        u16(w, 16);
        w += "data";
        u32(w, dataBytes);
        w.append(dataBytes, '\0');
        std::ofstream(root / "sounds" / (name + ".wav"), std::ios::binary) << w;
    }

    fs::path root;
    Runtime rt;
    Resources store;
};

// One bad entry does not stop the others: dog and plane are registered, while the result is still
// false because of the three faults. Each fault is logged with the manifest's full path, although
// the call used a relative one.
TEST_F(ResourcesTest, ManifestRegistersGoodEntriesAndReportsBadOnesWithFileAndEntry) {
    WriteFile("pictures.json", R"({
        "folder": "pics",
        "pictures": {"dog": "1f436.svg", "ghost": "nope.svg", "count": 5, "plane": "2708.svg"},
        "colour": "red"
    })");
    ScopedLogCapture log;
    EXPECT_FALSE(store.LoadPictureManifest("pictures.json"));  // relative to the root

    const std::string file = (root / "pictures.json").string();
    EXPECT_TRUE(log.Contains(file + ": field \"pictures.ghost\": unknown picture file 'nope.svg'"))
        << log.Text();
    EXPECT_TRUE(log.Contains(file + ": field \"pictures.count\": expected a file name")) << log.Text();
    EXPECT_TRUE(log.Contains(file + ": field \"colour\": unknown field")) << log.Text();

    const Sprite* dog = store.LoadSprite("dog");
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->name, "dog");
    EXPECT_EQ(dog->shape, SpriteShape::Picture);
    EXPECT_EQ(fs::path(dog->file), (root / "pics" / "1f436.svg").lexically_normal());
    EXPECT_TRUE(fs::path(dog->file).is_absolute());
    EXPECT_NE(store.LoadSprite("plane"), nullptr);
    EXPECT_EQ(store.SpriteCount(), 2u);
    EXPECT_FALSE(store.HasSprite("ghost"));
}

// The "shadow:" name is never listed in the manifest. The first request derives it from the
// picture, sharing its file and leaving the original unchanged, and the second returns the same
// object. A shadow of an unknown picture gives null.
TEST_F(ResourcesTest, ShadowOfAPictureIsItsSilhouetteMadeOnce) {
    WriteFile("pictures.json", R"({"folder": "pics", "pictures": {"dog": "1f436.svg"}})");
    ASSERT_TRUE(store.LoadPictureManifest("pictures.json"));
    const Sprite* shadow = store.LoadSprite("shadow:dog");
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(shadow->silhouette);
    EXPECT_EQ(shadow->name, "shadow:dog");
    EXPECT_EQ(shadow->file, store.LoadSprite("dog")->file);
    EXPECT_FALSE(store.LoadSprite("dog")->silhouette);
    EXPECT_EQ(store.LoadSprite("shadow:dog"), shadow);
    ScopedLogCapture log;
    EXPECT_EQ(store.LoadSprite("shadow:cat"), nullptr);
    EXPECT_TRUE(log.Contains("shadow:cat")) << log.Text();
}

TEST_F(ResourcesTest, ManifestFaultsThatStopTheLoad) {
    struct Case {
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"{\"folder\": \"pics\",\n \"pictures\": {\"dog\": }}", "pictures.json:2:22:"},
        {"[1]", "top level: expected an object"},
        {R"({"pictures": {}})", "field \"folder\": expected"},
        {R"({"folder": "pics", "pictures": ["dog"]})", "field \"pictures\": expected an object"},
    };
    for (const Case& c : cases) {
        WriteFile("pictures.json", c.text);
        ScopedLogCapture log;
        EXPECT_FALSE(store.LoadPictureManifest("pictures.json")) << c.text;
        EXPECT_TRUE(log.Contains(c.logged)) << c.text << "\n" << log.Text();
        EXPECT_EQ(store.SpriteCount(), 0u);
    }
}

// With the folder itself absent, a report for each picture would only repeat the cause, so one
// line is expected for both. The names stay known, and the load still returns false.
TEST_F(ResourcesTest, ManifestWithoutItsFolderStillRegistersNamesWithOneReport) {
    WriteFile("pictures.json",
              R"({"folder": "node_modules/absent", "pictures": {"a": "1.svg", "b": "2.svg"}})");
    ScopedLogCapture log;
    EXPECT_FALSE(store.LoadPictureManifest("pictures.json"));
    EXPECT_EQ(Count(log.Text(), "\n"), 1u) << log.Text();
    EXPECT_TRUE(store.HasSprite("a"));
    EXPECT_TRUE(store.HasSprite("b"));
}

TEST_F(ResourcesTest, UnknownSpriteIsLoggedOnceAndRegisteredShapesKeepTheirAddress) {
    ScopedLogCapture log;
    EXPECT_EQ(store.LoadSprite("Vehicles/car9"), nullptr);
    EXPECT_EQ(store.LoadSprite("Vehicles/car9"), nullptr);
    EXPECT_EQ(Count(log.Text(), "Vehicles/car9"), 1u) << log.Text();

    Sprite round;
    round.name = "round";
    round.shape = SpriteShape::Circle;
    // The pointer is held while 50 more sprites are registered, so the store must not move its
    // sprites as it grows.
    const Sprite* first = store.RegisterSprite(round);
    for (int i = 0; i < 50; ++i) {
        Sprite other;
        other.name = "shape" + std::to_string(i);
        store.RegisterSprite(other);
    }
    round.shape = SpriteShape::Rect;
    EXPECT_EQ(store.RegisterSprite(round), first);  // taken name: the first stays
    EXPECT_EQ(store.LoadSprite("round"), first);
    EXPECT_EQ(first->shape, SpriteShape::Circle);
}

TEST_F(ResourcesTest, AudioClipLengthComesFromTheWavHeader) {
    // 11025 frames at 22050 per second last 0.5 seconds.
    WriteWav("Button_01", 22050, 11025);
    store.SetSoundFolder("sounds");
    const AudioClip* clip = store.LoadAudioClip("Button_01");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "Button_01");
    EXPECT_FLOAT_EQ(clip->length, 0.5f);
    EXPECT_EQ(store.LoadAudioClip("Button_01"), clip);

    ScopedLogCapture log;
    EXPECT_EQ(store.LoadAudioClip("Cash_Appear"), nullptr);
    // The miss is remembered, so the second request adds no log line.
    EXPECT_EQ(store.LoadAudioClip("Cash_Appear"), nullptr);
    EXPECT_EQ(Count(log.Text(), "no sound clip 'Cash_Appear'"), 1u) << log.Text();

    // The file appears later (generated): a new sound folder forgets the miss.
    WriteWav("Cash_Appear", 8000, 8000);
    // Setting the folder again, this time by its absolute path, drops the remembered miss. 8000
    // frames at 8000 per second then give 1 second.
    store.SetSoundFolder((root / "sounds").string());
    ASSERT_NE(store.LoadAudioClip("Cash_Appear"), nullptr);
    EXPECT_FLOAT_EQ(store.LoadAudioClip("Cash_Appear")->length, 1.f);
}

TEST_F(ResourcesTest, TemplatesByPath) {
    int built = 0;
    // The counter shows that the builder runs once for one Instantiate and not a further time when
    // the template is loaded.
    store.RegisterTemplate("UI/Screen", [&built](SceneObject* parent) -> SceneObject& {
        ++built;
        return SceneObject::Create("Screen", parent);
    });
    const Template* tmpl = store.LoadTemplate("UI/Screen");
    ASSERT_NE(tmpl, nullptr);
    SceneObject& made = rt.Scenes().Instantiate(*tmpl, nullptr);
    EXPECT_EQ(made.Name(), "Screen");
    EXPECT_EQ(built, 1);

    store.RegisterTemplate("UI/Screen", [](SceneObject* parent) -> SceneObject& {
        return SceneObject::Create("Screen2", parent);
    });
    // Registering the path again swaps the builder inside the same Template object, so a pointer
    // obtained earlier now makes "Screen2". Sprites behave differently: there the first
    // registration wins.
    EXPECT_EQ(store.LoadTemplate("UI/Screen"), tmpl);  // replaced in place
    EXPECT_EQ(rt.Scenes().Instantiate(*tmpl, nullptr).Name(), "Screen2");

    ScopedLogCapture log;
    EXPECT_EQ(store.LoadTemplate("UI/Missing"), nullptr);
    EXPECT_EQ(store.LoadTemplate("UI/Missing"), nullptr);
    EXPECT_EQ(Count(log.Text(), "UI/Missing"), 1u);
}

}  // namespace
}  // namespace engine
