/*
 * Checks which graphics a screen point hits and in what order. Within one canvas a
 * GraphicRaycaster returns its hits topmost first, the reverse of the drawing order; RaycastAll
 * joins the canvases, highest sorting order first. The tests change objects and raycast at once
 * without running a frame, so results must follow the current state of the components. Hits are
 * compared by object name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using test::MakeBox;
using test::MakeCanvas;

std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> names;
    for (const RaycastResult& hit : hits) names.push_back(hit.object->Name());
    return names;
}

// Canvas
//   Back (0,0,300,300)
//     Inner (50,50,200,200)        one Image
//       Label (0,0,200,200)        a Text
//   Front (100,100,300,300)
struct Board {
    // Plain pointers into the current runtime's scene; they are valid only while that runtime
    // lives.
    SceneObject* canvas;
    SceneObject* back;
    SceneObject* inner;
    SceneObject* label;
    SceneObject* front;
};

// Needs a live Runtime. Front is made after Back and so lies over Back's whole subtree, and Label
// is stretched to cover Inner exactly.
Board MakeBoard() {
    Board b{};
    b.canvas = &MakeCanvas("Canvas");
    b.back = &MakeBox(*b.canvas, "Back", {0, 0, 300, 300});
    b.inner = &MakeBox(*b.back, "Inner", {50, 50, 200, 200});
    b.label = &SceneObject::Create("Label", b.inner);
    b.label->Transform().Stretch();
    b.label->AddComponent<Text>().text = "hi";
    b.front = &MakeBox(*b.canvas, "Front", {100, 100, 300, 300});
    return b;
}

// One change to a fresh board and the names then expected at the same point. The change runs after
// the board is built and before the raycast.
struct RaycastCase {
    const char* name;
    std::function<void(Board&)> change;
    std::vector<std::string> expected;
};

TEST(Raycast, ReturnsEveryHitTopmostFirstAndSkipsWhatCannotCatchRays) {
    const RaycastCase cases[] = {
        {"later sibling over earlier, children over parents",
         [](Board&) {},
         {"Front", "Label", "Inner", "Back"}},
        {"raycastTarget false",
         [](Board& b) { b.inner->GetComponent<Image>()->raycastTarget = false; },
         {"Front", "Label", "Back"}},
        {"disabled graphic",
         [](Board& b) { b.front->GetComponent<Image>()->SetEnabled(false); },
         {"Label", "Inner", "Back"}},
        {"inactive subtree", [](Board& b) { b.inner->SetActive(false); }, {"Front", "Back"}},
        {"marked for destruction", [](Board& b) { Destroy(b.inner); }, {"Front", "Back"}},
        {"group blocking no raycasts hides its own object and subtree",
         [](Board& b) { b.inner->AddComponent<CanvasGroup>().blocksRaycasts = false; },
         {"Front", "Back"}},
        {"disabled group blocks nothing",
         [](Board& b) {
             auto& group = b.back->AddComponent<CanvasGroup>();
             group.blocksRaycasts = false;
             // If the disabled group were still obeyed, Back, Inner and Label would all vanish and
             // leave only Front.
             group.SetEnabled(false);
         },
         {"Front", "Label", "Inner", "Back"}},
        {"non-interactable group still catches rays",
         [](Board& b) { b.back->AddComponent<CanvasGroup>().interactable = false; },
         {"Front", "Label", "Inner", "Back"}},
        {"reordered siblings",
         [](Board& b) { b.back->SetAsLastSibling(); },
         {"Label", "Inner", "Back", "Front"}},
    };
    for (const RaycastCase& c : cases) {
        // Puts the case's name into any failure message, since all cases share the one check
        // below.
        SCOPED_TRACE(c.name);
        // A new runtime for each case keeps one case's changes out of the next.
        Runtime rt;
        Board board = MakeBoard();
        c.change(board);
        std::vector<RaycastResult> hits;
        // The point lies in all four rects: Back spans 0 to 300, Inner and Label 50 to 250, Front
        // 100 to 400. Whatever is missing from the result was thus left out by the change, not by
        // its position.
        board.canvas->GetComponent<GraphicRaycaster>()->Raycast({150, 150}, hits);
        EXPECT_EQ(Names(hits), c.expected);
    }
}

TEST(Raycast, HitsAreInsideTheWorldRectAndCarryTheirGraphic) {
    Runtime rt;
    Board board = MakeBoard();
    auto& raycaster = *board.canvas->GetComponent<GraphicRaycaster>();
    std::vector<RaycastResult> hits;
    raycaster.Raycast({20, 20}, hits);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Back"}));
    EXPECT_EQ(hits[0].graphic, board.back->GetComponent<Image>());
    // Front starts at 100 and is 300 wide, so 399 is just inside its far edge and 401 below is
    // just outside.
    raycaster.Raycast({399, 399}, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Front"}));
    raycaster.Raycast({401, 150}, hits);  // the output is replaced, not appended to
    EXPECT_TRUE(hits.empty());
    // Scale moves the rect the raycaster tests.
    board.front->Transform().localScale = {0.5f, 0.5f, 1.f};
    // Front halves to 150 with its corner kept at (100, 100), so it now ends at 250. Inner ends at
    // 250 too, which leaves only Back at 260, while 240 is inside all four.
    raycaster.Raycast({260, 260}, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Back"}));
    raycaster.Raycast({240, 240}, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Front", "Label", "Inner", "Back"}));
}

TEST(Raycast, CanvasesAreSearchedBySortingOrderThenSceneOrder) {
    Runtime rt;
    SceneObject& high = MakeCanvas("High", 10);
    MakeBox(high, "HighBox", {0, 0, 100, 100});
    SceneObject& low = MakeCanvas("Low", 0);
    MakeBox(low, "LowBox", {0, 0, 100, 100});
    SceneObject& lowLater = MakeCanvas("LowLater", 0);
    MakeBox(lowLater, "LowLaterBox", {0, 0, 100, 100});
    SceneObject& noRaycaster = SceneObject::Create("Plain");
    // The highest order of all, but without a raycaster this canvas is not searched, so its box
    // must not show up.
    noRaycaster.AddComponent<Canvas>().sortingOrder = 20;
    MakeBox(noRaycaster, "Unseen", {0, 0, 100, 100});
    EventSystem& events = SceneObject::Create("EventSystem").AddComponent<EventSystem>();

    std::vector<RaycastResult> hits;
    events.RaycastAll({50, 50}, hits);
    // HighBox leads with order 10. The other two tie at 0, and there the later canvas wins because
    // it is drawn on top.
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"HighBox", "LowLaterBox", "LowBox"}));

    high.GetComponent<Canvas>()->sortingOrder = -1;
    lowLater.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    events.RaycastAll({50, 50}, hits);
    // With order -1 HighBox drops below LowBox, and LowLaterBox is missing because its raycaster
    // is off even though its canvas is still enabled.
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"LowBox", "HighBox"}));

    low.GetComponent<Canvas>()->SetEnabled(false);  // a disabled canvas catches nothing
    events.RaycastAll({50, 50}, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"HighBox"}));
}

}  // namespace
}  // namespace engine
