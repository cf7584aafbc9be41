// The caption check on small dumps: what it reports and what it lets be.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/CaptionCheck.h"

namespace {

using nlohmann::json;

// The fields are a corner and a size, so the far edges are x + w and y + h: Rect(660, 20, 80, 40)
// reaches x = 740.
json Rect(float x, float y, float w, float h) {
    return {{"x", x}, {"y", y}, {"w", w}, {"h", h}};
}

// A text object whose lines take `lines` inside the box `box`.
json Caption(const std::string& path, const std::string& text, json box, json lines, bool fits = true) {
    // The fits flag is stored as passed, not worked out from the two rectangles, so a case whose
    // text should count as too big must pass false itself.
    return {{"path", path},
            {"active", true},
            {"rect", std::move(box)},
            {"text", text},
            {"textLayout",
             {{"lines", 1},
              {"rect", std::move(lines)},
              {"size", 30},
              {"fits", fits},
              {"alpha", 1},
              {"enabled", true}}}};
}

// Black, with alpha as the fourth colour component; the tests vary it and the box to make covers
// that hide captions and covers that do not.
json Picture(const std::string& path, json box, float alpha) {
    return {
        {"path", path}, {"active", true}, {"rect", std::move(box)}, {"image", {{"color", {0, 0, 0, alpha}}}}};
}

// The 720 by 1280 canvas comes first and the objects keep the order given. The tests depend on
// that order: a picture hides only captions listed before it.
json Screen(std::initializer_list<json> objects) {
    json all = json::array({{{"path", "/Canvas"}, {"active", true}, {"rect", Rect(0, 0, 720, 1280)}}});
    for (const json& o : objects) all.push_back(o);
    return {{"objects", all}};
}

TEST(CaptionCheck, ReportsATextOutOfItsBoxOffTheScreenOrOverAnother) {
    const json dump = Screen({
        Caption("/Canvas/Title", "LEVEL CLEARED!", Rect(100, 900, 500, 80), Rect(120, 880, 460, 120), false),
        Caption("/Canvas/Tip", "Join them", Rect(100, 860, 500, 60), Rect(200, 870, 300, 40)),
        Caption("/Canvas/Coins", "120", Rect(650, 10, 100, 60), Rect(660, 20, 80, 40)),
        Caption("/Canvas/Level", "LEVEL 1", Rect(0, 400, 300, 60), Rect(10, 410, 200, 40)),
    });
    const std::vector<std::string> faults = pairlink::testing::CaptionFaults(dump);
    // Stops the test on a wrong count, because the lines below index the vector.
    ASSERT_EQ(faults.size(), 3u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("/Canvas/Title \"LEVEL CLEARED!\" does not fit its box"), std::string::npos);
    EXPECT_NE(faults[1].find("/Canvas/Coins \"120\" runs off the screen"), std::string::npos);
    // The overlap comes after the Coins fault although Tip is listed before Coins, and it names
    // the later caption first.
    EXPECT_NE(faults[2].find("/Canvas/Tip \"Join them\" overlaps /Canvas/Title \"LEVEL CLEARED!\""),
              std::string::npos);
}

TEST(CaptionCheck, LetsBeWhatAPlayerCannotSee) {
    json faded = Caption("/Canvas/Faded", "Gone", Rect(100, 100, 200, 60), Rect(100, 100, 200, 60));
    faded["textLayout"]["alpha"] = 0;
    json inactive = Caption("/Canvas/Off", "Off", Rect(100, 100, 200, 60), Rect(100, 100, 200, 60));
    inactive["active"] = false;
    // Dim spans the canvas at alpha 0.6, so Under is not reported against Popup/Title, which has
    // the same box but is listed after Dim. Touching ends at y = 100.5, half a unit into Title's
    // lines, which is too little to count.
    const json dump = Screen({
        Caption("/Canvas/Under", "Under a popup", Rect(100, 100, 200, 60), Rect(100, 100, 200, 60)),
        faded,
        inactive,
        Caption("/Canvas/Debug/Panel/Row", "FPS 60 and more", Rect(100, 100, 50, 60), Rect(0, 0, 900, 60),
                false),
        Picture("/Canvas/Popup/Dim", Rect(0, 0, 720, 1280), 0.6f),
        Caption("/Canvas/Popup/Title", "Over it", Rect(100, 100, 200, 60), Rect(110, 100, 180, 60)),
        Caption("/Canvas/Popup/Touching", "Beside", Rect(100, 40, 200, 60), Rect(100, 40, 200, 60.5f)),
    });
    EXPECT_TRUE(pairlink::testing::CaptionFaults(dump).empty())
        << ::testing::PrintToString(pairlink::testing::CaptionFaults(dump));
}

TEST(CaptionCheck, ReadsOnlyTheSceneShownWhenAsked) {
    json hall = Caption("/Canvas/Title", "Pairlink", Rect(100, 100, 200, 60), Rect(100, 100, 200, 60));
    hall["scene"] = "Main";
    json cards = Caption("/PokerCanvas/Moves", "Moves: 0", Rect(100, 100, 200, 60), Rect(100, 100, 200, 60));
    cards["scene"] = "Poker";
    json banner =
        Caption("/TestBanner/Label", "Test banner", Rect(100, 130, 200, 60), Rect(100, 130, 200, 60));
    banner["scene"] = "DontDestroyOnLoad";
    const json dump = Screen({hall, cards, banner});
    // With no scene chosen, all three captions are compared: y 100 to 160 twice and 130 to 190
    // once, giving three overlapping pairs.
    EXPECT_EQ(pairlink::testing::CaptionFaults(dump).size(), 3u);
    pairlink::testing::CaptionCheckOptions poker;
    poker.scene = "Poker";
    const std::vector<std::string> faults = pairlink::testing::CaptionFaults(dump, poker);
    // Choosing Poker drops the Main caption but keeps the DontDestroyOnLoad banner, leaving one
    // pair.
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("/TestBanner/Label \"Test banner\" overlaps /PokerCanvas/Moves"),
              std::string::npos);
}

TEST(CaptionCheck, AFaintOrPartialCoverHidesNothing) {
    // The veil covers everything but is faint; the plate is opaque but hides only x 100 to 200 of
    // First, which runs to 300. Either way First still counts and collides with Second.
    for (const json& cover : {Picture("/Canvas/Veil", Rect(0, 0, 720, 1280), 0.2f),
                              Picture("/Canvas/Plate", Rect(100, 100, 100, 60), 1.f)}) {
        const json dump = Screen({
            Caption("/Canvas/A", "First", Rect(100, 100, 200, 60), Rect(100, 100, 200, 60)),
            cover,
            Caption("/Canvas/B", "Second", Rect(100, 100, 200, 60), Rect(150, 100, 100, 60)),
        });
        EXPECT_EQ(pairlink::testing::CaptionFaults(dump).size(), 1u) << cover["path"];
    }
}

}  // namespace
