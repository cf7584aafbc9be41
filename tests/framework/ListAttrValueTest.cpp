/*
 * Pins how a list attribute turns a bar-separated string from the store into a list and back, and
 * in what order it saves and notifies. Record adds each notification to the fixture's event list,
 * where the attribute's store writes also appear, so one comparison checks both content and order.
 * A restart is imitated by building a second attribute on the same key and calling Init on it.
 */
#include "framework/ListAttrValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AttrTestFixture.h"

namespace framework {
namespace {

using Events = std::vector<std::string>;
using Ints = std::vector<int>;
using Strings = std::vector<std::string>;

class ListAttrTest : public AttrTest {
protected:
    // Works for int and string lists alike; a list of 3, 0 and 4 is recorded as "notify [3,0,4]".
    template <class Attr>
    void Record(Attr& attr) {
        attr.Subscribe([this](const auto& list) {
            std::string text = "notify [";
            for (size_t i = 0; i < list.size(); ++i) {
                if (i > 0) text += ",";
                // Chosen at compile time because std::to_string does not accept a string, while
                // appending an int directly would add a single character. The decay strips the
                // const reference that list[i] yields.
                if constexpr (std::is_same_v<std::decay_t<decltype(list[i])>, int>) {
                    text += std::to_string(list[i]);
                } else {
                    text += list[i];
                }
            }
            events.push_back(text + "]");
        });
    }
};

TEST_F(ListAttrTest, IntInitSkipsBlankPiecesReadsJunkAsZeroAndSavesTheNormalForm) {
    // The pieces are "3", "x", "", "4" and " ". The empty and the blank one are dropped, and "x"
    // stays as 0.
    Stored().SetString("UnlockedSkin", "3|x||4| ");
    IntListAttrValue unlocked("UnlockedSkin", "");
    // Subscribed before Init so that the notification raised by loading is caught as well.
    Record(unlocked);
    unlocked.Init();
    EXPECT_EQ(unlocked.Value(), (Ints{3, 0, 4}));
    EXPECT_EQ(TakeEvents(), (Events{"set UnlockedSkin='3|0|4'", "notify [3,0,4]"}));
}

TEST_F(ListAttrTest, InitOfEmptyOrAbsentEntriesGivesAnEmptyListAndStoresTheEmptyString) {
    struct Case {
        const char* name;
        const char* stored;  // nullptr: no entry
        const char* defaultValue;
        const char* expectedEntry;
        Ints expected;
    };
    // An empty entry still counts as present, so the default "1|2" is ignored there. In "5| -6 |"
    // the spaces around -6 and the last, empty piece vanish, and the tidy form "5|-6" is what gets
    // stored.
    const Case cases[] = {
        {"empty entry", "", "1|2", "", {}},
        {"only blanks", " | |\t", "", "", {}},
        {"absent, empty default", nullptr, "", "", {}},
        {"absent, listed default", nullptr, "5| -6 |", "5|-6", {5, -6}},
        {"entry wins over default", "7", "1|2", "7", {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one key, so an entry left by the previous case would hide the default.
        Stored().DeleteAll();
        if (c.stored) Stored().SetString("Skins", c.stored);
        IntListAttrValue skins("Skins", c.defaultValue);
        skins.Init();
        EXPECT_EQ(skins.Value(), c.expected);
        // Tells a stored empty string apart from no entry at all.
        ASSERT_TRUE(Stored().HasKey("Skins"));
        EXPECT_EQ(Stored().GetString("Skins", "absent"), c.expectedEntry);
    }
}

TEST_F(ListAttrTest, StringPiecesAreKeptAsWrittenAndABarInsideSplitsOnTheNextLoad) {
    // Only the pieces "" and "  " are dropped; " a " and "c " keep their spaces, unlike int
    // pieces, which are trimmed.
    Stored().SetString("Names", " a |b||  |c ");
    StringListAttrValue names("Names", "");
    names.Init();
    EXPECT_EQ(names.Value(), (Strings{" a ", "b", "c "}));

    // In memory this is one element, the fourth. The bar is stored unescaped, so the reload below
    // finds five.
    names.Add("d|e");
    EXPECT_EQ(Stored().GetString("Names", ""), " a |b|c |d|e");
    StringListAttrValue reloaded("Names", "");
    reloaded.Init();
    EXPECT_EQ(reloaded.Value(), (Strings{" a ", "b", "c ", "d", "e"}));
}

TEST(ListEncoding, IntPiecesParseLikeDecimalNumbersOrGiveZero) {
    // The whole piece has to be a decimal number with at most one sign, and blanks are allowed
    // only around it. One past either kind of limit gives 0 instead of a clamped value: 2147483647
    // is kept, 2147483648 is not. The lowest int is written as a subtraction because 2147483648
    // does not fit an int literal.
    const std::pair<const char*, int> cases[] = {
        {"42", 42},
        {"-7", -7},
        {"+8", 8},
        {" 12\t", 12},
        {"007", 7},
        {"x", 0},
        {"1.5", 0},
        {"12a", 0},
        {"0x10", 0},
        {"- 3", 0},
        {"+-3", 0},
        {"--3", 0},
        {"+", 0},
        {"-", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 0},
        {"99999999999", 0},
    };
    for (const auto& [piece, expected] : cases)
        EXPECT_EQ(ParseIntPiece(piece), expected) << "'" << piece << "'";
}

TEST_F(ListAttrTest, ListOperationsWriteThenNotify) {
    IntListAttrValue skins("UnlockedSkin", "1|2|1");
    skins.Init();
    Record(skins);
    // Throws away what Init wrote, so the comparison starts at Add.
    TakeEvents();

    skins.Add(-3);
    skins.Remove(1);   // the first one only
    skins.Remove(99);  // absent: still saves and notifies
    skins.RemoveDuplicate();
    skins.Save();
    skins.Clear();
    // Six calls give six pairs, the write before the notification each time, so a subscriber that
    // reads the store finds the new text. Calls that leave the list unchanged give a pair too.
    EXPECT_EQ(TakeEvents(), (Events{
                                "set UnlockedSkin='1|2|1|-3'",
                                "notify [1,2,1,-3]",
                                "set UnlockedSkin='2|1|-3'",
                                "notify [2,1,-3]",
                                "set UnlockedSkin='2|1|-3'",
                                "notify [2,1,-3]",
                                "set UnlockedSkin='2|1|-3'",
                                "notify [2,1,-3]",
                                "set UnlockedSkin='2|1|-3'",
                                "notify [2,1,-3]",
                                "set UnlockedSkin=''",
                                "notify []",
                            }));
}

TEST_F(ListAttrTest, RemoveDuplicateKeepsFirstOccurrencesInOrder) {
    StringListAttrValue names("Names", "c|a|c|b|a|a");
    names.Init();
    names.RemoveDuplicate();
    EXPECT_EQ(names.Value(), (Strings{"c", "a", "b"}));
    EXPECT_EQ(Stored().GetString("Names", ""), "c|a|b");
}

TEST_F(ListAttrTest, AListSetThroughTheSetterIsNotStoredUntilSomethingSaves) {
    IntListAttrValue skins("UnlockedSkin", "1");
    skins.Init();
    Record(skins);
    TakeEvents();

    skins.SetValue({4, 5});
    EXPECT_EQ(TakeEvents(), (Events{"notify [4,5]"}));
    // Init had stored the default "1", and the setter left that entry alone, so a fresh attribute
    // still loads 1.
    IntListAttrValue afterRestart("UnlockedSkin", "");
    afterRestart.Init();
    EXPECT_EQ(afterRestart.Value(), (Ints{1}));

    skins.SetValue({4, 5});
    skins.Value().push_back(6);  // the shared list: persisted by the next save
    skins.Save();
    IntListAttrValue afterSave("UnlockedSkin", "");
    afterSave.Init();
    EXPECT_EQ(afterSave.Value(), (Ints{4, 5, 6}));
}

TEST_F(ListAttrTest, RefreshHandsOutTheListWithoutTouchingTheStore) {
    IntListAttrValue skins("UnlockedSkin", "2|3");
    // Called before Init and with no subscriber: this only has to pass without trouble.
    skins.Refresh();
    skins.Init();
    const std::vector<int>* seen = nullptr;
    skins.Subscribe([&](const std::vector<int>& list) { seen = &list; });
    TakeEvents();
    skins.Refresh();
    // Compares addresses: the subscriber gets the attribute's own list, not a copy.
    EXPECT_EQ(seen, &skins.Value());
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace framework
