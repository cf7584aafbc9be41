#pragma once
// One shop item's authored data (price, video rule, pictures) and its saved state (equipped, locked,
// videos watched), with the plain record the state is saved as. Cars carry their colours; a colour's
// paint is a tint over its car's picture.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
struct Sprite;
}

class ShopItemData {
public:
    // The saved state of one item; a car's colours are its sub-records, in colour order.
    struct Save {
        int32_t Index = 0;  // written, never read back: records are matched by position
        bool Used = false;
        bool Lock = true;
        int32_t VideoWatched = 0;
        // A car's colours; written empty for every other item, absent only in a record read without it.
        std::optional<std::vector<Save>> SubSaves = std::vector<Save>{};
        bool operator==(const Save&) const = default;
    };

    virtual ~ShopItemData() = default;

    int32_t Index = 0;
    bool Used = false;
    bool Lock = true;
    bool WatchVideo = false;
    int32_t VideoCount = 1;
    int32_t Coin = 0;
    int32_t VideoWatched = 0;
    // The authored entry could not be read: the item only holds its place (so that the saved records
    // after it still match their items), stays locked and can be neither bought nor equipped.
    bool Placeholder = false;

    // Index, Used, Lock and VideoWatched; no sub-records.
    virtual Save GetSave() const;
    // Copies Used, Lock and VideoWatched from the record.
    virtual void Load(const Save& s);
};

class ShopColourData : public ShopItemData {
public:
    const engine::Sprite* Icon = nullptr;
    engine::Color Mat1 = engine::Color::White();  // the paint: a tint over the car's picture
};

class ShopCarData : public ShopItemData {
public:
    std::string Name;  // resource name, under "Vehicles/"
    const engine::Sprite* Icon = nullptr;
    std::vector<ShopColourData> Colours;

    // The car's record with one sub-record per colour.
    Save GetSave() const override;
    // The car's state, then (when the record has a colour list) its colours' by position; the last colour
    // marked used becomes current, colour 0 when none is.
    void Load(const Save& s) override;
    // Colour `idx` is the current one (Used), every other is not.
    void SetCurrentColour(int idx);
    // Position of the first used colour, or 0.
    int GetCurrentColour() const;
    // The current colour, or null for a car without colours.
    const ShopColourData* CurrentColour() const;
    void ResetData() {}
};

class ShopControlData : public ShopItemData {
public:
    const engine::Sprite* SteerWheel = nullptr;
    const engine::Sprite* GearRail = nullptr;
    const engine::Sprite* GearStick = nullptr;
};
