/*
 * Fills the ad settings asset from a JSON file, checking each field as it goes. One reader walks
 * the top-level object, and nested network configurations get readers of their own whose failure
 * is handed up to the enclosing one. Reading goes on after a fault, so a single load can report
 * several. List and network fields are built in a temporary and moved into the asset only when
 * wholly valid, so a faulty one keeps its earlier value.
 */
#include "ads/ThirdPartAsset.h"

#include <limits>
#include <optional>
#include <set>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

namespace {

using engine::Json;

// The readers call the name lookups of AdTypes from here rather than being handed their addresses: the
// browser build's linker took such an address without its signature and made every call through it trap.
std::optional<Advertiser> AdvertiserNamed(std::string_view name) {
    return AdvertiserFromName(name);
}
std::optional<AdPlacement> PlacementNamed(std::string_view name) {
    return AdPlacementFromName(name);
}

// Reads the fields of one JSON object, naming the file and the field of every fault, with the asset's
// own kinds of field (string lists, enumerations, network configurations) on top of the plain ones.
class FieldReader : public engine::JsonFields {
public:
    using JsonFields::JsonFields;

    const std::string& File() const { return Origin(); }

    // An absent field leaves the list as it was, while an empty array in the file clears it.
    void Strings(std::string_view field, std::vector<std::string>& out) {
        if (const Json* found = Find(field)) ReadStrings(field, *found, out);
    }
    // Reads a list whose elements may be names or numbers: for advertisers, ["AdMob", 4] gives
    // AdMob and TopOn. `count` is the exclusive upper limit for numbers. One unknown element
    // rejects the whole list and is reported with its index, as in "BannerDisabled[1]", leaving
    // `out` untouched.
    template <class E>
    void Enums(std::string_view field, std::vector<E>& out, std::optional<E> (*fromName)(std::string_view),
               int count) {
        const Json* found = Find(field);
        if (found == nullptr) return;
        if (!found->is_array()) {
            Fault(field, "expected an array");
            return;
        }
        std::vector<E> values;
        for (size_t i = 0; i < found->size(); ++i) {
            auto value = AsEnum<E>((*found)[i], fromName, count);
            if (!value) {
                Fault(std::string(field) + "[" + std::to_string(i) + "]", "not a known name or value");
                return;
            }
            values.push_back(*value);
        }
        out = std::move(values);
    }
    void Config(std::string_view field, AdSdkConfig& out);

private:
    // The number is taken as 64 bits and compared with the limits of int before it is narrowed;
    // casting first could turn a large value into a small one that looks valid.
    static std::optional<int> AsInt(const Json& value) {
        if (!value.is_number_integer()) return std::nullopt;
        const auto number = value.get<int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(number);
    }
    template <class E>
    static std::optional<E> AsEnum(const Json& value, std::optional<E> (*fromName)(std::string_view),
                                   int count) {
        // A name is accepted on the lookup's word alone, without regard to `count`; the limit
        // applies only to numbers. With a count of 5, the numbers 0 to 4 pass and 5 or -1 is
        // refused.
        if (value.is_string()) return fromName(value.get<std::string>());
        if (auto number = AsInt(value); number && *number >= 0 && *number < count)
            return static_cast<E>(*number);
        return std::nullopt;
    }
    bool ReadStrings(std::string_view field, const Json& value, std::vector<std::string>& out) {
        if (!value.is_array()) {
            Fault(field, "expected an array of strings");
            return false;
        }
        std::vector<std::string> values;
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_string()) {
                Fault(std::string(field) + "[" + std::to_string(i) + "]", "expected a string");
                return false;
            }
            values.push_back(value[i].get<std::string>());
        }
        out = std::move(values);
        return true;
    }
};

