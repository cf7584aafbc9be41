/*
 * Keeps the skin list in step with the saved unlocks and decides when a locked skin is offered.
 * The constructor loads the saved values, SetSkins lays them over the list as IsUnlock flags, and
 * UnlockSkin updates both from then on. The skin pointers handed out point into SkinList, so they
 * hold only until SetSkins replaces it.
 */
#include "shop/SkinManager.h"

#include <algorithm>
#include <cstdint>

#include "core/Game.h"
#include "core/User.h"
#include "framework/RandomTools.h"

SkinManager::SkinManager() {
    CurrentSkinId.Init();
    UnlockedSkin.Init();
    CurrentParking.Init();
}

void SkinManager::UnlockSkin(int skinId) {
    UnlockedSkin.Add(skinId);
    if (CarSkinInfo* skin = GetSkinInfo(skinId)) skin->IsUnlock = true;
}

CarSkinInfo* SkinManager::GetSkinInfo(int id) {
    for (CarSkinInfo& skin : SkinList)
        if (skin.SkinId == id) return &skin;
    return nullptr;
}

CarSkinInfo* SkinManager::GetCurrSkinInfo() {
    return GetSkinInfo(CurrentSkinId.Value());
}

bool SkinManager::HasVideoRewardSkin() const {
    return std::any_of(SkinList.begin(), SkinList.end(), [](const CarSkinInfo& s) { return !s.IsUnlock; });
}

CarSkinInfo* SkinManager::GetRandVideoRewardSkin() {
    std::vector<CarSkinInfo*> locked;
    for (CarSkinInfo& skin : SkinList)
        if (!skin.IsUnlock) locked.push_back(&skin);
    return framework::RandomTools::PickRandomOne(locked);
}

void SkinManager::SetSkins(std::vector<CarSkinInfo> skins) {
    SkinList = std::move(skins);
    const std::vector<int>& unlocked = UnlockedSkin.Value();
    for (CarSkinInfo& skin : SkinList)
        skin.IsUnlock = std::find(unlocked.begin(), unlocked.end(), skin.SkinId) != unlocked.end();
    // Must follow the loop above: before it, an owned current skin could still look locked and its
    // number would be added to the saved list again.
    if (CarSkinInfo* current = GetCurrSkinInfo(); current != nullptr && !current->IsUnlock)
        UnlockSkin(current->SkinId);
}

bool SkinManager::IsRewardDue(int level) const {
    // With first level 6 and every 5, level 11 passes, as (11 - 6) % 5 is 0, and level 12 does
    // not. The test for less than 1 comes first to keep the remainder from dividing by zero.
    if (RewardEvery < 1 || level < RewardFirstLevel || (int64_t{level} - RewardFirstLevel) % RewardEvery != 0)
        return false;
    // After a reward at level 11, replaying 6 or 11 offers nothing; 16 is the next to pass.
    if (level <= GGame::Game::User().LastSkinRewardLevel.Value()) return false;
    return HasVideoRewardSkin();
}
