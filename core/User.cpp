#include "core/User.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsBatch.h"
#include "engine/prefs/PrefsStore.h"
#include "framework/Saturating.h"

namespace {

constexpr std::string_view kPendingReward = "PendingReward";

// A stored value below what the game can reach (edited by hand, or written by a faulty build) is
// raised to the lowest one it can, with a log line, rather than carried into play.
int AtLeast(std::string_view key, int value, int lowest) {
    if (value >= lowest) return value;
    engine::Log::Warning("profile: stored \"" + std::string(key) + "\" = " + std::to_string(value) +
                         " is below " + std::to_string(lowest) + "; using " + std::to_string(lowest));
    return lowest;
}

}  // namespace

User::User() {
    Init();
}

void User::Init() {
    Keys.Init();
    Coins.Init();
    if (const int coins = AtLeast(framework::AttrName::Coins, Coins.Value(), 0); coins != Coins.Value())
        Coins.SetValue(coins);
    Points.Init();
    SkinRewardToPlayed.Init();
    ChestSkinPassed.Init();
    Name.Init();
    PlayCount.Init();
    IsNoAds.Init();
    CarSkin.Init();
    LastSkinRewardLevel.Init();
    Score.Init();
    BestScore.Init();
    IsNeedTutorials.Init();
    VibratorEnable.Init();
    SoundEnable.Init();
    HasHint.Init();
    const std::string_view levelKey = framework::AttrName::LevelNum;
    if (engine::Prefs::HasKey(levelKey) && !engine::Prefs::HoldsInt(levelKey))
        engine::Log::Warning("profile: stored \"" + std::string(levelKey) +
                             "\" holds no integer; starting from level 1");
    SetLevelNum(AtLeast(levelKey, engine::Prefs::GetInt(levelKey, 1), 1));
    LevelPlayNew.Init();
    LevelFailNew.Init();
    LevelRetryNew.Init();
}

void User::AdvanceLevel() {
    SetLevelNum(framework::SaturatingAdd(levelNum, 1));
}

void User::AddCoins(int amount) {
    Coins.SetValue(std::max(0, framework::SaturatingAdd(Coins.Value(), amount)));
}

int User::PendingReward() const {
    const int coins = engine::Prefs::GetInt(kPendingReward, 0);
    // Only a pass writes it, with a small positive amount: anything else came from outside.
    if (coins < 0) {
        engine::Log::Warning("profile: stored \"" + std::string(kPendingReward) +
                             "\" = " + std::to_string(coins) + " is below 0; nothing is owed");
        return 0;
    }
    return coins;
}

void User::SetPendingReward(int coins) {
    engine::Prefs::SetInt(kPendingReward, std::max(coins, 0));
}

bool User::PayPendingReward() {
    const int owed = PendingReward();
    if (owed == 0) return false;
    engine::PrefsBatch batch;  // the coins and the cleared debt commit together: paid exactly once
    AddCoins(owed);
    SetPendingReward(0);
    engine::Log::Info("profile: paid the " + std::to_string(owed) + " coins a passed level still owed");
    return true;
}

void User::SetLevelNum(int value) {
    levelNum = value;
    engine::Prefs::SetInt(framework::AttrName::LevelNum, value);
}
