#include "core/User.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/Bounds.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsBatch.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/text/FontMetrics.h"
#include "framework/Saturating.h"

namespace {

constexpr std::string_view kPendingReward = "PendingReward";

// Far more than a pass ever owes (it owes its reward, a few coins): a larger stored debt was not written
// by the game.
constexpr int kMostOwed = 1000;

// A stored value below what the game can reach (edited by hand, or written by a faulty build) is
// raised to the lowest one it can, with a log line, rather than carried into play.
int AtLeast(std::string_view key, int value, int lowest) {
    return engine::KeepInRange("profile", key, value, {lowest, INT_MAX});
}

}  // namespace

User::User() {
    // Captions follow the setting at once: each lays itself out again at its next draw.
    LargerText.Subscribe(
        [](const bool& on) { engine::SetTextSizeFactor(on ? engine::kLargerTextFactor : 1.f); });
    Init();
}

void User::AdoptSystemCalmMotion(engine::PrefsStore& prefs, bool systemReducesMotion) {
    if (systemReducesMotion && !prefs.HasKey(framework::AttrName::CalmMotion))
        prefs.SetInt(framework::AttrName::CalmMotion, 1);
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
    VoiceEnable.Init();
    TipsSpoken.Init();
    CalmMotion.Init();
    Language.Init();
    LargerText.Init();
    engine::SetTextSizeFactor(LargerText.Value() ? engine::kLargerTextFactor : 1.f);
    OneSwitch.Init();
    LeftHanded.Init();
    FocusRing.Init();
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
    // Only a pass writes it, with a small positive amount: anything else came from outside.
    return engine::KeepInRange("profile", kPendingReward, engine::Prefs::GetInt(kPendingReward, 0),
                               {0, kMostOwed});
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
