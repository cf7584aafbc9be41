#pragma once
// The player profile: progress and settings, each value bound to one preferences key and written
// through on every change, plus the current level number.
#include "framework/AttrName.h"
#include "framework/AttrValue.h"

class User {
public:
    // Builds every value and loads it from the store.
    User();
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    // Loads every value from the store (writing absent keys back with their defaults).
    void Init();
    // Before the profile is first loaded: a system that asks for less motion (the browser's
    // prefers-reduced-motion) turns calm motion on, unless the profile already holds a choice of it.
    static void AdoptSystemCalmMotion(engine::PrefsStore& prefs, bool systemReducesMotion);

    // The player's current level, 1-based.
    int LevelNum() const { return levelNum; }
    // Sets the level and writes "LevelNum" at once; nobody is notified.
    void SetLevelNum(int value);
    // The next level; the last level there can be stays the last.
    void AdvanceLevel();
    // Credits (or with a negative amount, takes) coins; the balance stays within 0..INT_MAX.
    void AddCoins(int amount);
    // The coins a passed level still owes: stored with the level's advance under "PendingReward" and
    // settled by the success screen's NEXT or by the coin reward popup; 0 when nothing is owed.
    int PendingReward() const;
    void SetPendingReward(int coins);
    // Pays what a pass still owes (the run before ended on the success screen) and clears it, in one
    // commit; true when there was something to pay.
    bool PayPendingReward();

    framework::IntAttrValue Keys{framework::AttrName::Keys, 0};
    framework::IntAttrValue Coins{framework::AttrName::Coins, 0};
    framework::IntAttrValue Points{framework::AttrName::Points, 0};
    framework::IntAttrValue SkinRewardToPlayed{framework::AttrName::SkinRewardToPlayed, -1};
    framework::IntAttrValue ChestSkinPassed{framework::AttrName::ChestSkinPassed, 100};
    framework::StringAttrValue Name{framework::AttrName::UserName, ""};
    framework::IntAttrValue PlayCount{framework::AttrName::PlayCount, 0};
    framework::BoolAttrValue IsNoAds{framework::AttrName::NoAds, false};
    framework::BoolAttrValue IsNeedTutorials{framework::AttrName::IsNeedTutorials, true};
    framework::BoolAttrValue VibratorEnable{framework::AttrName::VibratorEnable, true};
    framework::BoolAttrValue SoundEnable{framework::AttrName::SoundEnable, true};
    framework::BoolAttrValue VoiceEnable{"VoiceEnable", true};  // pictures and tips are spoken
    framework::IntAttrValue TipsSpoken{"TipsSpoken", 0};  // kinds of level whose tip was spoken, a bit each
    // No camera shake, flash or confetti, and screens fade in rather than grow or bounce.
    framework::BoolAttrValue CalmMotion{framework::AttrName::CalmMotion, false};
    // The language the player picked in settings ("es"); empty follows the system's.
    framework::StringAttrValue Language{framework::AttrName::Language, ""};
    // Every caption drawn at least 1.3 times its size, wrapped within its box.
    framework::BoolAttrValue LargerText{framework::AttrName::LargerText, false};
    // Play by one switch: the focus steps by itself and Space chooses.
    framework::BoolAttrValue OneSwitch{framework::AttrName::OneSwitch, false};
    // The bottom bars and the yard's steering wheel on the other side, under the left thumb.
    framework::BoolAttrValue LeftHanded{framework::AttrName::LeftHanded, false};
    // The focus ring stays shown after a touch too.
    framework::BoolAttrValue FocusRing{framework::AttrName::FocusRing, false};
    framework::BoolAttrValue HasHint{framework::AttrName::HasHint, false};
    framework::IntAttrValue Score{framework::AttrName::Score, 0};
    framework::IntAttrValue BestScore{framework::AttrName::BestScore, 0};
    framework::IntAttrValue LastSkinRewardLevel{framework::AttrName::LastSkinRewardLevel, 0};
    framework::IntAttrValue LevelPlayNew{"LevelPlayNew", 0};    // last level whose first start was reported
    framework::IntAttrValue LevelFailNew{"LevelFailNew", 0};    // last level whose first failure was reported
    framework::IntAttrValue LevelRetryNew{"LevelRetryNew", 0};  // last level whose first retry was reported
    framework::IntAttrValue CarSkin{"CarSkin", 0};
    int CurrentPlayCount = 0;  // level starts in this run; not stored

private:
    int levelNum = 1;
};
