/*
 * Moves shop state between the JSON text in the preferences and the items in memory. Init drives
 * the sequence: FromText parses the text into m_save, a copy goes into kept_, the items take their
 * records by position, one item is equipped, and Save writes the result back. Save rebuilds m_save
 * from the items and kept_, so edits made directly to m_save do not survive it. Init has to come
 * before any other Save; otherwise kept_ is empty and the items' starting state replaces the
 * stored record. Equipping an item does not touch the record until a Save follows.
 */
#include "shop/ShopData.h"

#include <algorithm>
#include <string>

#include "core/Game.h"
#include "core/User.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsBatch.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

namespace {

engine::Json SaveJson(const ShopItemData::Save& save) {
    engine::Json subs = engine::Json::array();
    // A record read without a colour list is written with an empty one, so "SubSaves" is present
    // in the output at every level.
    if (save.SubSaves)
        for (const ShopItemData::Save& sub : *save.SubSaves) subs.push_back(SaveJson(sub));
    return engine::Json{{"Index", save.Index},
                        {"Used", save.Used},
                        {"Lock", save.Lock},
                        {"VideoWatched", save.VideoWatched},
                        {"SubSaves", std::move(subs)}};
}

void ReadSaves(const engine::Json& list, const std::string& origin, const std::string& where,
               std::vector<ShopItemData::Save>& out, std::vector<std::string>& faults);

// One item record; what cannot be read is a fault and keeps its default, the rest is read as stored.
void ReadSave(const engine::Json& entry, const std::string& origin, const std::string& where,
              ShopItemData::Save& out, std::vector<std::string>& faults) {
    if (!entry.is_object()) {
        faults.push_back(origin + ": " + where + " is not an object");
        // Default records carry an empty list, which means "has a colour list". Resetting it makes
        // the list absent, and that is what leaves the colours alone.
        out.SubSaves.reset();  // the colours keep their state
        return;
    }
    engine::JsonFields fields(entry, origin, where + ".", &faults);
    fields.Int("Index", out.Index);
    fields.Bool("Used", out.Used);
    fields.Bool("Lock", out.Lock);
    // Far above what any item asks for, far below where counting one more would overflow.
    fields.Int("VideoWatched", out.VideoWatched, {0, 1000000});
    const engine::Json* subs = fields.Find("SubSaves");
    if (subs == nullptr || subs->is_null()) {
        out.SubSaves.reset();
        return;
    }
    if (!subs->is_array()) {
        fields.Fault("SubSaves", "is not a list");
        out.SubSaves.reset();
        return;
    }
    // From here the list counts as present even if it turns out empty, unlike the absent and null
    // cases above.
    out.SubSaves.emplace();
    ReadSaves(*subs, origin, where + ".SubSaves", *out.SubSaves, faults);
}

void ReadSaves(const engine::Json& list, const std::string& origin, const std::string& where,
               std::vector<ShopItemData::Save>& out, std::vector<std::string>& faults) {
    for (size_t i = 0; i < list.size(); ++i) {
        ShopItemData::Save save;
        ReadSave(list[i], origin, where + "[" + std::to_string(i) + "]", save, faults);
        // A faulty entry is still added, because position is what ties a record to its item:
        // [good, 5, good] gives three records, and the third still meets the third item.
        out.push_back(std::move(save));
    }
}

std::string Quoted(std::string_view sname) {
    return "\"" + std::string(sname) + "\"";
}

}  // namespace

engine::Json ShopData::ToJson(const SaveData& data) {
    engine::Json datas = engine::Json::array();
    for (const ShopItemData::Save& save : data.Datas) datas.push_back(SaveJson(save));
    return engine::Json{{"Datas", std::move(datas)}};
}

bool ShopData::FromText(std::string_view text, SaveData& out, std::string& error,
                        std::vector<std::string>* faults) {
    // Cleared first, so a caller that gets false, or an early true, never sees records left from
    // an earlier read.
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
    if (!json["Datas"].is_array()) {
        error = "Datas is not a list";
        return false;
    }
    // Faults do not change the return value. A caller that passes no list gets true for a partly
    // read record and no sign of what was defaulted.
    std::vector<std::string> ignored;
    ReadSaves(json["Datas"], "record", "Datas", out.Datas, faults != nullptr ? *faults : ignored);
    return true;
}

std::string ShopData::SetAside(std::string_view sname, std::string_view text) {
    const std::string base = std::string(sname) + ".unreadable";
    for (int n = 1;; ++n) {
        const std::string key = n == 1 ? base : base + "." + std::to_string(n);
        if (!engine::Prefs::HasKey(key)) {
            engine::Prefs::SetString(key, text);
            return key;
        }
        // Finding the same text again ends the search, so loading one bad record repeatedly does
        // not pile up copies. If ".unreadable" holds text A and B arrives, n = 1 differs and B
        // goes to ".unreadable.2".
        if (engine::Prefs::GetString(key) == text) return key;
    }
}

