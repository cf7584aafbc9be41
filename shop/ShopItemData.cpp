/*
 * Converts items to saved records and back, and keeps a car's current colour as the Used flag in
 * its colour list. Prices and video rules are not part of a record, so they come from the authored
 * data.
 */
#include "shop/ShopItemData.h"

ShopItemData::Save ShopItemData::GetSave() const {
    return Save{Index, Used, Lock, VideoWatched, std::vector<Save>{}};
}

void ShopItemData::Load(const Save& s) {
    Used = s.Used;
    Lock = s.Lock;
    VideoWatched = s.VideoWatched;
}

ShopItemData::Save ShopCarData::GetSave() const {
    Save save = ShopItemData::GetSave();
    // SubSaves can be dereferenced untested because the base GetSave fills it with an empty list.
    for (const ShopColourData& colour : Colours) save.SubSaves->push_back(colour.GetSave());
    return save;
}

void ShopCarData::Load(const Save& s) {
    ShopItemData::Load(s);
    if (!s.SubSaves) return;
    int current = -1;
    // Stops at the shorter list: 2 records for 4 colours leave colours 2 and 3 unchanged.
    for (size_t j = 0; j < s.SubSaves->size() && j < Colours.size(); ++j) {
        Colours[j].Load((*s.SubSaves)[j]);
        if (Colours[j].Used) current = static_cast<int>(j);
    }
    // Leaves one colour used: if 0 and 2 were both marked, only 2 stays.
    SetCurrentColour(current < 0 ? 0 : current);
}

void ShopCarData::SetCurrentColour(int idx) {
    for (size_t j = 0; j < Colours.size(); ++j) Colours[j].Used = static_cast<int>(j) == idx;
}

int ShopCarData::GetCurrentColour() const {
    for (size_t j = 0; j < Colours.size(); ++j)
        if (Colours[j].Used) return static_cast<int>(j);
    return 0;
}

const ShopColourData* ShopCarData::CurrentColour() const {
    if (Colours.empty()) return nullptr;
    return &Colours[static_cast<size_t>(GetCurrentColour())];
}
