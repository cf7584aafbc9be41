#include "engine/ui/PointerArea.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

using test::MakeBox;
using test::MakeCanvas;

constexpr float kDt = 1.f / 60;

// A board with two cells, a popup over the first cell on the same canvas, and a second canvas above
// with a panel over the second cell; the area reads the pointer in every frame.
class PointerAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject& game = MakeCanvas("Game");
        board = &SceneObject::Create("Board", &game);
        board->Transform().Stretch();
        left = &MakeBox(*board, "Left", {100, 100, 200, 200});
        right = &MakeBox(*board, "Right", {400, 100, 200, 200});
        popup = &MakeBox(game, "Popup", {50, 50, 300, 300});
        panel = &MakeBox(MakeCanvas("Over", 5), "Panel", {350, 50, 300, 300});
        popup->SetActive(false);
        panel->SetActive(false);
    }
    // One frame with the pointer's raw state; what the area saw in it.
    PointerFrame Frame(bool pressed, Vec2 at) {
        rt.Frame(kDt, pressed, at);
        return area.Read(board);
    }

    Runtime rt;
    PointerArea area;
    SceneObject* board = nullptr;
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
    SceneObject* popup = nullptr;
    SceneObject* panel = nullptr;
};

TEST_F(PointerAreaTest, APressOnTheAreaIsSeenDownHeldAndReleasedWhereverItEnds) {
    EXPECT_TRUE(Frame(true, {200, 200}).down);
    const PointerFrame held = Frame(true, {900, 900});
    EXPECT_TRUE(held.held);
    EXPECT_FALSE(held.down);
    EXPECT_TRUE(Frame(false, {900, 900}).up);
    EXPECT_FALSE(Frame(false, {900, 900}).up) << "one release";
}

// What covers the area when the press goes down, on its canvas or another; and a press beside the area.
struct CoverCase {
    const char* name;
    bool popupShown;
    bool panelShown;
    Vec2 at;
};

class PointerAreaCoverTest : public PointerAreaTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(PointerAreaCoverTest, APressSomethingElseTookIsNeverSeenEvenWhenItEndsOnTheArea) {
    const CoverCase& c = GetParam();
    popup->SetActive(c.popupShown);
    panel->SetActive(c.panelShown);
    EXPECT_FALSE(Frame(true, c.at).down);
    // The cover goes away while the press is held; the press then moves onto a cell and ends there.
    popup->SetActive(false);
    panel->SetActive(false);
    EXPECT_FALSE(Frame(true, {200, 200}).held);
    EXPECT_FALSE(Frame(false, {200, 200}).up);
    EXPECT_TRUE(Frame(true, {200, 200}).down) << "the next press is the area's again";
}

const CoverCase kCovers[] = {
    {"PopupOnTheSameCanvas", true, false, {200, 200}},
    {"PanelOnACanvasAbove", false, true, {500, 200}},
    {"NothingUnderThePress", false, false, {360, 900}},
};

INSTANTIATE_TEST_SUITE_P(Covers, PointerAreaCoverTest, ::testing::ValuesIn(kCovers),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PointerAreaTest, LookupsStopAtTheFirstHitThatIsNotTheAreas) {
    std::vector<RaycastResult> hits;
    area.Raycast(board, {200, 200}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object, left);

    popup->SetActive(true);
    area.Raycast(board, {200, 200}, hits);
    EXPECT_TRUE(hits.empty()) << "the cell lies under the popup";
    area.Raycast(board, {500, 200}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object, right);

    panel->SetActive(true);
    area.Raycast(board, {500, 200}, hits);
    EXPECT_TRUE(hits.empty()) << "the cell lies under another canvas's panel";
    area.Raycast(nullptr, {500, 200}, hits);
    EXPECT_TRUE(hits.empty());
}

TEST_F(PointerAreaTest, APressOnTheAreaEndingUnderAPopupIsReleasedButFindsNothingThere) {
    EXPECT_TRUE(Frame(true, {500, 200}).down);
    popup->SetActive(true);
    EXPECT_TRUE(Frame(false, {200, 200}).up);
    std::vector<RaycastResult> hits;
    area.Raycast(board, {200, 200}, hits);
    EXPECT_TRUE(hits.empty());
}

}  // namespace
}  // namespace engine