// Reads one network's parameters as a unit: either everything in the object is valid and `out` is
// replaced, or `out` stays as it was and this reader is marked as failed.
void FieldReader::Config(std::string_view field, AdSdkConfig& out) {
    const Json* found = Find(field);
    if (found == nullptr) return;
    if (!found->is_object()) {
        Fault(field, "expected an object with appid, appkey and Units");
        return;
    }
    // The prefix grows with each level so that a fault names its full place. With an empty outer
    // prefix, the readers for TopOnAndroid use "TopOnAndroid." and then "TopOnAndroid.Units[0]."
    // for its first unit entry.
    const std::string prefix = Prefix() + std::string(field) + ".";
    FieldReader inner(*found, Origin(), prefix);
    // Starts from the current values, so a field the object leaves out keeps what it had.
    AdSdkConfig config = out;
    inner.String("appid", config.appid);
    inner.String("appkey", config.appkey);
    if (const Json* units = inner.Find("Units")) {
        if (!units->is_array()) {
            inner.Fault("Units", "expected an array");
        } else {
            // A valid Units array replaces the earlier list and is not merged with it. Entries
            // keep their file order and repeated placements are kept, which matters because
            // AdSdkConfig::ToParam lets the later one win.
            std::vector<AdPlacementId> entries;
            for (size_t i = 0; i < units->size(); ++i) {
                const std::string name = "Units[" + std::to_string(i) + "]";
                const Json& entry = (*units)[i];
                if (!entry.is_object()) {
                    inner.Fault(name, "expected an object with AdPlacement and UnitIds");
                    // Goes on to the next entry so that its faults are reported in the same run;
                    // the configuration as a whole is still refused below.
                    continue;
                }
                FieldReader unit(entry, Origin(), prefix + name + ".");
                AdPlacementId id;
                if (const Json* placement = unit.Find("AdPlacement")) {
                    auto parsed = AsEnum<AdPlacement>(*placement, &PlacementNamed, 6);
                    if (parsed) {
                        id.AdPlacement = *parsed;
                    } else {
                        unit.Fault("AdPlacement", "not a known placement");
                    }
                } else {
                    // The placement must be given. A new AdPlacementId starts as Banner, so
                    // without this fault an entry lacking the field would pass as a banner entry.
                    unit.Fault("AdPlacement", "missing");
                }
                unit.Strings("UnitIds", id.UnitIds);
                unit.ReportUnknown();
                if (unit.Ok()) {
                    entries.push_back(std::move(id));
                } else {
                    // The entry had a reader of its own, so its failure has to be carried up by
                    // hand. Without this the bad entry would merely be dropped and the rest of the
                    // configuration accepted.
                    inner.MarkFailed();
                }
            }
            config.Units = std::move(entries);
        }
    }
    // Comes after the last read of this object, when all the names it may contain have been asked
    // for.
    inner.ReportUnknown();
    if (inner.Ok()) {
        out = std::move(config);
    } else {
        MarkFailed();
    }
}

}  // namespace

// Returns true only when the file was read without a fault. The two early returns leave the asset
// untouched, but a false at the end can go with a partly updated asset, since the valid fields
// have been stored by then.
bool ThirdPartAsset::LoadFromFile(const std::string& path) {
    Json root;
    std::string error;
    if (!engine::ReadJsonFile(path, root, error)) {
        engine::Log::Error("ad settings not loaded, new-asset values apply: " + error);
        return false;
    }
    if (!root.is_object()) {
        engine::Log::Error(path + ": the top level is not an object; new-asset values apply");
        return false;
    }
    FieldReader r(root, path);
    r.Strings("AdPlacementDefines", AdPlacementDefines);
    r.Bool("ShowAndroidToast", ShowAndroidToast);
    r.Bool("ShowDetailAdLog", ShowDetailAdLog);
    r.Bool("EnableAds", EnableAds);
    // The 5 matches the Advertiser values 0 to 4, None included; a new network needs it raised
    // before its number is accepted.
    r.Enums("EditorDisabledAdvertisers", EditorDisabledAdvertisers, &AdvertiserNamed, 5);
    r.Enums("ProductDisabledAdvertisers", ProductDisabledAdvertisers, &AdvertiserNamed, 5);
    r.Enums("BannerDisabled", BannerDisabled, &AdvertiserNamed, 5);
    r.Enums("InterstitialDisabled", InterstitialDisabled, &AdvertiserNamed, 5);
    r.Enums("RewardedVideoDisabled", RewardedVideoDisabled, &AdvertiserNamed, 5);
    r.Enums("RewardedVideoRequireOrder", RewardedVideoRequireOrder, &PlacementNamed, 6);
    r.Config("TopOnAndroid", TopOnAndroid);
    r.Config("TopOnIos", TopOnIos);
    r.Bool("DebugLog", DebugLog);
    // The banner area sits on a 1280-unit tall canvas: more than half of it would hide the board.
    constexpr engine::NumberRange kBannerUnits{0.0, 640.0};
    r.Float("BannerHeight", BannerHeight, kBannerUnits);
    r.Float("BannerTopMargin", BannerTopMargin, kBannerUnits);
    r.Float("BannerBottomMargin", BannerBottomMargin, kBannerUnits);
    r.Bool("EnableRemoteConfig", EnableRemoteConfig);
    r.Bool("EnableNewInterstitialRuler", EnableNewInterstitialRuler);
    r.String("local_interstitial_ruler_str", local_interstitial_ruler_str);
    // These are the same limits that AdsRemoteConfig applies to the parts of a country rule, so
    // the defaults and the published rules obey one range.
    r.Int("default_interstitial_start_level", default_interstitial_start_level, kInterstitialStartLevels);
    r.Int("default_interstitial_start_interval", default_interstitial_start_interval,
          kInterstitialIntervalSeconds);
    r.String("local_banner_order_str", local_banner_order_str);
    r.String("local_interstitial_order_str", local_interstitial_order_str);
    r.String("local_rewarded_video_order_str", local_rewarded_video_order_str);
    r.String("default_config", default_config);
    r.ReportUnknown();
    return r.Ok();
}

std::unique_ptr<ThirdPartAsset> ThirdPartAsset::Load(const std::string& path) {
    auto asset = std::make_unique<ThirdPartAsset>();
    // The result is dropped on purpose of the return value: callers always get an asset, holding
    // new-asset values wherever the file gave nothing usable.
    asset->LoadFromFile(path);
    return asset;
}
