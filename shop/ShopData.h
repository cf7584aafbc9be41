#pragma once
// The two shop catalogues (cars with their colours, steering controls) and their saved record: one JSON
// text per catalogue in the preferences store, under the catalogue's name. `Init` reads the record into
// the items by position and writes the normalised state straight back; buying or equipping saves again.
// What the catalogue cannot use is kept: the records of placeholder items and those past the last item
// are written back as they were read, and a record that cannot be read in full is first set aside.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "shop/ShopItemData.h"

#include "engine/scene/SceneManager.h"

class ShopData {
public:
    struct SaveData {
        std::vector<ShopItemData::Save> Datas;
    };

    virtual ~ShopData() = default;

    virtual int Count() const { return 0; }
    virtual void Save() {}
    virtual void Init() {}
    virtual void SetCurrent(int) {}

    // Reads the record under `sname` into m_save: an absent, empty or "null" record gives an empty one.
    // A text that is not a record gives an empty one too, and one with fields it cannot read keeps what
    // it can; either way the text as it was is first set aside (SetAside) and every fault logged.
    void Load(std::string_view sname);

    SaveData m_save;
    // Set when the authored catalogue could not be read: the stored record is left exactly as it is and
    // nothing is written back this run (there are no items to match it to).
    bool KeepRecord = false;

    // The record as the JSON writer lays it out: {"Datas": [{"Index", "Used", "Lock", "VideoWatched",
    // "SubSaves"}, ...]}.
    static engine::Json ToJson(const SaveData& data);
    // The record from JSON text; false (with the fault in `error`) when the text is not a record at all.
    // Empty text or "null" gives an empty record; a record without "Datas" an empty list. A field of the
    // wrong kind or range is a fault added to `faults` and keeps its default, an entry that is not an
    // object reads as a default record without colours; the other entries and fields are read as stored.
    static bool FromText(std::string_view text, SaveData& out, std::string& error,
                         std::vector<std::string>* faults = nullptr);
    // Stores `text` under "<sname>.unreadable" (".unreadable.2", ... when that holds another text), once
    // per distinct text; returns the key it is kept under.
    static std::string SetAside(std::string_view sname, std::string_view text);
};

// The catalogue behaviour both kinds share, over their own item type.
template <class Item>
class ShopCatalogue : public ShopData {
public:
    std::vector<Item> DataList;

    int Count() const override { return static_cast<int>(DataList.size()); }
    // Reads the record, applies it by position (placeholders take nothing), unlocks item 0, equips the
    // last item marked used (item 0 when none is) and saves; nothing at all when KeepRecord is set.
    void Init() override;
    // Writes every item's record; a placeholder's and the surplus records go back as they were read.
    void Save() override;
    void SetCurrent(int idx) override;
    // Position of the first used item, or 0.
    int GetCurrent() const;
    void ResetData() {}

protected:
    virtual std::string_view Key() const = 0;

private:
    // The records as read at Init, for the positions the catalogue cannot use.
    std::vector<ShopItemData::Save> kept_;
    // The item in use when the record was read is one of those: its record keeps "Used" until the
    // player equips another item, so that a later good catalogue brings it back.
    bool keptCurrent_ = false;
};

class ShopCars : public ShopCatalogue<ShopCarData> {
public:
    static constexpr std::string_view Name = "ShopCars";

    // Also copies the current car's position into the profile's CarSkin.
    void SetCurrent(int idx) override;
    // The car's template at "Vehicles/<Name>", or null (logged by the store).
    const engine::Template* GetCurrentCarPrefab() const;
    const engine::Template* GetCarPrefab(int idx) const;
    // Locked, or out of range.
    bool IsLock(int idx) const;
    // The current car, or null for an empty catalogue.
    const ShopCarData* CurrentCar() const;

protected:
    std::string_view Key() const override { return Name; }
};

class ShopControls : public ShopCatalogue<ShopControlData> {
public:
    static constexpr std::string_view Name = "ShopControls";

    // The current control; the catalogue must not be empty.
    const ShopControlData& GetCurrentData() const;

protected:
    std::string_view Key() const override { return Name; }
};

extern template class ShopCatalogue<ShopCarData>;
extern template class ShopCatalogue<ShopControlData>;
