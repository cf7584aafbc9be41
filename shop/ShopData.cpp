/*
 * Keeps between runs which shop items are unlocked and equipped and how many videos were watched
 * for them. Init reads the record from the preferences, lays each saved entry over the item at the
 * same position, settles on one current item and saves the result. Save rebuilds m_save from
 * DataList, so the items hold the live state and m_save is only its copy. DataList must be filled
 * before Init, which visits only the items already there.
 */
#include "shop/ShopData.h"

#include <string>

#include "core/Game.h"
#include "core/User.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

namespace {

// Calls itself for the sub-records. An absent SubSaves is written as an empty list, so the two can
// no longer be told apart after a save.
engine::Json SaveJson(const ShopItemData::Save& save) {
    engine::Json subs = engine::Json::array();
    if (save.SubSaves)
        for (const ShopItemData::Save& sub : *save.SubSaves) subs.push_back(SaveJson(sub));
    return engine::Json{{"Index", save.Index},
                        {"Used", save.Used},
                        {"Lock", save.Lock},
                        {"VideoWatched", save.VideoWatched},
                        {"SubSaves", std::move(subs)}};
}

// Declared ahead because ReadSave and ReadSaves call each other to follow nested sub-records.
bool ReadSaves(const engine::Json& list, const std::string& where, std::vector<ShopItemData::Save>& out,
               std::string& error);

// `where` grows with the depth, so a fault reads like "Datas[1].SubSaves[0].Lock is not true or
// false".
bool ReadSave(const engine::Json& entry, const std::string& where, ShopItemData::Save& out,
              std::string& error) {
    if (!entry.is_object()) {
        error = where + " is not an object";
        return false;
    }
    // A missing key is no fault and keeps the default from Save (Lock true, Used false); a value
    // of the wrong type rejects the record.
    const auto flag = [&](const char* key, bool& value) {
        if (!entry.contains(key)) return true;
        if (!entry[key].is_boolean()) {
            error = where + "." + key + " is not true or false";
            return false;
        }
        value = entry[key].get<bool>();
        return true;
    };
    const auto number = [&](const char* key, int32_t& value) {
        if (!entry.contains(key)) return true;
        if (!entry[key].is_number_integer()) {
            error = where + "." + key + " is not a whole number";
            return false;
        }
        value = static_cast<int32_t>(entry[key].get<int64_t>());
        return true;
    };
    // Evaluation stops at the first fault, so `error` describes that one alone.
    if (!number("Index", out.Index) || !flag("Used", out.Used) || !flag("Lock", out.Lock) ||
        !number("VideoWatched", out.VideoWatched))
        return false;
    if (!entry.contains("SubSaves") || entry["SubSaves"].is_null()) {
        // Absent is kept distinct from empty: ShopCarData::Load leaves the colours alone when
        // there is no list.
        out.SubSaves.reset();
        return true;
    }
    out.SubSaves.emplace();
    return ReadSaves(entry["SubSaves"], where + ".SubSaves", *out.SubSaves, error);
}

bool ReadSaves(const engine::Json& list, const std::string& where, std::vector<ShopItemData::Save>& out,
               std::string& error) {
    if (!list.is_array()) {
        error = where + " is not a list";
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        ShopItemData::Save save;
        if (!ReadSave(list[i], where + "[" + std::to_string(i) + "]", save, error)) return false;
        out.push_back(std::move(save));
    }
    return true;
}

}  // namespace

engine::Json ShopData::ToJson(const SaveData& data) {
    engine::Json datas = engine::Json::array();
    for (const ShopItemData::Save& save : data.Datas) datas.push_back(SaveJson(save));
    return engine::Json{{"Datas", std::move(datas)}};
}

bool ShopData::FromText(std::string_view text, SaveData& out, std::string& error) {
    // Cleared first, so the early returns for empty text, null or a missing "Datas" yield an empty
    // record. After a fault, `out` may still hold the entries read before it.
    out = SaveData{};
    if (text.empty()) return true;
    engine::Json json;
    if (!engine::ParseJson(text, "record", json, error)) return false;
    if (json.is_null()) return true;
    if (!json.is_object()) {
        error = "record is not an object";
        return false;
    }
    if (!json.contains("Datas") || json["Datas"].is_null()) return true;
    return ReadSaves(json["Datas"], "Datas", out.Datas, error);
}

