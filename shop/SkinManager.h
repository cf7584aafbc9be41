#pragma once
// The car-skin store reached through GGame::Game::SkinManager(): every skin, the current one and the
// unlocked ones (both persisted), and the rule for offering a locked skin after a solved level.
#include <vector>

#include "framework/AttrName.h"
#include "framework/AttrValue.h"
#include "framework/ListAttrValue.h"
#include "shop/CarSkinInfo.h"

class SkinManager {
public:
    // Loads the three persisted values.
    SkinManager();
    SkinManager(const SkinManager&) = delete;
    SkinManager& operator=(const SkinManager&) = delete;

    std::vector<CarSkinInfo> SkinList;
    framework::IntAttrValue CurrentSkinId{framework::AttrName::CurrentSkinId, 1};
    framework::IntListAttrValue UnlockedSkin{framework::AttrName::UnlockedSkin, ""};
    framework::IntAttrValue CurrentParking{"CurrentParking", 0};  // not read

    // The reward popup comes after the solved level RewardFirstLevel and every RewardEvery levels after.
    int RewardFirstLevel = 6;
    int RewardEvery = 5;

    // Appends to the persisted list (even an unknown or repeated number), then marks the skin unlocked.
    void UnlockSkin(int skinId);
    CarSkinInfo* GetSkinInfo(int id);
    CarSkinInfo* GetCurrSkinInfo();
    bool HasVideoRewardSkin() const;
    // A random locked skin; callers make sure there is one.
    CarSkinInfo* GetRandVideoRewardSkin();
    bool HasChestRewardSkin() const { return HasVideoRewardSkin(); }
    CarSkinInfo* GetRandChestRewardSkin() { return GetRandVideoRewardSkin(); }
    // Takes the skins and marks the unlocked ones; the current skin, when locked, is given to the player
    // (it is what they ride from the start).
    void SetSkins(std::vector<CarSkinInfo> skins);
    // Whether the reward popup is due after solving `level`: on the rule's levels, once per level, while
    // a skin is locked.
    bool IsRewardDue(int level) const;
    void Init() {}
};
