#pragma once
// The two shop catalogues (cars with their colours, steering controls) and their saved record: one JSON
// text per catalogue in the preferences store, under the catalogue's name. `Init` reads the record into
// the items by position and writes the normalised state straight back; a purchase saves again.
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

    // Reads the record under `sname` into m_save: an absent, empty, "null" or unreadable record (logged)
    // gives an empty one.
    void Load(std::string_view sname);

    SaveData m_save;

    // The record as the JSON writer lays it out: {"Datas": [{"Index", "Used", "Lock", "VideoWatched",
    // "SubSaves"}, ...]}.
    static engine::Json ToJson(const SaveData& data);
    // The record from JSON text; false (with the fault in `error`) when it is not one. Empty text or
    // "null" gives an empty record; a record without "Datas" an empty list.
    static bool FromText(std::string_view text, SaveData& out, std::string& error);
};

// The catalogue behaviour both kinds share, over their own item type.
template <class Item>
class ShopCatalogue : public ShopData {
public:
    std::vector<Item> DataList;

    int Count() const override { return static_cast<int>(DataList.size()); }
    void Init() override;
    void Save() override;
    void SetCurrent(int idx) override;
    // Position of the first used item, or 0.
    int GetCurrent() const;
    void ResetData() {}

protected:
    virtual std::string_view Key() const = 0;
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
