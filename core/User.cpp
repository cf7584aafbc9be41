#include "core/User.h"

#include "engine/prefs/PrefsStore.h"

User::User() {
    Init();
}

void User::Init() {
    Keys.Init();
    Coins.Init();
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
    SetLevelNum(engine::Prefs::GetInt(framework::AttrName::LevelNum, 1));
    LevelPlayNew.Init();
    LevelFailNew.Init();
    LevelRetryNew.Init();
}

void User::SetLevelNum(int value) {
    levelNum = value;
    engine::Prefs::SetInt(framework::AttrName::LevelNum, value);
}
