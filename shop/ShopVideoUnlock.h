#pragma once
// Unlocking a shop item by rewarded videos: each video watched to the end counts one, and at the item's
// count the item unlocks, is equipped and its catalogue saved. A video closed early counts nothing.
class ShopCarData;
class ShopData;
class ShopItemData;

struct ShopVideoUnlock {
    int kind = 0;                   // UIShopItem::ShopType
    ShopData* catalogue = nullptr;  // the catalogue to save and equip in
    ShopCarData* car = nullptr;     // for a colour: its car
    ShopItemData* item = nullptr;
};

// Asks the ad scheduler for a "Shop" video; the outcome arrives a frame or more later.
void RequestVideoUnlock(const ShopVideoUnlock& unlock);
// The outcome: counts a video earned to the end, unlocks at the count, saves, and refreshes open shops.
void OnUnlockVideo(const ShopVideoUnlock& unlock, bool isShowSucc, bool isRewarded);
