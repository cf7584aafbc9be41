#include "shop/ShopAssets.h"

#include <climits>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "shop/ShopData.h"

namespace {

// Past this no player would watch on.
constexpr int kMaxVideoCount = 1000;

// The item fields every kind shares; a video item needs at least one video, a coin item a price >= 0.
void ReadItem(engine::JsonFields& fields, ShopItemData& item) {
    fields.Int("Coin", item.Coin, {0, INT_MAX});
    fields.Bool("WatchVideo", item.WatchVideo);
    fields.Int("VideoCount", item.VideoCount, {1, kMaxVideoCount});
}

// Returns null after a fault and lets the caller read on; the fault already keeps the entry out of
// the catalogue.
const engine::Sprite* ReadPicture(engine::JsonFields& fields, const char* field) {
    std::string name;
    fields.String(field, name);
    engine::Resources& assets = engine::Runtime::Current().Assets();
    // Asking the store before loading turns a wrong name into a fault of this entry and field.
    if (name.empty() || !assets.HasSprite(name)) {
        fields.Fault(field, name.empty() ? "is missing" : "names no picture: " + name);
        return nullptr;
    }
    return assets.LoadSprite(name);
}

bool ReadColour(engine::JsonFields& fields, engine::Color& out) {
    const engine::Json* value = fields.Find("Mat1");
    // A colour without "Mat1" is valid and leaves `out` as it was, which is white for a new
    // ShopColourData.
    if (value == nullptr) return true;
    if (!value->is_array() || value->size() != 3) {
        fields.Fault("Mat1", "is not a list of three numbers 0-255");
        return false;
    }
    // The channels are gathered here and copied only at the end, so a fault in the third number
    // does not leave `out` half changed.
    float channel[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        const engine::Json& c = (*value)[i];
        if (!c.is_number() || c.get<double>() < 0 || c.get<double>() > 255) {
            fields.Fault("Mat1", "is not a list of three numbers 0-255");
            return false;
        }
        // Scales 0-255 to 0-1: 51 becomes 0.2 and 255 becomes 1. Alpha is not authored and is set
        // to 1 below.
        channel[i] = static_cast<float>(c.get<double>() / 255.0);
    }
    out = {channel[0], channel[1], channel[2], 1.f};
    return true;
}

// An entry that is not an object is logged and left out.
bool IsObject(const engine::Json& entry, const std::string& path, const std::string& where) {
    if (entry.is_object()) return true;
    engine::Log::Error(path + ": " + where + " is not an object");
    return false;
}

// An entry that failed to load keeps its place, so that the saved records after it still match.
template <class Item>
void HoldPlace(std::vector<Item>& list, const std::string& path, const std::string& entry) {
    engine::Log::Error(path + ": " + entry.substr(0, entry.size() - 1) +
                       " is shown as a locked placeholder until the file is mended");
    Item placeholder;
    placeholder.Placeholder = true;
    list.push_back(std::move(placeholder));
}

// The returned list points into `json`, so the caller must keep that object alive and unchanged
// while it uses the list. Null means that the fault has already been logged.
const engine::Json* ReadList(const std::string& path, const char* key, engine::Json& json) {
    std::string error;
    if (!engine::ReadJsonFile(path, json, error)) {
        engine::Log::Error(error);
        return nullptr;
    }
    // The order of the tests matters: the key is indexed only once the root is known to be an
    // object that contains it.
    if (!json.is_object() || !json.contains(key) || !json[key].is_array()) {
        engine::Log::Error(path + ": \"" + key + "\" is not a list");
        return nullptr;
    }
    return &json[key];
}

// One car entry: its fields and each of its colours (a faulty colour fails the car).
void ReadCar(engine::JsonFields& fields, ShopCarData& car, const std::string& path,
             const std::string& entry) {
    fields.String("Name", car.Name);
    if (car.Name.empty()) fields.Fault("Name", "is missing");
    car.Icon = ReadPicture(fields, "Icon");
    ReadItem(fields, car);
    const engine::Json* colours = fields.Find("Colours");
    if (colours == nullptr || !colours->is_array() || colours->empty()) {
        fields.Fault("Colours", "is not a list of at least one colour");
        return;
    }
    for (size_t j = 0; j < colours->size(); ++j) {
        if (!IsObject((*colours)[j], path, entry + "Colours[" + std::to_string(j) + "]")) {
            fields.MarkFailed();
            continue;
        }
        engine::JsonFields colourFields((*colours)[j], path, entry + "Colours[" + std::to_string(j) + "].");
        ShopColourData colour;
        colour.Index = static_cast<int32_t>(j);
        colour.Used = j == 0;  // a car comes in its first colour, owned with the car
        colour.Lock = j != 0;
        colourFields.Int("Index", colour.Index);
        if (colour.Index != static_cast<int32_t>(j)) colourFields.Fault("Index", "is not its position");
        ReadColour(colourFields, colour.Mat1);
        ReadItem(colourFields, colour);
        colour.Icon = car.Icon;
        colourFields.ReportUnknown();
        if (!colourFields.Ok()) fields.MarkFailed();
        car.Colours.push_back(colour);
    }
}

void ReadControl(engine::JsonFields& fields, ShopControlData& control, const std::string& /*path*/,
                 const std::string& /*entry*/) {
    control.SteerWheel = ReadPicture(fields, "SteerWheel");
    control.GearRail = ReadPicture(fields, "GearRail");
    control.GearStick = ReadPicture(fields, "GearStick");
    ReadItem(fields, control);
}

// Reads the list under `key` into `catalogue`, each entry through `readEntry`, which fills an item and
// reports its own faults. An entry that is not an object or has a fault holds its place; a file that
// cannot be read keeps the saved record as it is.
template <class Catalogue, class Item>
bool LoadList(const std::string& path, const char* key, Catalogue& catalogue,
              void (*readEntry)(engine::JsonFields&, Item&, const std::string&, const std::string&)) {
    engine::Json json;
    const engine::Json* list = ReadList(path, key, json);
    if (list == nullptr) {
        catalogue.KeepRecord = true;
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string entry = std::string(key) + "[" + std::to_string(i) + "].";
        if (!IsObject((*list)[i], path, entry)) {
            ok = false;
            HoldPlace(catalogue.DataList, path, entry);
            continue;
        }
        engine::JsonFields fields((*list)[i], path, entry);
        Item item;
        readEntry(fields, item, path, entry);
        fields.ReportUnknown();
        if (!fields.Ok()) {
            ok = false;
            HoldPlace(catalogue.DataList, path, entry);
            continue;
        }
        catalogue.DataList.push_back(std::move(item));
    }
    return ok;
}

}  // namespace

bool LoadShopCars(const std::string& path, ShopCars& cars) {
    return LoadList(path, "cars", cars, ReadCar);
}

bool LoadShopControls(const std::string& path, ShopControls& controls) {
    return LoadList(path, "controls", controls, ReadControl);
}
