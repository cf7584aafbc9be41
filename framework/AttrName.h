/*
 * Gathers the strings under which persisted values are stored, so that code naming an entry shares
 * one spelling. An AttrValue built with one of these copies it into its own Name and uses that for
 * its reads and writes. The strings are therefore part of the saved data: changing one leaves
 * values already stored under the old string unread. They must also stay distinct, since two
 * values bound to one key would overwrite each other's entry.
 */
#pragma once
// The preferences keys of the profile and the skin store; each constant is its own name.
#include <string_view>

namespace framework {

class AttrName {
public:
    // A key carries no value type; the attribute class bound to it decides how the entry is read
    // and written.
    static constexpr std::string_view HighScore = "HighScore";
    static constexpr std::string_view HighVersusScore = "HighVersusScore";
    static constexpr std::string_view UserName = "UserName";
    static constexpr std::string_view VideoCoinChance = "VideoCoinChance";
    static constexpr std::string_view NoAds = "NoAds";
    static constexpr std::string_view LastCollectTime = "LastCollectTime";
    static constexpr std::string_view LastVideoUpdateTime = "LastVideoUpdateTime";
    static constexpr std::string_view PlayCount = "PlayCount";
    static constexpr std::string_view LevelNum = "LevelNum";
    // One entry like its neighbours, not a collection of the keys declared here.
    static constexpr std::string_view Keys = "Keys";
    static constexpr std::string_view Coins = "Coins";
    static constexpr std::string_view Points = "Points";
    static constexpr std::string_view CurrentSkinId = "CurrentSkinId";
    static constexpr std::string_view UnlockedSkin = "UnlockedSkin";
    static constexpr std::string_view VibratorEnable = "VibratorEnable";
    static constexpr std::string_view SoundEnable = "SoundEnable";
    static constexpr std::string_view CalmMotion = "CalmMotion";
    static constexpr std::string_view Language = "Language";
    static constexpr std::string_view LargerText = "LargerText";
    static constexpr std::string_view OneSwitch = "OneSwitch";
    static constexpr std::string_view LeftHanded = "LeftHanded";
    static constexpr std::string_view FocusRing = "FocusRing";
    static constexpr std::string_view HasHint = "HasHint";
    static constexpr std::string_view SkinRewardToPlayed = "SkinRewardToPlayed";
    static constexpr std::string_view ChestSkinPassed = "ChestSkinPassed";
    static constexpr std::string_view IsNeedTutorials = "IsNeedTutorials";
    // A separate entry from HighScore: writing one leaves the other unchanged.
    static constexpr std::string_view BestScore = "BestScore";
    static constexpr std::string_view Score = "Score";
    static constexpr std::string_view LastSkinRewardLevel = "LastSkinRewardLevel";
    static constexpr std::string_view SpeedLevel = "SpeedLevel";
    static constexpr std::string_view PowerLevel = "PowerLevel";
    static constexpr std::string_view CoinsLevel = "CoinsLevel";
    static constexpr std::string_view OfflineLevel = "OfflineLevel";

    AttrName() = delete;
};

}  // namespace framework
