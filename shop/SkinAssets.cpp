/*
 * Turns the skins file into the SkinManager's list. LoadSkins checks the outline of the file,
 * reads the two reward numbers straight into the manager, then collects the entries in a local
 * list that SetSkins takes at the end. Without a readable file and a "skins" list it returns
 * before the manager is touched.
 */
#include "shop/SkinAssets.h"

#include <climits>
#include <set>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "shop/SkinManager.h"

bool LoadSkins(const std::string& path, SkinManager& skins) {
    engine::Json json;
    std::string error;
    if (!engine::ReadJsonFile(path, json, error)) {
        engine::Log::Error(error);
        return false;
    }
    if (!json.is_object() || !json.contains("skins") || !json["skins"].is_array()) {
        engine::Log::Error(path + ": \"skins\" is not a list");
        return false;
    }
    engine::JsonFields top(json, path);
    // Levels are counted from 1.
    top.Int("RewardFirstLevel", skins.RewardFirstLevel, {1, INT_MAX});
    top.Int("RewardEvery", skins.RewardEvery, {1, INT_MAX});
    // The result is dropped: the lookup is there so that ReportUnknown does not count the list as
    // an unknown field.
    top.Find("skins");
    top.ReportUnknown();
    bool ok = top.Ok();

    const engine::Resources& assets = engine::Runtime::Current().Assets();
    std::vector<CarSkinInfo> list;
    std::set<int> ids;
    const engine::Json& entries = json["skins"];
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string entry = "skins[" + std::to_string(i) + "]";
        if (!entries[i].is_object()) {
            engine::Log::Error(path + ": " + entry + " is not an object");
            ok = false;
            continue;
        }
        engine::JsonFields fields(entries[i], path, entry + ".");
        CarSkinInfo skin;
        fields.Int("SkinId", skin.SkinId, {0, INT_MAX});
        fields.String("Prefab", skin.Prefab);
        fields.String("Icon", skin.Icon);
        // The number is claimed before the entry is accepted, so an entry left out for another
        // fault still makes a later one with the same SkinId faulty.
        if (!ids.insert(skin.SkinId).second) fields.Fault("SkinId", "is used twice");
        if (skin.Prefab.empty()) fields.Fault("Prefab", "is missing");
        if (!assets.HasSprite("CarSkinIcon/" + skin.Icon))
            fields.Fault("Icon", "names no picture under CarSkinIcon/");
        fields.ReportUnknown();
        if (!fields.Ok()) {
            ok = false;
            continue;
        }
        list.push_back(std::move(skin));
    }
    // The file does not say what is unlocked: SetSkins works out IsUnlock from the saved numbers,
    // so the list must go through it and not straight into SkinList.
    skins.SetSkins(std::move(list));
    return ok;
}