void ShopData::Load(std::string_view sname) {
    const std::string text = engine::Prefs::GetString(sname, "");
    std::string error;
    if (!FromText(text, m_save, error)) {
        engine::Log::Error("shop: the saved \"" + std::string(sname) + "\" cannot be read (" + error +
                           "); starting from the authored catalogue");
        // Drops the entries that FromText read before the fault, so that half a record is never
        // applied.
        m_save = SaveData{};
    }
}

// Brings the items to a consistent state: the first is unlocked and exactly one is current, unless
// the list is empty. For cars, SetCurrent also writes to the user profile, so GGame::Game::User()
// must be usable by now.
template <class Item>
void ShopCatalogue<Item>::Init() {
    Load(Key());
    int current = -1;
    for (size_t i = 0; i < DataList.size(); ++i) {
        Item& item = DataList[i];
        item.Index = static_cast<int32_t>(i);
        // Items beyond the end of the record keep their authored state: with 3 saved entries and 5
        // items, items 3 and 4 stay as loaded. Surplus entries are ignored, and the Save below
        // drops them.
        if (i < m_save.Datas.size()) item.Load(m_save.Datas[i]);
        // Has to follow the item's Load, which would otherwise bring back a saved lock.
        if (i == 0) item.Lock = false;
        // The last used item wins: with 1 and 3 both marked, 3 becomes current.
        if (item.Used) current = static_cast<int>(i);
    }
    // Called even when a current item was found, because it also clears the flag on the others.
    SetCurrent(current < 0 ? 0 : current);
    Save();
}

template <class Item>
void ShopCatalogue<Item>::Save() {
    // The old entries go first, so the record has exactly one entry per item, in list order.
    m_save.Datas.clear();
    for (const Item& item : DataList) m_save.Datas.push_back(item.GetSave());
    engine::Prefs::SetString(Key(), ToJson(m_save).dump());
}

template <class Item>
void ShopCatalogue<Item>::SetCurrent(int idx) {
    // An index outside the list clears every flag, after which GetCurrent falls back to 0.
    for (size_t i = 0; i < DataList.size(); ++i) DataList[i].Used = static_cast<int>(i) == idx;
}

template <class Item>
int ShopCatalogue<Item>::GetCurrent() const {
    for (size_t i = 0; i < DataList.size(); ++i)
        if (DataList[i].Used) return static_cast<int>(i);
    return 0;
}

// The template bodies live in this .cpp file and the header declares these instances extern, so a
// new item type needs a line in both places.
template class ShopCatalogue<ShopCarData>;
template class ShopCatalogue<ShopControlData>;

void ShopCars::SetCurrent(int idx) {
    ShopCatalogue::SetCurrent(idx);
    // Takes GetCurrent() instead of `idx`, so the profile gets a usable position: asking for 9
    // among 4 cars stores 0.
    GGame::Game::User().CarSkin.SetValue(GetCurrent());
}

const engine::Template* ShopCars::GetCarPrefab(int idx) const {
    if (idx < 0 || idx >= Count()) return nullptr;
    return engine::Runtime::Current().Assets().LoadTemplate("Vehicles/" +
                                                            DataList[static_cast<size_t>(idx)].Name);
}

const engine::Template* ShopCars::GetCurrentCarPrefab() const {
    return GetCarPrefab(GetCurrent());
}

bool ShopCars::IsLock(int idx) const {
    if (idx < 0 || idx >= Count()) return true;
    return DataList[static_cast<size_t>(idx)].Lock;
}

const ShopCarData* ShopCars::CurrentCar() const {
    // GetCurrent gives 0 even for an empty list, so emptiness must be tested before indexing.
    if (DataList.empty()) return nullptr;
    return &DataList[static_cast<size_t>(GetCurrent())];
}

const ShopControlData& ShopControls::GetCurrentData() const {
    return DataList[static_cast<size_t>(GetCurrent())];
}
