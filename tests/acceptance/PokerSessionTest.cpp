// The card game through the automation driver: started on its own with a seed, and opened over the hall.
#include <algorithm>
#include <map>

#include "SessionFixture.h"
#include "backends/sdl/OffscreenCanvas.h"

namespace acceptance {
namespace {

// Each test writes an automation script, runs the program on it from start to end, and then reads
// the JSON dumps and screenshots the script left in the test's folder. Objects are found by their
// path in the scene tree, so a renamed object or a new layer between a pile and its cards breaks
// these tests even when the game plays the same.
class PokerSessionTest : public SessionTest {
protected:
    // The default seed matters: the tests that name single cards, such as Add6 on column 5, hold
    // only for the deal of seed 4. Another seed needs its own card names and positions.
    RunResult RunPoker(const std::string& text, int seed = 4) {
        std::ofstream(dir / "session.script") << text;
        return Run({"--scene", "Poker", "--headless", "--script", "session.script", "--prefs", PrefsPath(),
                    "--seed", std::to_string(seed)});
    }

    // The cards directly under a container, in draw order.
    static std::vector<json> CardsUnder(const json& tree, const std::string& container) {
        // The order of the dump's object list is kept, so back() is the card on top of a pile and
        // index k + 1 is the card that covers card k.
        std::vector<json> cards;
        for (const auto& o : tree["objects"]) {
            const std::string path = o["path"];
            // A match at position 0 is a prefix test. The added slash keeps a container from also
            // matching a sibling whose name merely begins with the same text.
            if (path.rfind(container + "/", 0) != 0) continue;
            const std::string rest = path.substr(container.size() + 1);
            // No further slash means a direct child, so the parts of a card are passed over. The
            // Mask child tells a card from anything else lying in the container.
            if (rest.find('/') == std::string::npos && Has(tree, path + "/Mask")) cards.push_back(o);
        }
        return cards;
    }
    // A card's Mask covers its face, so an inactive Mask means the card is open.
    static bool FaceUp(const json& tree, const json& card) {
        return ObjectAt(tree, std::string(card["path"]) + "/Mask")["active"] == false;
    }
};

// Checks the deal card by card: column c holds c cards with only the last one open, which makes 28
// in the columns and 24 in the stock. It then draws three cards and compares the waste with the
// stock as it was before.
TEST_F(PokerSessionTest, ASeededDealStartsOnItsOwnAndTheWasteFans) {
    const std::string script =
        "wait 2\ndump deal.json\ntap @/PokerCanvas/StockPlace\ntap @/PokerCanvas/StockPlace\n"
        "tap @/PokerCanvas/StockPlace\ndump drawn.json\n";
    RunResult run = RunPoker(script);
    ASSERT_EQ(run.status, 0) << run.output;
    const json deal = Dump("deal.json");
    // Counts cards by name across the columns and the stock. With 28 + 24 cards looked at, 52
    // different names leave no room for a duplicate.
    std::map<std::string, int> seen;
    for (int c = 1; c <= 7; ++c) {
        const std::vector<json> column = CardsUnder(deal, "/PokerCanvas/Columns/Column" + std::to_string(c));
        ASSERT_EQ(column.size(), static_cast<size_t>(c));
        for (size_t j = 0; j < column.size(); ++j) {
            EXPECT_EQ(FaceUp(deal, column[j]), j + 1 == column.size()) << column[j]["path"];
            seen[column[j]["name"]]++;
        }
        const json& top = column.back();
        EXPECT_EQ(ObjectAt(deal, std::string(top["path"]) + "/Text")["text"].get<std::string>().size() >= 2,
                  true);
    }
    const std::vector<json> stock = CardsUnder(deal, "/PokerCanvas/Stock");
    ASSERT_EQ(stock.size(), 24u);
    for (const json& card : stock) {
        EXPECT_FALSE(FaceUp(deal, card));
        seen[card["name"]]++;
    }
    EXPECT_EQ(seen.size(), 52u) << "every suit and rank once";
    EXPECT_EQ(ObjectAt(deal, "/PokerCanvas/TopBar/MovesText")["text"], "Moves: 0");

    const json drawn = Dump("drawn.json");
    const std::vector<json> waste = CardsUnder(drawn, "/PokerCanvas/Waste");
    ASSERT_EQ(waste.size(), 3u);
    const float newest = waste[2]["rect"]["x"];
    // Offsets are measured from the newest card, so the test does not depend on where the waste
    // pile stands: each older card lies 45 units further left, giving -90, -45 and 0.
    EXPECT_FLOAT_EQ(waste[1]["rect"]["x"].get<float>() - newest, -45.f);
    EXPECT_FLOAT_EQ(waste[0]["rect"]["x"].get<float>() - newest, -90.f);
    // The cards drawn were the stock's top three, newest last.
    EXPECT_EQ(waste[2]["name"], stock[21]["name"]);
    // The top of the stock is its last entry, so the first tap takes stock[23], the second
    // stock[22] and the third stock[21]. The oldest card of the waste is therefore stock[23].
    EXPECT_EQ(waste[0]["name"], stock[23]["name"]);
    EXPECT_EQ(ObjectAt(drawn, "/PokerCanvas/TopBar/MovesText")["text"], "Moves: 3");

    // The same seed deals the same cards.
    ASSERT_EQ(RunPoker(script).status, 0);
    // The second run overwrites deal.json, while `deal` still holds the first run's tree. Whole
    // trees are compared, so a difference in position or text fails as well as one in the cards.
    EXPECT_EQ(Dump("deal.json"), deal);
}

// One run covers a legal and a refused drop. The six is pressed, moved in two steps and dumped
// while still held, then let go over column 2; after that the four is dragged to column 1, which
// does not take it.
TEST_F(PokerSessionTest, ADraggedCardFollowsTheFingerAndDropsWhereTheRulesLetIt) {
    // Seed 4 deals the 6 of Add on column 5, the 7 of Div on column 2 and the 4 of Mul on column 7.
    constexpr const char* kSix = "/PokerCanvas/Columns/Column5/Add6";
    RunResult run = RunPoker("wait 2\ndump deal.json\ndown @" + std::string(kSix) +
                             "\nmove 420 640\nmove 300 660\ndump carried.json\nshot carried.png\n"
                             "move 160 700\nup 160 700\ndump dropped.json\n"
                             "drag @/PokerCanvas/Columns/Column7/Mul4 60 700\ndump refused.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json deal = Dump("deal.json");
    ASSERT_TRUE(Has(deal, kSix));
    ASSERT_TRUE(Has(deal, "/PokerCanvas/Columns/Column2/Div7"));

    const json carried = Dump("carried.json");
    const json held = ObjectAt(carried, "/PokerCanvas/DragLayer/Add6");
    ASSERT_FALSE(held.is_null()) << "the card is carried over every pile";
    const json from = ObjectAt(deal, kSix)["rect"];
    // A script target given as @path presses the middle of the object, so the press point is
    // worked out from the card's rect before the drag.
    const float pressX = from["x"].get<float>() + from["w"].get<float>() * 0.5f;
    const float pressY = from["y"].get<float>() + from["h"].get<float>() * 0.5f;
    // The card must shift by exactly as much as the pointer, from the press to the last move at
    // (300, 660). A card that jumped to centre itself on the finger or lagged a step behind would
    // fail here.
    EXPECT_FLOAT_EQ(held["rect"]["x"].get<float>() - from["x"].get<float>(), 300.f - pressX);
    EXPECT_FLOAT_EQ(held["rect"]["y"].get<float>() - from["y"].get<float>(), 660.f - pressY);
    EXPECT_EQ(ObjectAt(carried, "/PokerCanvas/TopBar/MovesText")["text"], "Moves: 0");

    const json dropped = Dump("dropped.json");
    EXPECT_TRUE(Has(dropped, "/PokerCanvas/Columns/Column2/Add6"));
    EXPECT_EQ(ObjectAt(dropped, "/PokerCanvas/TopBar/MovesText")["text"], "Moves: 1");
    EXPECT_EQ(CardsUnder(dropped, "/PokerCanvas/DragLayer").size(), 0u);
    // Taking the six away uncovers a closed card, which has to turn over by itself. The count
    // above is still 1, so the turn is not a move of its own.
    EXPECT_TRUE(FaceUp(dropped, CardsUnder(dropped, "/PokerCanvas/Columns/Column5").back()));

    // The 4 of Mul let go over the 11 of Add: back where it lay, and no move.
    const json refused = Dump("refused.json");
    // Column 7 was not touched before, so its rect in the first dump is the place the card must
    // return to.
    EXPECT_EQ(ObjectAt(refused, "/PokerCanvas/Columns/Column7/Mul4")["rect"],
              ObjectAt(deal, "/PokerCanvas/Columns/Column7/Mul4")["rect"]);
    EXPECT_EQ(ObjectAt(refused, "/PokerCanvas/TopBar/MovesText")["text"], "Moves: 1");
}

// Plays the three cases in one run: a new deal with no move made, one refused after a move, and
// one confirmed. The order matters, since the single stock tap between them is what makes the game
// count as in progress.
TEST_F(PokerSessionTest, NewDealAsksBeforeItThrowsAGameInProgressAway) {
    constexpr const char* kDeal = "tap @/PokerCanvas/TopBar/BtnNewDeal\nwait 1\n";
    // The leading std::string makes each + join text; two bare literals or kDeal and a literal
    // could not be added by themselves.
    RunResult run =
        RunPoker(std::string("wait 2\n") + kDeal + "dump fresh.json\n" + "tap @/PokerCanvas/StockPlace\n" +
                 kDeal + "dump asked.json\nshot asked.png\n" + "key Escape\nwait 1\ndump kept.json\n" +
                 kDeal + "tap @/PokerCanvas/DealConfirm/Card/BtnDeal\nwait 1\ndump dealt.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // Nothing played yet: nothing to lose, so no question.
    const json fresh = Dump("fresh.json");
    EXPECT_FALSE(Has(fresh, "/PokerCanvas/DealConfirm"));
    EXPECT_EQ(CardsUnder(fresh, "/PokerCanvas/Stock").size(), 24u);

    const json asked = Dump("asked.json");
    ASSERT_TRUE(Has(asked, "/PokerCanvas/DealConfirm/Card/BtnKeep"));
    EXPECT_EQ(ObjectAt(asked, "/PokerCanvas/DealConfirm/Card/Title")["text"], "Deal again?");
    EXPECT_EQ(CardsUnder(asked, "/PokerCanvas/Waste").size(), 1u);

    // The back key is No: the game goes on as it was.
    const json kept = Dump("kept.json");
    EXPECT_FALSE(Has(kept, "/PokerCanvas/DealConfirm"));
    // The columns must still be there: Escape may close only the question, not the card game under
    // it as well.
    EXPECT_TRUE(Has(kept, "/PokerCanvas/Columns"));
    EXPECT_EQ(ObjectAt(kept, "/PokerCanvas/TopBar/MovesText")["text"], "Moves: 1");
    EXPECT_EQ(CardsUnder(kept, "/PokerCanvas/Waste").size(), 1u);

    const json dealt = Dump("dealt.json");
    EXPECT_FALSE(Has(dealt, "/PokerCanvas/DealConfirm"));
    EXPECT_EQ(ObjectAt(dealt, "/PokerCanvas/TopBar/MovesText")["text"], "Moves: 0");
    EXPECT_TRUE(CardsUnder(dealt, "/PokerCanvas/Waste").empty());
    EXPECT_EQ(CardsUnder(dealt, "/PokerCanvas/Stock").size(), 24u);
}

// A rectangle in the dump's coordinates, where y grows upwards, so bottom is the smaller value.
struct Area {
    float left, bottom, right, top;
    // Half a unit of slack on each side lets edges that should coincide differ by rounding.
    bool Contains(const Area& inner) const {
        return inner.left >= left - 0.5f && inner.right <= right + 0.5f && inner.bottom >= bottom - 0.5f &&
               inner.top <= top + 0.5f;
    }
    // Left and bottom edges belong to the area, right and top edges do not, so a point on the
    // border of two touching areas counts for just one of them.
    bool Contains(float x, float y) const { return x >= left && x < right && y >= bottom && y < top; }
};

Area AreaOf(const json& object) {
    const json& r = object["rect"];
    const float x = r["x"], y = r["y"], w = r["w"], h = r["h"];
    return {x, y, x + w, y + h};
}

// The label's ink: the red of + and * or the navy of - and /.
bool IsInk(engine::sdl::RgbaPixel p) {
    // Each channel may be off by up to 29, which still accepts strokes slightly blended with the
    // card at their edges but not the paler pixels further out.
    auto near = [&p](int r, int g, int b) {
        return std::abs(p.r - r) < 30 && std::abs(p.g - g) < 30 && std::abs(p.b - b) < 30;
    };
    return near(0xD3, 0x26, 0x3A) || near(0x1E, 0x2A, 0x4A);
}

// Works on two levels: the label's box from the dump must fit in the uncovered part of its card,
// and the screenshot must show the ink staying within that box. The second check is needed because
// text can be drawn beyond the rect the dump reports.
TEST_F(PokerSessionTest, EveryOpenCardShowsItsWholeCornerInThePartOfItThatShows) {
    // Seed 4 shows the 11 of Add on column 1 and draws the 11 and the 13 of Mul under the 5 of Mul.
    RunResult run = RunPoker(
        "wait 2\ntap @/PokerCanvas/StockPlace\ntap @/PokerCanvas/StockPlace\ntap @/PokerCanvas/StockPlace\n"
        "wait 1\ndump drawn.json\nshot drawn.png\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json tree = Dump("drawn.json");
    engine::sdl::RgbaImage shot;
    ASSERT_TRUE(engine::sdl::ReadImage((dir / "drawn.png").string(), shot));
    // At this width one pixel equals one unit of the dump, so rects can be used as pixel positions
    // without scaling.
    ASSERT_EQ(shot.width, 720);

    std::vector<std::string> containers = {"/PokerCanvas/Waste"};
    for (int c = 1; c <= 7; ++c) containers.push_back("/PokerCanvas/Columns/Column" + std::to_string(c));
    int checked = 0;
    bool twoDigitsFanned = false;
    for (const std::string& container : containers) {
        const std::vector<json> cards = CardsUnder(tree, container);
        const bool fansLeft = container == "/PokerCanvas/Waste";
        for (size_t k = 0; k < cards.size(); ++k) {
            if (!FaceUp(tree, cards[k])) continue;
            const std::string path = cards[k]["path"];
            const Area card = AreaOf(cards[k]);
            // What the next card leaves of this one: a left strip in the waste, a top strip in a column.
            Area shown = card;
            // The last card of a pile is covered by nothing and keeps its full area. In the waste
            // the next card starts 45 units further right, so only a strip 45 wide remains of the
            // one below.
            if (k + 1 < cards.size()) {
                const Area next = AreaOf(cards[k + 1]);
                if (fansLeft) {
                    shown.right = next.left;
                } else {
                    shown.bottom = next.top;
                }
            }
            std::vector<json> labels;
            for (const char* part : {"/Text", "/Index"}) {
                const json label = ObjectAt(tree, path + part);
                if (!label.is_null() && label["active"].get<bool>() &&
                    !label["text"].get<std::string>().empty())
                    labels.push_back(label);
            }
            // Text and Index are two possible places for the corner label. Exactly one may be
            // active and non-empty, or a card would show its value twice or not at all.
            ASSERT_EQ(labels.size(), 1u) << path << " shows one corner";
            const Area box = AreaOf(labels[0]);
            EXPECT_TRUE(shown.Contains(box)) << path << " \"" << labels[0]["text"].get<std::string>()
                                             << "\" runs out of the part of the card that shows";
            // Names are three letters and the rank, so more than four characters means a rank of
            // 10 or above, such as Mul11. These are the widest labels, and under a following card
            // they have the least room.
            if (fansLeft && k + 1 < cards.size() && cards[k]["name"].get<std::string>().size() > 4)
                twoDigitsFanned = true;
            // No ink of the corner spills out of its box (a wrapped label would) within what shows,
            // the badge aside.
            const Area badge = AreaOf(ObjectAt(tree, path + "/Badge"));
            int inside = 0, spilt = 0;
            for (int y = static_cast<int>(shown.bottom); y < static_cast<int>(shown.top); ++y) {
                for (int x = static_cast<int>(shown.left); x < static_cast<int>(shown.right); ++x) {
                    // Image rows count from the top and the dump's y from the bottom, so y = 0
                    // reads row 1279 of the 1280.
                    if (!IsInk(shot.At(x, 1279 - y))) continue;
                    // The pixel is judged by its centre, which keeps pixels on a box's edge from
                    // being decided by rounding.
                    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                    if (box.Contains(px, py)) {
                        ++inside;
                    } else if (!badge.Contains(px, py)) {
                        ++spilt;
                    }
                }
            }
            // Without this lower bound a missing label would pass, since no ink also means no
            // spilt ink.
            EXPECT_GT(inside, 20) << path << ": its corner is drawn";
            EXPECT_EQ(spilt, 0) << path << ": ink outside its corner";
            ++checked;
        }
    }
    // Seven open column cards and three in the waste. The total shows that the loop did not skip
    // cards because a path or the Mask test stopped matching.
    EXPECT_EQ(checked, 10);
    EXPECT_TRUE(twoDigitsFanned) << "the deal still fans a two-digit card in the waste";
}

// The way in leads from the level back to the hall and from there to the cards. The hall stays
// active underneath, so leaving has only to remove the card canvas, and the play button must still
// offer the level set at the start.
TEST_F(PokerSessionTest, OpenedOverTheHallItsBackButtonLeavesTheGameAsItWas) {
    SetLevel(3);
    RunResult run = RunScript(
        "wait 1s\ntap @/Canvas/GameScreen/BtnBack\ntap @/Canvas/MainScreen/BtnCards\nwait 1\ndump "
        "cards.json\n"
        "tap @/PokerCanvas/TopBar/BtnBack\nwait 2\ndump hall.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json cards = Dump("cards.json");
    EXPECT_TRUE(Has(cards, "/PokerCanvas/Columns/Column7"));
    EXPECT_EQ(ObjectAt(cards, "/Canvas/MainScreen")["active"], true);
    const json hall = Dump("hall.json");
    EXPECT_FALSE(Has(hall, "/PokerCanvas"));
    EXPECT_EQ(hall["game"]["state"], "Hall");
    EXPECT_EQ(ObjectAt(hall, "/Canvas/MainScreen/BtnPlay/Label")["text"], "PLAY LEVEL 3");
}

// Here the program starts in the card scene with no hall to return to, so the same button has to
// bring up the main game instead.
TEST_F(PokerSessionTest, StartedOnItsOwnItsBackButtonStartsTheGame) {
    RunResult run = RunPoker("wait 2\ntap @/PokerCanvas/TopBar/BtnBack\nwait 3s\ndump game.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json game = Dump("game.json");
    EXPECT_FALSE(Has(game, "/PokerCanvas"));
    EXPECT_TRUE(Has(game, "/GamePlay"));
}

// After one second the program is in a level, not the hall, and the scene command must fail rather
// than be ignored: the run ends with status 2 and names the script's second line, where the
// command stands.
TEST_F(PokerSessionTest, TheCardsDoNotOpenOverALevel) {
    RunResult run = RunScript("wait 1s\nscene Poker\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("session.script:2: scene Poker cannot open now"), std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace acceptance
