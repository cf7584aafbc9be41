/*
 * Fills a MediationConfig from JSON on top of the values it already holds, so absent fields keep
 * them. Each JSON object gets its own Reader, which checks a field's type and range before storing
 * it and otherwise records a fault under the field's name. Top-level and start fields are stored
 * one by one, whereas a format's block is stored whole or not at all. Read joins the results of
 * all blocks into one answer.
 */
#include "sdk/admediation/MediationConfig.h"

#include <set>
#include <string_view>

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

namespace sdk::admediation {
namespace {

using engine::Json;

// The behaviour file's kinds of field (seconds, shares, counts, choices) on top of the plain ones.
class Reader : public engine::JsonFields {
public:
    // The prefix brings its own trailing dot, as in "banner."; the top level passes an empty one.
    Reader(const Json& object, const std::string& origin, std::string prefix)
        : JsonFields(object, "admediation: " + origin, std::move(prefix)) {}

    // Negative values are for fields where they carry a meaning: autoCloseSeconds takes -1 as "the
    // player closes", while loadSeconds refuses it.
    void Seconds(std::string_view field, double& out, bool allowNegative = false) {
        if (const Json* v = Find(field)) {
            if (v->is_number() && (allowNegative || v->get<double>() >= 0.0)) {
                out = v->get<double>();
            } else {
                Fault(field, allowNegative ? "expected a number" : "expected a number of seconds, 0 or more");
            }
        }
    }
    void Share(std::string_view field, double& out) {
        if (const Json* v = Find(field)) {
            if (v->is_number() && v->get<double>() >= 0.0 && v->get<double>() <= 1.0) {
                out = v->get<double>();
            } else {
                Fault(field, "expected a number from 0 to 1");
            }
        }
    }
    void Count(std::string_view field, int& out) {
        if (const Json* v = Find(field)) {
            // Compared as 64 bits before narrowing, so a huge number is refused instead of
            // wrapping; the largest accepted is 1073741823.
            if (v->is_number_integer() && v->get<int64_t>() >= 0 && v->get<int64_t>() < (1 << 30)) {
                out = v->get<int>();
            } else {
                Fault(field, "expected a whole number, 0 or more");
            }
        }
    }
    // Matching is exact, including case. The names are gathered during the search, so a value that
    // matches none has the full list ready for its fault, such as "show", "video".
    template <class E>
    void Choice(std::string_view field, E& out, std::initializer_list<std::pair<const char*, E>> choices) {
        const Json* v = Find(field);
        if (v == nullptr) return;
        std::string names;
        for (const auto& [name, value] : choices) {
            if (v->is_string() && v->get<std::string>() == name) {
                out = value;
                return;
            }
            names += names.empty() ? "" : ", ";
            names += std::string("\"") + name + "\"";
        }
        Fault(field, "expected one of " + names);
    }
};

enum class Kind { Banner, Interstitial, RewardedVideo };

bool ReadFormat(const Json& object, const std::string& origin, const std::string& name, Kind kind,
                FormatBehaviour& out) {
    Reader r(object, origin, name + ".");
    // Works on a copy that replaces out when the whole block is good. One bad field therefore
    // leaves the format as it was, its good fields included.
    FormatBehaviour f = out;
    r.Seconds("loadSeconds", f.loadSeconds);
    r.Share("fillRate", f.fillRate);
    r.Count("failShows", f.failShows);
    r.Seconds("retrySeconds", f.retrySeconds);
    // A setting that belongs to another format is not read, so videoSeconds in the banner block
    // has no effect.
    if (kind == Kind::Banner) r.Seconds("refreshSeconds", f.refreshSeconds);
    if (kind == Kind::Interstitial) {
        r.Choice("showFailure", f.showFailureIsVideo, {{"show", false}, {"video", true}});
        r.Seconds("closeButtonSeconds", f.closeButtonSeconds);
    }
    if (kind == Kind::RewardedVideo) r.Seconds("videoSeconds", f.videoSeconds);
    if (kind != Kind::Banner) r.Seconds("autoCloseSeconds", f.autoCloseSeconds, true);
    r.ReportUnknown();
    if (r.Ok()) out = f;
    return r.Ok();
}

}  // namespace

bool MediationConfig::Read(const Json& root, const std::string& origin) {
    if (!root.is_object()) {
        engine::Log::Error("admediation: " + origin + ": the top level is not an object; defaults apply");
        return false;
    }
    Reader r(root, origin, "");
    bool ok = true;
    if (const Json* start = r.Object("start")) {
        Reader s(*start, origin, "start.");
        s.Bool("succeed", startSucceeds);
        s.Seconds("delaySeconds", startDelaySeconds);
        s.String("failMessage", startFailMessage);
        s.ReportUnknown();
        ok = s.Ok() && ok;
    }
    r.Choice("location", location,
             {{"eu", UserLocation::InEu},
              {"outside", UserLocation::OutsideEu},
              {"unknown", UserLocation::Unknown}});
    r.Seconds("locationDelaySeconds", locationDelaySeconds);
    // Both consent fields take the same words. The list's backing array lives as long as this
    // variable, so the two calls can share it.
    const std::initializer_list<std::pair<const char*, ConsentLevel>> levels = {
        {"personalized", ConsentLevel::Personalized},
        {"nonpersonalized", ConsentLevel::Nonpersonalized},
        {"unknown", ConsentLevel::Unknown}};
    r.Choice("consent", consent, levels);
    r.Choice("consentAnswer", consentAnswer, levels);
    // ReadFormat stands left of && so that it runs even after an earlier fault; the other way
    // round, later blocks would be skipped and their faults not logged.
    if (const Json* v = r.Object("banner")) ok = ReadFormat(*v, origin, "banner", Kind::Banner, banner) && ok;
    if (const Json* v = r.Object("interstitial"))
        ok = ReadFormat(*v, origin, "interstitial", Kind::Interstitial, interstitial) && ok;
    if (const Json* v = r.Object("rewardedVideo"))
        ok = ReadFormat(*v, origin, "rewardedVideo", Kind::RewardedVideo, rewardedVideo) && ok;
    r.ReportUnknown();
    // r knows the faults of the top level, ok those of the nested blocks.
    return r.Ok() && ok;
}

bool MediationConfig::LoadFromFile(const std::string& path) {
    Json root;
    std::string error;
    // An unreadable file leaves the configuration untouched. Otherwise the path serves as the
    // origin named in the error lines.
    if (!engine::ReadJsonFile(path, root, error)) {
        engine::Log::Error("admediation: behaviour not loaded, defaults apply: " + error);
        return false;
    }
    return Read(root, path);
}

}  // namespace sdk::admediation
