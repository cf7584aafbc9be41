/*
 * Checks how the player's profile is loaded, guarded and saved. The User object is made on the
 * first call of Game::User, which reads the preferences of the current Runtime and writes the
 * defaults, so a test stores its values before that call. Game keeps the object from then on;
 * ForgetServices drops it, which is how a test gets a second load from changed preferences. Values
 * out of range are brought back into it, and level changes go to the store at once.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/Game.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/runtime/Runtime.h"

namespace {

using Stored = std::variant<int, float, std::string>;

// The services outlive a test, so they are dropped before each one and again after it. TearDown
// runs before the members are destroyed, so they are gone before the Runtime whose preferences
// they use.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override { GGame::Game::ForgetServices(); }
    void TearDown() override { GGame::Game::ForgetServices(); }
    engine::Runtime rt;
};

TEST_F(ProfileTest, AFreshInstallLoadsTheDefaultsAndWritesEveryKey) {
    User& user = GGame::Game::User();
    EXPECT_EQ(user.Coins.Value(), 0);
    EXPECT_EQ(user.ChestSkinPassed.Value(), 100);
    EXPECT_EQ(user.SkinRewardToPlayed.Value(), -1);
    EXPECT_TRUE(user.SoundEnable.Value());
    EXPECT_TRUE(user.VibratorEnable.Value());
    EXPECT_TRUE(user.IsNeedTutorials.Value());
    EXPECT_FALSE(user.IsNoAds.Value());
    EXPECT_FALSE(user.HasHint.Value());
    EXPECT_EQ(user.LevelNum(), 1);
    EXPECT_EQ(user.CurrentPlayCount, 0);

    // Flags are stored as the integers 0 and 1. The comparison covers the type held as well as the
    // number.
    const std::vector<std::pair<const char*, Stored>> keys = {
        {"Keys", 0},
        {"Coins", 0},
        {"Points", 0},
        {"SkinRewardToPlayed", -1},
        {"ChestSkinPassed", 100},
        {"UserName", std::string()},
        {"Language", std::string()},
        {"PlayCount", 0},
        {"NoAds", 0},
        {"IsNeedTutorials", 1},
        {"VibratorEnable", 1},
        {"SoundEnable", 1},
        {"VoiceEnable", 1},
        {"CalmMotion", 0},
        {"LargerText", 0},
        {"OneSwitch", 0},
        {"LeftHanded", 0},
        {"FocusRing", 0},
        {"TipsSpoken", 0},
        {"HasHint", 0},
        {"Score", 0},
        {"BestScore", 0},
        {"LastSkinRewardLevel", 0},
        {"LevelPlayNew", 0},
        {"LevelFailNew", 0},
        {"LevelRetryNew", 0},
        {"CarSkin", 0},
        {"LevelNum", 1},
    };
    const std::vector<engine::PrefsEntry> entries = rt.Prefs().Entries();
    // Equal counts, together with each listed key being found below, rule out any further key.
    // PendingReward, for one, is not written on a fresh install.
    EXPECT_EQ(entries.size(), keys.size());
    for (const auto& [key, value] : keys) {
        bool found = false;
        for (const engine::PrefsEntry& entry : entries) {
            if (entry.key != key) continue;
            found = true;
            EXPECT_EQ(entry.value, value) << key;
        }
        EXPECT_TRUE(found) << key;
    }
}

TEST_F(ProfileTest, StoredValuesAreLoaded) {
    rt.Prefs().SetInt("Coins", 250);
    rt.Prefs().SetInt("SoundEnable", 0);
    rt.Prefs().SetInt("LevelNum", 12);
    rt.Prefs().SetString("UserName", "Ada");
    User& user = GGame::Game::User();
    EXPECT_EQ(user.Coins.Value(), 250);
    EXPECT_FALSE(user.SoundEnable.Value());
    EXPECT_EQ(user.LevelNum(), 12);
    EXPECT_EQ(user.Name.Value(), "Ada");
}

TEST_F(ProfileTest, CountersAtTheirLimitsSaturateInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    rt.Prefs().SetInt("Coins", kMax - 7);
    rt.Prefs().SetInt("LevelNum", kMax);
    User& user = GGame::Game::User();
    // The balance is 7 below the largest int, so adding 10 would pass it by 3; it stops at the
    // limit.
    user.AddCoins(10);
    EXPECT_EQ(user.Coins.Value(), kMax);
    EXPECT_EQ(rt.Prefs().GetInt("Coins"), kMax);
    user.AdvanceLevel();
    EXPECT_EQ(user.LevelNum(), kMax);
    // The largest int plus the smallest is -1, which is raised to 0.
    user.AddCoins(std::numeric_limits<int>::min());
    EXPECT_EQ(user.Coins.Value(), 0);  // a balance never goes below nothing
}

TEST_F(ProfileTest, StoredValuesTheGameCannotReachAreRaisedWithALogLine) {
    struct Case {
        const char* key;
        Stored stored;
        int coins;
        int level;
        const char* logged;
    };
    // Each case expects both values, so a bad entry for one must not disturb the other. The text
    // "12" is not converted: level 12 is not restored and the level falls back to 1.
    const Case cases[] = {
        {"Coins", -5, 0, 1, "\"Coins\" = -5 is below 0"},
        {"LevelNum", 0, 0, 1, "\"LevelNum\" = 0 is below 1"},
        {"LevelNum", std::string("12"), 0, 1, "\"LevelNum\" holds no integer"},
        {"Coins", std::string("lots"), 0, 1, "\"Coins\" holds no integer"},
    };
    for (const Case& c : cases) {
        // Without this, User would return the object loaded for the previous case and the new
        // stored value would never be read.
        GGame::Game::ForgetServices();
        rt.Prefs().DeleteAll();
        // Picks the setter by the type the variant holds, so the entry is stored with exactly that
        // type, even where the game expects an integer.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) rt.Prefs().SetInt(c.key, v);
                if constexpr (std::is_same_v<T, float>) rt.Prefs().SetFloat(c.key, v);
                if constexpr (std::is_same_v<T, std::string>) rt.Prefs().SetString(c.key, v);
            },
            c.stored);
        engine::ScopedLogCapture log;
        User& user = GGame::Game::User();
        EXPECT_EQ(user.Coins.Value(), c.coins) << c.logged;
        EXPECT_EQ(user.LevelNum(), c.level) << c.logged;
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    }
}

TEST_F(ProfileTest, WhatAPassStillOwesIsPaidOnce) {
    struct Case {
        const char* name;
        Stored stored;  // "PendingReward"
        int coins;      // after paying, over 5
        const char* logged;
    };
    const Case cases[] = {
        {"Owed", 10, 15, ""},
        {"NothingOwed", 0, 5, ""},
        {"Negative", -5, 5, "\"PendingReward\" = -5 is outside 0 to 1000; using 0"},
        {"NotANumber", std::string("ten"), 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GGame::Game::ForgetServices();
        rt.Prefs().DeleteAll();
        rt.Prefs().SetInt("Coins", 5);
        // get_if gives null for another type, so an integer case and a text case each write the
        // entry once.
        if (const int* owed = std::get_if<int>(&c.stored)) rt.Prefs().SetInt("PendingReward", *owed);
        if (const auto* text = std::get_if<std::string>(&c.stored))
            rt.Prefs().SetString("PendingReward", *text);
        engine::ScopedLogCapture log;
        User& user = GGame::Game::User();
        // The result tells whether anything was paid. Only the first case changes the 5 coins, so
        // the expected answer is read off the total.
        EXPECT_EQ(user.PayPendingReward(), c.coins != 5);
        EXPECT_EQ(user.Coins.Value(), c.coins);
        EXPECT_FALSE(user.PayPendingReward()) << "paid twice";
        EXPECT_EQ(rt.Prefs().GetInt("Coins"), c.coins);
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    }
}

TEST_F(ProfileTest, LevelNumIsWrittenAtOnceWithoutTouchingTheValues) {
    User& user = GGame::Game::User();
    int notified = 0;
    user.Coins.Subscribe([&notified](const int&) { ++notified; });
    user.LevelPlayNew.Subscribe([&notified](const int&) { ++notified; });
    user.SetLevelNum(7);
    EXPECT_EQ(rt.Prefs().GetInt("LevelNum", 0), 7);
    EXPECT_EQ(user.LevelNum(), 7);
    // Neither subscribing nor changing the level called a subscriber.
    EXPECT_EQ(notified, 0);
    // A second load reads the same values and tells the subscribers present then.
    user.Init();
    EXPECT_EQ(user.LevelNum(), 7);
    // One call for each of the two subscriptions, although neither value changed: loading notifies
    // regardless.
    EXPECT_EQ(notified, 2);
}

TEST_F(ProfileTest, ServicesAreMadeOnceAndOutliveTheirSingleton) {
    User& first = GGame::Game::User();
    first.Coins.SetValue(5);
    EXPECT_EQ(&GGame::Game::User(), &first);
    EXPECT_EQ(GGame::Singleton<User>::Instance(), &first);
    LevelManager1& levels = GGame::Game::LevelManager();
    // Destroy only empties the singleton's pointer. Game holds on to the objects itself, so
    // references taken earlier stay valid and the coins are still there.
    GGame::Singleton<User>::Destroy();
    GGame::Singleton<LevelManager1>::Destroy();
    EXPECT_EQ(GGame::Singleton<User>::Instance(), nullptr);
    EXPECT_EQ(&GGame::Game::User(), &first);
    EXPECT_EQ(&GGame::Game::LevelManager(), &levels);
    EXPECT_EQ(GGame::Game::User().Coins.Value(), 5);
    GGame::Game::SkinManager();
    GGame::Game::EventManager();
    // Four services exist by now, but making them is not enough, nor is the analysis flag set
    // afterwards.
    EXPECT_FALSE(GGame::Game::IsAllModuleInited());
    GGame::Game::SetIsAnalysisInited(true);
    EXPECT_FALSE(GGame::Game::IsAllModuleInited());
}

TEST_F(ProfileTest, ASystemAskingForLessMotionTurnsCalmMotionOnOnlyBeforeTheProfileHoldsAChoice) {
    struct Case {
        const char* what;
        int stored;  // -1: no entry yet
        bool systemReduces;
        bool calm;
    };
    const Case cases[] = {{"first start, reduced motion asked", -1, true, true},
                          {"first start, nothing asked", -1, false, false},
                          {"the player chose lively motion", 0, true, false},
                          {"the player chose calm motion", 1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GGame::Game::ForgetServices();
        rt.Prefs().DeleteAll();
        if (c.stored >= 0) rt.Prefs().SetInt("CalmMotion", c.stored);
        // Must come before the first call of User, because loading writes each default and
        // CalmMotion would then already have an entry. A stored 0 counts as a choice just as a 1
        // does, so only a missing entry lets the system's wish in.
        User::AdoptSystemCalmMotion(rt.Prefs(), c.systemReduces);
        EXPECT_EQ(GGame::Game::User().CalmMotion.Value(), c.calm);
    }
}

}  // namespace
