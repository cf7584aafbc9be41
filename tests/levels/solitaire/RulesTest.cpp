// The taps' rules on hand-made positions: foundations, columns, runs and the cards that do nothing.
#include "PokerBoard.h"

namespace solitairetest {
namespace {

// Where a card is expected after the tap: a column (1-based) at a place, a foundation (1-based), or
// where it was.
struct Where {
    // Stays is the default, so a Where made from empty braces means the tap must change nothing.
    enum Kind { Column, Foundation, Stays } kind = Stays;
    // Counted from 1 for columns and foundations alike; the test takes one off before it indexes
    // the board's lists.
    int index = 0;
    // The card's place in its column, counted from 1 at the deepest card. It is read for Column
    // only, so OnFoundation passes 0.
    int place = 0;
};
Where InColumn(int c, int place) {
    return {Where::Column, c, place};
}
Where OnFoundation(int f) {
    return {Where::Foundation, f, 0};
}
Where Stays() {
    return {};
}

// One position, one tap and its outcome. Columns and finals fill the board from the first place
// on, and places not listed stay empty. The tapped name is the one Lay gives: suit letter, then
// number, as in "+13".
struct RuleCase {
    const char* name;
    std::vector<std::vector<Face>> columns;
    std::vector<Face> finals;
    const char* tapped;
    Where expected;
};

// PokerBoard is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RulesTest : public PokerBoard, public ::testing::WithParamInterface<RuleCase> {};
class MoveTest : public PokerBoard {};

// gtest appends this to the test's name, so each case name must be unique and hold no spaces or
// punctuation.
std::string CaseName(const ::testing::TestParamInfo<RuleCase>& param) {
    return param.param.name;
}

TEST_P(RulesTest, TapPlaysTheCardByTheRules) {
    const RuleCase& rule = GetParam();
    Build();
    Lay(rule.columns, rule.finals);
    // Lay deals out cards from the front of Cards() and Find searches from the front, so a
    // laid-out card is found ahead of a stock card of the same name.
    PokerBase& card = Find(rule.tapped);
    // Taken after Lay, so the comparison sees only what the tap changed.
    const BoardSnapshot before = CaptureBoard(*board);
    Tap(card);
    switch (rule.expected.kind) {
        case Where::Stays:
            EXPECT_EQ(CaptureBoard(*board), before);
            EXPECT_EQ(board->Moves(), 0);
            break;
        case Where::Foundation:
            // Foundation cards are not fanned: each lies at its container's origin.
            EXPECT_EQ(card.Object().Parent(), board->Final[static_cast<size_t>(rule.expected.index - 1)]);
            EXPECT_EQ(card.Object().Transform().anchoredPosition, (engine::Vec2{0.f, 0.f}));
            EXPECT_EQ(board->Moves(), 1);
            break;
        case Where::Column: {
            const std::vector<PokerBase*> column = Column(rule.expected.index - 1);
            // Stops the test before the next line could index past the column's end.
            ASSERT_GE(column.size(), static_cast<size_t>(rule.expected.place));
            EXPECT_EQ(column[static_cast<size_t>(rule.expected.place - 1)], &card);
            EXPECT_EQ(board->Moves(), 1);
            break;
        }
    }
    ExpectListsMatchContainers();
    // Every card is listed at most once over all columns.
    size_t listed = 0;
    for (const auto& list : board->pokerList) listed += list.size();
    size_t held = 0;
    for (int c = 0; c < PokerMan::kColumns; ++c) held += Column(c).size();
    // A card has one parent, so it counts once in held. Left in its old list as well as the new
    // one, it would make listed one larger.
    EXPECT_EQ(listed, held);
}

// Refusals are set up so that one rule alone decides. The +5 could lie on the -6, but the +2 shown
// on a foundation wants a 3 next, so it stays; with *2 shown instead, it goes to column 2. The
// covered +3 would follow the +2, and the closed +4 would fit on the -5. Add and Mul form one
// group, Sub and Div the other, and a column takes only the opposite group.
INSTANTIATE_TEST_SUITE_P(
    Cases, RulesTest,
    ::testing::Values(
        RuleCase{"ThirteenToAnEmptyColumn", {{kClosed, {'+', 13}}, {}}, {}, "+13", InColumn(2, 1)},
        RuleCase{"OnlyAThirteenToAnEmptyColumn", {{kClosed, {'+', 12}}, {}}, {}, "+12", Stays()},
        RuleCase{"AceToTheFirstEmptyFoundation", {{{'*', 1}}}, {{'-', 1}}, "*1", OnFoundation(2)},
        RuleCase{"AceWithEveryFoundationTakenDoesNothing",
                 {{{'*', 1}}},
                 {{'+', 2}, {'-', 2}, {'*', 3}, {'/', 2}},
                 "*1",
                 Stays()},
        RuleCase{
            "NextOfItsSuitGoesUp", {{{'+', 3}}, {{'-', 4}}}, {{'/', 5}, {'+', 2}}, "+3", OnFoundation(2)},
        RuleCase{"ShownSuitThatDoesNotFollowStopsEvenWithAColumnFree",
                 {{{'+', 5}}, {{'-', 6}}},
                 {{'+', 2}},
                 "+5",
                 Stays()},
        RuleCase{"WithoutItsSuitShownItGoesOnTheColumn",
                 {{{'+', 5}}, {{'-', 6}}},
                 {{'*', 2}},
                 "+5",
                 InColumn(2, 2)},
        RuleCase{"GroupBOnASevenOfAdd", {{{'-', 6}}, {{'-', 7}}, {{'+', 7}}}, {}, "-6", InColumn(3, 2)},
        RuleCase{"GroupBOnASevenOfMul", {{{'-', 6}}, {{'/', 7}}, {{'*', 7}}}, {}, "-6", InColumn(3, 2)},
        RuleCase{"GroupBNeverOnGroupB", {{{'-', 6}}, {{'-', 7}}, {{'/', 7}}}, {}, "-6", Stays()},
        RuleCase{
            "TheFirstAcceptingColumnTakesIt", {{{'-', 6}}, {{'*', 7}}, {{'+', 7}}}, {}, "-6", InColumn(2, 2)},
        RuleCase{"ACoveredCardNeverGoesUp", {{{'+', 3}, {'-', 2}}}, {{'+', 2}}, "+3", Stays()},
        RuleCase{"AFoundationCardStays", {{}}, {{'+', 1}}, "+1", Stays()},
        RuleCase{
            "AClosedColumnCardDoesNothing", {{{'+', 4, false}, {'-', 9}}, {{'-', 5}}}, {}, "+4", Stays()}),
    CaseName);

// The 9 is covered by the 8, so it takes the 8 along. Column 2's 3 accepts nothing here, and the
// empty columns want a 13, which leaves the 10 in column 3.
TEST_F(MoveTest, ARunMovesWholeOntoTheColumnAndTheSourceOpensItsNewTop) {
    Build();
    Lay({{kClosed, {'-', 9}, {'+', 8}}, {{'+', 3}}, {{'*', 10}}});
    PokerBase& nine = Find("-9");
    PokerBase& eight = Find("+8");
    // Held before the tap, while the closed card is still the deepest of three.
    PokerBase& under = *Column(0).front();
    Tap(nine);
    EXPECT_EQ(Column(2), (std::vector<PokerBase*>{&Find("*10"), &nine, &eight}));
    EXPECT_EQ(nine.x, 3);
    EXPECT_EQ(nine.y, 2);
    EXPECT_EQ(eight.x, 3);
    EXPECT_EQ(eight.y, 3);
    EXPECT_EQ(nine.Object().Transform().anchoredPosition, (engine::Vec2{0.f, -60.f}));
    EXPECT_EQ(eight.Object().Transform().anchoredPosition, (engine::Vec2{0.f, -120.f}));
    EXPECT_EQ(Column(0), (std::vector<PokerBase*>{&under}));
    EXPECT_TRUE(under.Open);
    EXPECT_FALSE(under.Mask->ActiveSelf());
    EXPECT_EQ(board->Moves(), 1);
    ExpectListsMatchContainers();
}

TEST_F(MoveTest, AWasteCardLeavesTheWasteForAColumnOrAFoundation) {
    Build();
    Lay({{{'+', 8}}, {{'*', 2}}});
    // The stock's top two cards become the 7 of Sub and the ace of Div.
    std::vector<PokerBase*> closed = Stock();
    PokerBase& seven = **(closed.end() - 1);
    PokerBase& ace = **(closed.end() - 2);
    // Lay gave the undealt cards the value 12 of Div, so playable values must be set before the
    // cards are drawn.
    seven.SetValue({PokerType::Sub, 7});
    ace.SetValue({PokerType::Div, 1});
    TapStock();
    Tap(seven);
    EXPECT_EQ(Column(0).back(), &seven);
    // Lay sets this flag on stock cards; a card in a column must have it cleared.
    EXPECT_FALSE(seven.oldPar);
    EXPECT_EQ(seven.Object().Transform().anchoredPosition, (engine::Vec2{0.f, -60.f}));
    TapStock();
    Tap(ace);
    EXPECT_EQ(Pile(0), (std::vector<PokerBase*>{&ace}));
    EXPECT_TRUE(Waste().empty());
    // Two draws and two plays: turning a card over counts as a move too.
    EXPECT_EQ(board->Moves(), 4);
    ExpectListsMatchContainers();
}

TEST_F(MoveTest, ALongColumnClosesUpOnTheCanvasKeepsEveryCardTappableAndOpensAgainWhenItShortens) {
    Build();
    // Six closed cards under a run from 13 down to 5: fifteen cards, as many as fit 60 apart.
    std::vector<Face> fitting(6, kClosed);
    // Odd numbers get Add and even ones Sub, so the groups alternate as a run needs. These eight
    // cards make fourteen with the closed ones, and the tapped 5 is the fifteenth.
    for (int n = 13; n >= 6; --n) fitting.push_back({n % 2 == 1 ? '+' : '-', n});
    Lay({fitting, {{'*', 5}}});
    Tap(Find("*5"));
    ASSERT_EQ(Column(0).size(), 15u);
    EXPECT_EQ(Column(0).back()->Object().Transform().anchoredPosition, (engine::Vec2{0.f, -60.f * 14}));
    // One more, down to 4: sixteen cards, one past what 60 apart fits.
    std::vector<Face> longColumn(6, kClosed);
    for (int n = 13; n >= 4; --n) longColumn.push_back({n % 2 == 1 ? '+' : '-', n});
    // Lay itself spaces cards 60 apart whatever the length; the column closes up when the tapped 3
    // joins it as the seventeenth card.
    Lay({longColumn, {{'*', 3}}, {{'/', 10}}});
    Tap(Find("*3"));
    ASSERT_EQ(Column(0).size(), 17u);

    // Seventeen cards have sixteen gaps: 840 / 16 = 52.5. The last card then hangs 840 down, and
    // its lower edge is at 975 - 840 - 134 = 1.
    const float step = kColumnRoom / 16.f;
    for (size_t j = 0; j < Column(0).size(); ++j) {
        const PokerBase& card = *Column(0)[j];
        EXPECT_FLOAT_EQ(card.Object().Transform().anchoredPosition.y, -step * static_cast<float>(j));
        EXPECT_GE(card.Object().Transform().WorldRect().y, 0.f) << "card " << j + 1 << " off the canvas";
    }
    // A covered card of the closed-up column still takes its tap: the 9 and its run go onto the 10.
    Tap(Find("+9"));
    // The 10 plus seven moved cards, 9 down to 3.
    ASSERT_EQ(Column(2).size(), 8u);
    EXPECT_EQ(Column(2)[1], &Find("+9"));
    // Ten cards again: back to the usual fan, as every short column.
    EXPECT_EQ(Column(0).size(), 10u);
    // This check expects gaps of 60, so it also proves the fan has opened again; it would fail on
    // the closed-up column.
    ExpectListsMatchContainers();
}

TEST_F(MoveTest, OnlyTheNewestWasteCardPlays) {
    Build();
    Lay({{{'+', 8}}});
    std::vector<PokerBase*> closed = Stock();
    PokerBase& seven = **(closed.end() - 1);
    // A 7 of Sub fits on the 8 of Add, so being covered in the waste is the only thing that holds
    // it back.
    seven.SetValue({PokerType::Sub, 7});
    (*(closed.end() - 2))->SetValue({PokerType::Div, 12});
    TapStock();
    TapStock();
    Tap(seven);  // fanned at -45 under the newest card
    EXPECT_EQ(seven.Object().Parent(), waste);
    EXPECT_EQ(Column(0).size(), 1u);
}

}  // namespace
}  // namespace solitairetest
