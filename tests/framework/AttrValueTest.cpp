/*
 * Checks the life of a stored setting: built empty, filled by Init from the prefs store or its
 * default, changed by SetValue and re-announced by Refresh. The fixture's store and the
 * subscribers added by Record append to one event list, so a single comparison proves that a write
 * comes before its notification. Tests seed the store through Stored(), which leaves no event, and
 * call TakeEvents() to drop what the setup produced before the step they examine.
 */
#include "framework/AttrValue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AttrTestFixture.h"
#include "framework/AttrName.h"

namespace framework {
namespace {

using Events = std::vector<std::string>;

class ScalarAttrTest : public AttrTest {
protected:
    // Logs each notification into the shared list. The branch is chosen at compile time because
    // std::to_string takes no std::string; a bool is promoted to int there, so false is logged as
    // "notify 0".
    template <class Attr>
    void Record(Attr& attr) {
        attr.Subscribe([this](const typename Attr::ValueType& value) {
            if constexpr (std::is_same_v<typename Attr::ValueType, std::string>) {
                events.push_back("notify '" + value + "'");
            } else {
                events.push_back("notify " + std::to_string(value));
            }
        });
    }
};

TEST_F(ScalarAttrTest, ConstructionTouchesNothingAndStartsFromZero) {
    IntAttrValue coins("Coins", 5);
    BoolAttrValue sound("SoundEnable", true);
    FloatAttrValue volume("Volume", 0.5f);
    StringAttrValue name(AttrName::UserName, "Ann");
    Record(coins);

    // The default 5 is only kept in Default; until Init runs, the cached value is the type's zero.
    EXPECT_EQ(coins.Value(), 0);
    EXPECT_FALSE(sound.Value());
    EXPECT_EQ(volume.Value(), 0.f);
    EXPECT_EQ(name.Value(), "");
    EXPECT_EQ(coins.Name, "Coins");
    EXPECT_EQ(coins.Default, 5);
    EXPECT_EQ(name.Name, "UserName");
    EXPECT_TRUE(Stored().Entries().empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(ScalarAttrTest, InitOfAnAbsentKeyWritesTheDefaultBackThenNotifiesOnce) {
    IntAttrValue skinReward("SkinRewardToPlayed", -1);
    FloatAttrValue volume("Volume", 0.5f);
    StringAttrValue name("UserName", "");
    Record(skinReward);
    Record(volume);
    Record(name);

    skinReward.Init();
    volume.Init();
    name.Init();

    // std::to_string prints a float with six decimals, hence 0.500000.
    EXPECT_EQ(TakeEvents(), (Events{"set SkinRewardToPlayed=-1", "notify -1", "set Volume=0.500000",
                                    "notify 0.500000", "set UserName=''", "notify ''"}));
    EXPECT_EQ(Stored().GetInt("SkinRewardToPlayed", 0), -1);
    EXPECT_EQ(Stored().GetFloat("Volume", 0.f), 0.5f);
    EXPECT_TRUE(Stored().HasKey("UserName"));
}

TEST_F(ScalarAttrTest, InitLoadsWhatIsStoredAndASecondInitReloads) {
    Stored().SetInt("Coins", 120);
    Stored().SetString("UserName", "Bo");
    IntAttrValue coins("Coins", 0);
    StringAttrValue name("UserName", "");
    coins.Init();
    name.Init();
    EXPECT_EQ(coins.Value(), 120);
    EXPECT_EQ(name.Value(), "Bo");

    Record(coins);
    TakeEvents();
    // Seeding here is unrecorded, so the "set Coins=7" expected below is Init writing back the
    // value it loaded.
    Stored().SetInt("Coins", 7);
    coins.Init();
    EXPECT_EQ(coins.Value(), 7);
    EXPECT_EQ(TakeEvents(), (Events{"set Coins=7", "notify 7"}));
}

// A bool is an integer entry: read with 1 or 0 as the fallback, any non-zero is true, written back as 1/0.
TEST_F(ScalarAttrTest, BoolInitReadsAnIntegerEntryAndWritesBackOneOrZero) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        bool defaultValue;
        bool expected;
    };
    const Case cases[] = {
        {"absent, default true", std::nullopt, true, true},
        {"absent, default false", std::nullopt, false, false},
        {"zero over default true", 0, true, false},
        {"one over default false", 1, false, true},
        {"seven", 7, false, true},
        {"minus one", -1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Init writes back, so without this the second case would find the 1 left by the first and
        // load true.
        Stored().DeleteAll();
        if (c.stored) Stored().SetInt("VibratorEnable", *c.stored);
        BoolAttrValue vibrator("VibratorEnable", c.defaultValue);
        vibrator.Init();
        EXPECT_EQ(vibrator.Value(), c.expected);
        ASSERT_TRUE(Stored().HasKey("VibratorEnable"));
        // The fallback 99 is neither expected value, so an entry of another type would fail here;
        // a stored 7 must have become 1.
        EXPECT_EQ(Stored().GetInt("VibratorEnable", 99), c.expected ? 1 : 0);
    }
}

// A stored string "12" is not parsed as 12, and a float 0 does not read as false: the typed read
// falls back to the default, which then replaces the entry.
TEST_F(ScalarAttrTest, AnEntryOfAnotherTypeLoadsTheDefault) {
    Stored().SetString("Coins", "12");
    Stored().SetFloat("SoundEnable", 0.f);
    IntAttrValue coins("Coins", 3);
    BoolAttrValue sound("SoundEnable", true);
    coins.Init();
    sound.Init();
    EXPECT_EQ(coins.Value(), 3);
    EXPECT_TRUE(sound.Value());
    EXPECT_EQ(Stored().GetInt("Coins", 0), 3);
}

TEST_F(ScalarAttrTest, EverySetWritesThenNotifiesEvenWhenTheValueIsUnchanged) {
    IntAttrValue coins("Coins", 0);
    BoolAttrValue hint("HasHint", false);
    coins.Init();
    hint.Init();
    Record(coins);
    Record(hint);
    TakeEvents();

    coins.SetValue(40);
    coins.SetValue(40);
    hint.SetValue(false);
    EXPECT_EQ(TakeEvents(), (Events{"set Coins=40", "notify 40", "set Coins=40", "notify 40", "set HasHint=0",
                                    "notify 0"}));
    EXPECT_EQ(coins.Value(), 40);
}

TEST_F(ScalarAttrTest, SubscribersSeeTheStoreAlreadyWritten) {
    IntAttrValue coins("Coins", 0);
    coins.Init();
    // Init leaves 0 in the store, so a notification sent before the write would capture 0, and
    // none at all would leave -1.
    int seenInStore = -1;
    coins.Subscribe([&](int) { seenInStore = engine::Prefs::GetInt("Coins", -1); });
    coins.SetValue(9);
    EXPECT_EQ(seenInStore, 9);
}

TEST_F(ScalarAttrTest, RefreshNotifiesTheCachedValueWithoutTouchingTheStore) {
    StringAttrValue name("UserName", "Ann");
    name.Refresh();  // nobody listens: nothing happens
    name.Init();
    TakeEvents();
    name.Refresh();
    EXPECT_TRUE(events.empty());

    Record(name);
    Stored().SetString("UserName", "changed behind its back");
    name.Refresh();
    EXPECT_EQ(TakeEvents(), (Events{"notify 'Ann'"}));
}

TEST_F(ScalarAttrTest, UnsubscribedCallbacksHearNothingMore) {
    IntAttrValue coins("Coins", 0);
    int calls = 0;
    const SubscriptionToken token = coins.Subscribe([&](int) { ++calls; });
    coins.Init();
    coins.Unsubscribe(token);
    coins.SetValue(1);
    coins.Refresh();
    // Init's notification is the one counted; the later SetValue and Refresh add none.
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace framework
