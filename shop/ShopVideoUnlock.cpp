/*
 * Carries a locked shop item from a rewarded video to its unlock. RequestVideoUnlock gives the ad
 * scheduler a callback with its own copy of the ShopVideoUnlock; OnUnlockVideo then rechecks the
 * item, counts the video, unlocks and equips at the count, saves, and refreshes the open shops.
 * The copied pointers are borrowed from the catalogues, so they are followed only while
 * ShopCatalogues::Instance is set.
 */
#include "shop/ShopVideoUnlock.h"

#include "ads/Ads.h"
#include "analytics/GAWrapper.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsBatch.h"
#include "framework/Saturating.h"
#include "shop/ShopCatalogues.h"
#include "shop/ShopData.h"
#include "shop/ShopScreen.h"
#include "shop/UIShopItem.h"

void RequestVideoUnlock(const ShopVideoUnlock& unlock) {
    if (Ads::Instance == nullptr) {
        engine::Log::Warning("shop: no ad scheduler for the unlock video");
        return;
    }
    Ads::Instance->ShowRewardedVideo([unlock](bool isShowSucc, bool isRewarded,
                                              Advertiser) { OnUnlockVideo(unlock, isShowSucc, isRewarded); },
                                     AdPlacement::Shop);
}

void OnUnlockVideo(const ShopVideoUnlock& unlock, bool isShowSucc, bool isRewarded) {
    // The catalogues live as long as the scene that holds them; the items go with them.
    if (!(isShowSucc && isRewarded) || ShopCatalogues::Instance == nullptr || unlock.item == nullptr ||
        unlock.catalogue == nullptr)
        return;
    ShopItemData& item = *unlock.item;
    const auto kind = static_cast<UIShopItem::ShopType>(unlock.kind);
    // The state may have changed since the request: if the item was unlocked meanwhile, a late
    // video neither counts nor equips again.
    if (!item.Lock || item.Placeholder) return;
    if (kind == UIShopItem::ShopType::Colour && (unlock.car == nullptr || unlock.car->Lock)) return;
    // The count, the unlock, the equip and CarSkin commit together.
    engine::PrefsBatch batch;
    item.VideoWatched = framework::SaturatingAdd(item.VideoWatched, 1);
    // With VideoCount 3 and VideoWatched 1, this video makes it 2 and the item stays locked; the
    // next makes it 3 and unlocks it.
    if (item.VideoWatched >= item.VideoCount) {
        item.Lock = false;
        if (kind == UIShopItem::ShopType::Colour && unlock.car != nullptr)
            unlock.car->SetCurrentColour(item.Index);
        else
            unlock.catalogue->SetCurrent(item.Index);
        if (GAWrapper* analytics = GAWrapper::Instance) {
            if (kind == UIShopItem::ShopType::Car) analytics->RE_ShopVideoGotCar(item.Index);
            if (kind == UIShopItem::ShopType::Control) analytics->RE_ShopVideoGotSteerWheel(item.Index);
            if (kind == UIShopItem::ShopType::Colour)
                analytics->RE_ShopVideoGotColor(unlock.car != nullptr ? unlock.car->Index : 0, item.Index);
        }
    }
    // Saved on every counted video too, so that progress towards the count survives a restart.
    unlock.catalogue->Save();
    // Runs without an unlock too, so that the badge moves on, say from 1/3 to 2/3.
    for (ShopScreen* shop : ShopScreen::Live()) shop->RefreshShown(&item);
}
