#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/BoundTexts.h"
#include "engine/text/TextCatalogue.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Holds the catalogue in play for one test and puts back what was there.
class BoundTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Texts();
        UseEnglish();
    }
    void TearDown() override { Texts() = saved_; }

    static void UseEnglish() {
        Texts().Clear();
        Texts().Set("succ.level", "Level {0} cleared!");
        Texts().SetPlural("coins", {"{0} coin", "", "", "{0} coins"});
    }
    static void UseRussian() {
        Texts().Clear();
        Texts().SetLanguage("ru");
        Texts().Set("succ.level", "Уровень {0} пройден!");
        Texts().SetPlural("coins", {"{0} монета", "{0} монеты", "{0} монет", "{0} монеты"});
    }
    static Text& MakeText(const char* name) { return SceneObject::Create(name).AddComponent<Text>(); }

    Runtime runtime_;
    TextCatalogue saved_;
};

TEST_F(BoundTextsTest, ALanguageChangeReadsEveryLiveBoundTextAgainWithItsArgumentsAndCount) {
    Text& title = MakeText("Title");
    Text& coins = MakeText("Coins");
    SetTextKey(title, "succ.level", {"7"});
    SetTextCount(coins, "coins", 22);
    EXPECT_EQ(title.GetText(), "Level 7 cleared!");
    EXPECT_EQ(coins.GetText(), "22 coins");
    ASSERT_NE(TextKeyOf(title), nullptr);
    EXPECT_EQ(*TextKeyOf(title), "succ.level");

    UseRussian();
    RefreshBoundTexts();
    EXPECT_EQ(title.GetText(), "Уровень 7 пройден!");
    EXPECT_EQ(coins.GetText(), "22 монеты");  // Russian's "few" for 22, which English has no form for
    SetTextCount(coins, "coins", 25);
    EXPECT_EQ(coins.GetText(), "25 монет");

    UseEnglish();
    RefreshBoundTexts();
    EXPECT_EQ(title.GetText(), "Level 7 cleared!");
    EXPECT_EQ(coins.GetText(), "25 coins");
}

// A text that code sets directly afterwards (a counter, a name) keeps what it was given.
TEST_F(BoundTextsTest, ATextSetDirectlyLeavesItsBindingAndALanguageChangeLeavesItAlone) {
    Text& counter = MakeText("Counter");
    SetTextKey(counter, "succ.level", {"1"});
    counter.SetText("120");
    EXPECT_EQ(TextKeyOf(counter), nullptr);
    UseRussian();
    RefreshBoundTexts();
    EXPECT_EQ(counter.GetText(), "120");
}

// Texts of destroyed objects are forgotten, not written to (ASan builds catch a write to a freed one).
TEST_F(BoundTextsTest, TextsOfDestroyedObjectsAreForgotten) {
    Text& kept = MakeText("Kept");
    SetTextKey(kept, "succ.level", {"2"});
    const size_t before = BoundTextCount();
    for (int i = 0; i < 100; ++i) {
        Text& gone = MakeText("Gone");
        SetTextKey(gone, "succ.level", {std::to_string(i)});
        Destroy(&gone.Object());
        runtime_.Frame(1.f / 60.f);
    }
    EXPECT_EQ(BoundTextCount(), before);
    UseRussian();
    RefreshBoundTexts();
    EXPECT_EQ(kept.GetText(), "Уровень 2 пройден!");
}

}  // namespace
}  // namespace engine
