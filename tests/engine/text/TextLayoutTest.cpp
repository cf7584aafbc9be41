// Captions broken into lines that fit their box, shrunk down to a floor when they still do not, and laid
// out again only when the text, its size, its box or the text size factor changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/FontMetrics.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TrueTypeMetrics.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Every character half an em wide, lines 1.2 em apart; counts the runs measured.
class HalfEmMetrics final : public FontMetrics {
public:
    float Width(std::string_view utf8, float size, bool) const override {
        ++measured;
        size_t characters = 0;
        for (size_t at = 0; at < utf8.size(); ++characters) NextCharacter(utf8, at);
        return 0.5f * size * static_cast<float>(characters);
    }
    float LineSkip(float size, bool) const override { return 1.2f * size; }
    mutable int measured = 0;
};

struct LayoutCase {
    const char* name;
    const char* text;
    Vec2 box;
    const char* lines;
    float size;  // of 20
    bool fits;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

// At size 20 a character is 10 wide; a line takes 20 in height, each further line 24.
const LayoutCase kLayouts[] = {
    {"OneLineAsItIs", "PLAY NOW", {100.f, 20.f}, "PLAY NOW", 20.f, true},
    {"WrapsAtTheLastSpaceThatFits", "Join each picture", {100.f, 50.f}, "Join each\npicture", 20.f, true},
    {"KeepsItsOwnBreaks", "A\nB C", {100.f, 50.f}, "A\nB C", 20.f, true},
    {"MultibyteCharactersCountOnce", "Привет мир", {60.f, 50.f}, "Привет\nмир", 20.f, true},
    // Two lines need 44: one step down (19) needs 41.8, two (18) 39.6.
    {"ShrinksUntilTheLinesFit", "Join each picture", {100.f, 40.f}, "Join each\npicture", 18.f, true},
    // Nine characters at the floor of 12 are still 54 wide.
    {"StopsAtTheFloorAndSaysSo", "WONDERFUL", {50.f, 20.f}, "WONDERFUL", 12.f, false},
    {"ShrinkingCanJoinLines", "Go on", {45.f, 20.f}, "Go on", 18.f, true},
    {"ALongWordStandsAlone",
     "a Supercalifragilistic b",
     {100.f, 200.f},
     "a\nSupercalifragilistic\nb",
     12.f,
     false},
};

class LayOutTextTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayOutTextTest, BreaksAndSizes) {
    const LayoutCase& c = GetParam();
    HalfEmMetrics metrics;
    TextLayout out;
    LayOutText(c.text, 20.f, 12.f, c.box, false, metrics, out);
    EXPECT_EQ(out.lines, c.lines);
    EXPECT_FLOAT_EQ(out.size, c.size);
    EXPECT_EQ(out.fits, c.fits);
    EXPECT_GE(out.size, 12.f) << "never under the floor";
    if (c.fits) {
        EXPECT_LE(out.extent.x, c.box.x);
        EXPECT_LE(out.extent.y, c.box.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayOutTextTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& param) { return std::string(param.param.name); });

class TextWidgetLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { UseFontMetrics(&metrics); }
    void TearDown() override {
        SetTextSizeFactor(1.f);
        UseFontMetrics(nullptr);
    }
    Text& Caption(const char* string, Vec2 box) {
        SceneObject& object = SceneObject::Create("Caption");
        object.Transform().Place({0.f, 0.f}, {0.f, 0.f}, box, {0.f, 0.f});
        Text& text = object.AddComponent<Text>();
        text.text = string;
        text.fontSize = 20.f;
        return text;
    }
    Runtime runtime;
    HalfEmMetrics metrics;
};

TEST_F(TextWidgetLayoutTest, MeasuresOnlyWhenTheTextItsSizeItsBoxOrTheFactorChanges) {
    Text& text = Caption("Join each picture", {100.f, 50.f});
    EXPECT_EQ(text.Layout().lines, "Join each\npicture");
    const int once = metrics.measured;
    DrawList list;
    for (int frame = 0; frame < 3; ++frame) text.AppendDraw(list, 1.f);
    EXPECT_EQ(metrics.measured, once) << "drawing again measures nothing";
    EXPECT_EQ(list.Commands().back().text, "Join each\npicture") << "the backend draws the laid-out lines";

    text.SetText("Join every picture");
    EXPECT_EQ(text.Layout().lines, "Join every\npicture");
    text.Transform().SetSize({200.f, 50.f});
    EXPECT_EQ(text.Layout().lines, "Join every picture");
    text.fontSize = 40.f;
    EXPECT_EQ(text.Layout().lines, "Join every\npicture");
    const int before = metrics.measured;
    SetTextSizeFactor(kLargerTextFactor);
    text.Layout();
    EXPECT_GT(metrics.measured, before) << "a new factor lays the text out again";
}