void ShopData::Load(std::string_view sname) {
    const std::string text = engine::Prefs::GetString(sname, "");
    std::string error;
    std::vector<std::string> faults;
    const bool read = FromText(text, m_save, error, &faults);
    if (read && faults.empty()) return;
    const std::string where = "shop: the saved " + Quoted(sname);
    for (const std::string& fault : faults) engine::Log::Error(where + ": " + fault);
    // The copy has to be made before Init reaches Save, which overwrites this key with the
    // normalised record.
    const std::string aside = SetAside(sname, text);
    if (!read) {
        engine::Log::Error(where + " cannot be read (" + error + "); the text is kept under " +
                           Quoted(aside) + " and the catalogue starts from its authored state");
        m_save = SaveData{};
        return;
    }
    engine::Log::Error(
        where +
        " has fields that cannot be read (they take their defaults); the text as it was is kept under " +
        Quoted(aside));
}

template <class Item>
void ShopCatalogue<Item>::Init() {
    if (KeepRecord) {
        engine::Log::Warning("shop: the authored " + Quoted(Key()) +
                             " catalogue could not be read; its saved record is kept as it is");
        return;
    }
    // A text set aside, the rewritten record and CarSkin: one commit.
    engine::PrefsBatch batch;
    Load(Key());
    // Save clears m_save.Datas before refilling it, so the records as read need a copy of their
    // own.
    kept_ = m_save.Datas;
    // The size test comes first; it guards the index into DataList.
    const auto isKept = [this](size_t i) { return i >= DataList.size() || DataList[i].Placeholder; };
    int current = -1;
    for (size_t i = 0; i < DataList.size(); ++i) {
        Item& item = DataList[i];
        item.Index = static_cast<int32_t>(i);
        if (item.Placeholder) continue;
        if (i < kept_.size()) item.Load(kept_[i]);
        // Done after the record is applied, since a stored Lock of true would otherwise lock the
        // first item again.
        if (i == 0) item.Lock = false;
        if (item.Used) current = static_cast<int>(i);
    }
    // The last record marked used wins, as among the items; when it is a kept one, the item in use was
    // one the catalogue cannot show this run.
    bool keptCurrent = false;
    // Example: with item 1 usable and records 1 and 2 both marked used, record 2 belonging to a
    // placeholder, current is 1 and 2 > 1 sets keptCurrent. Item 1 is equipped for this run while
    // record 2 keeps its mark.
    for (size_t i = 0; i < kept_.size(); ++i)
        if (kept_[i].Used && isKept(i) && static_cast<int>(i) > current) keptCurrent = true;
    SetCurrent(current < 0 ? 0 : current);
    // SetCurrent clears the member, so the result is held in a local and stored only after that
    // call.
    keptCurrent_ = keptCurrent;
    Save();
}

template <class Item>
void ShopCatalogue<Item>::Save() {
    if (KeepRecord) return;
    m_save.Datas.clear();
    const size_t count = std::max(DataList.size(), kept_.size());
    for (size_t i = 0; i < count; ++i) {
        // A placeholder with no stored record writes its own state, which keeps later positions
        // from shifting. In the remaining cases i is below kept_.size(), so the read of kept_[i]
        // further down is in range.
        if (i < DataList.size() && (!DataList[i].Placeholder || i >= kept_.size())) {
            m_save.Datas.push_back(DataList[i].GetSave());
            continue;
        }
        ShopItemData::Save save = kept_[i];
        // Once another item is equipped, the old mark must go: the next Init takes the last used
        // record and would switch back to this one.
        if (!keptCurrent_) save.Used = false;
        m_save.Datas.push_back(std::move(save));
    }
    engine::Prefs::SetString(Key(), ToJson(m_save).dump());
}

template <class Item>
void ShopCatalogue<Item>::SetCurrent(int idx) {
    keptCurrent_ = false;
    // A position outside the list leaves no item used, and GetCurrent then reports 0.
    for (size_t i = 0; i < DataList.size(); ++i) DataList[i].Used = static_cast<int>(i) == idx;
}

template <class Item>
int ShopCatalogue<Item>::GetCurrent() const {
    for (size_t i = 0; i < DataList.size(); ++i)
        if (DataList[i].Used) return static_cast<int>(i);
    return 0;
}

// The template bodies live in this file and the header declares these instances extern, so a new
// item type needs a line in both places.
template class ShopCatalogue<ShopCarData>;
template class ShopCatalogue<ShopControlData>;

void ShopCars::SetCurrent(int idx) {
    ShopCatalogue::SetCurrent(idx);
    // Stores what GetCurrent reports instead of idx, so an out-of-range idx puts 0 in CarSkin.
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
    // Answering true here lets callers pass a selection of -1 and skip indexing the list.
    if (idx < 0 || idx >= Count()) return true;
    return DataList[static_cast<size_t>(idx)].Lock;
}

const ShopCarData* ShopCars::CurrentCar() const {
    if (DataList.empty()) return nullptr;
    return &DataList[static_cast<size_t>(GetCurrent())];
}

const ShopControlData& ShopControls::GetCurrentData() const {
    return DataList[static_cast<size_t>(GetCurrent())];
}