TEST_F(TextWidgetLayoutTest, LargerTextIsAtLeastTheFactorTimesThePlainSize) {
    // Fits as it is; larger, it wraps and grows by the whole factor.
    Text& roomy = Caption("Join each picture", {200.f, 60.f});
    // Shrinks at the plain size: larger keeps the factor over what it shrank to.
    Text& tight = Caption("Join each picture", {100.f, 40.f});
    const float roomyPlain = roomy.Layout().size, tightPlain = tight.Layout().size;
    EXPECT_FLOAT_EQ(roomyPlain, 20.f);
    EXPECT_LT(tightPlain, 20.f);
    SetTextSizeFactor(kLargerTextFactor);
    EXPECT_GE(roomy.Layout().size, roomyPlain * kLargerTextFactor - 1e-4f);
    EXPECT_EQ(roomy.Layout().lines, "Join each\npicture");
    EXPECT_TRUE(roomy.Layout().fits);
    EXPECT_GE(tight.Layout().size, tightPlain * kLargerTextFactor - 1e-4f);
    EXPECT_FALSE(tight.Layout().fits) << "the box is too small for the larger size, and the dump says so";
    Text& mark = Caption("+", {20.f, 20.f});
    mark.followsTextSize = false;
    EXPECT_FLOAT_EQ(mark.Layout().size, 20.f) << "a glyph drawn as a picture keeps its size";
}

TEST_F(TextWidgetLayoutTest, TheLaidOutRectFollowsTheAlignment) {
    Text& text = Caption("PLAY", {100.f, 50.f});  // 40 wide, 20 high
    text.alignment = TextAlign::Right;
    text.verticalAlignment = TextVAlign::Top;
    const Rect right = text.LaidOutRect();
    EXPECT_FLOAT_EQ(right.x, 60.f);
    EXPECT_FLOAT_EQ(right.y, 30.f);
    EXPECT_FLOAT_EQ(right.width, 40.f);
    EXPECT_FLOAT_EQ(right.height, 20.f);
    text.alignment = TextAlign::Center;
    text.verticalAlignment = TextVAlign::Middle;
    EXPECT_FLOAT_EQ(text.LaidOutRect().x, 30.f);
    EXPECT_FLOAT_EQ(text.LaidOutRect().y, 15.f);
}

// The game's own fonts, read from their files.
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

TEST(TrueTypeMetrics, ReadsTheAdvancesAndLineSkipOfTheGamesFonts) {
    TrueTypeMetrics fonts;
    std::string error;
    ASSERT_TRUE(fonts.Load(kRegular, kBold, error)) << error;
    // DejaVu Sans: 2048 units to the em; 'M' advances 1767 (2038 bold), ' ' 651, 'Ж' 2206, 'ş' 1067;
    // the line skip is 1901 + 483 units (as SDL_ttf unhinted at 2048 px reports them).
    EXPECT_NEAR(fonts.Width("M", 2048.f, false), 1767.f, 0.5f);
    EXPECT_NEAR(fonts.Width("M", 2048.f, true), 2038.f, 0.5f);
    EXPECT_NEAR(fonts.Width("M M", 2048.f, false), 2 * 1767.f + 651.f, 0.5f);
    EXPECT_NEAR(fonts.Width("Ж", 2048.f, false), 2206.f, 0.5f);
    EXPECT_NEAR(fonts.Width("ş", 2048.f, false), 1067.f, 0.5f);
    EXPECT_NEAR(fonts.LineSkip(2048.f, false), 2384.f, 0.5f);
    // What SDL_ttf draws at 40 px, hinted and kerned: within a few pixels.
    EXPECT_NEAR(fonts.Width("Join each picture to its partner", 40.f, false), 614.f, 614.f * 0.03f);
    EXPECT_NEAR(fonts.Width("LEVEL CLEARED!", 40.f, true), 370.f, 370.f * 0.03f);
    EXPECT_NEAR(fonts.Width("Привет, мир", 40.f, false), 260.f, 260.f * 0.03f);
}

TEST(TrueTypeMetrics, ADamagedFontIsAnErrorNamingTheFile) {
    const std::filesystem::path cut = std::filesystem::temp_directory_path() / "pairlink-cut-font.ttf";
    for (const size_t keep : {size_t{0}, size_t{12}, size_t{400}, size_t{20000}}) {
        std::ifstream in(kRegular, std::ios::binary);
        std::string bytes(keep, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(keep));
        std::ofstream(cut, std::ios::binary | std::ios::trunc) << bytes;
        TrueTypeFace face;
        std::string error;
        EXPECT_FALSE(face.Load(cut.string(), error)) << keep << " bytes";
        EXPECT_NE(error.find(cut.string()), std::string::npos) << error;
        EXPECT_FALSE(face.Loaded());
    }
    std::filesystem::remove(cut);
}

}  // namespace
}  // namespace engine
