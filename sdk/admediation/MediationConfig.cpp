/*
 * Turns a JSON behaviour description into a MediationConfig by checking each field against a range
 * or a fixed list of words. LoadFromFile parses the file and hands the root to Read, which fills
 * the general settings itself and passes each advert format's block to ReadFormat. Every nested
 * object gets its own Reader, so its result has to be merged into the overall one by hand. Values
 * are written over what the config already holds, so an absent field leaves its setting alone.
 */
#include "sdk/admediation/MediationConfig.h"

#include <set>
#include <string_view>

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

namespace sdk::admediation {
namespace {

using engine::Json;

// Waits the stand-in schedules (a load, a retry, a start): long ones only slow a test down.
constexpr engine::NumberRange kWait{0.0, 3600.0};
// How long a full-screen advert holds the screen before it can be closed: it takes every input meanwhile.
constexpr engine::NumberRange kOnScreen{0.0, 60.0};

// The behaviour file's kinds of field (seconds, shares, counts, choices) on top of the plain ones.
class Reader : public engine::JsonFields {
public:
    Reader(const Json& object, const std::string& origin, std::string prefix)
        : JsonFields(object, "admediation: " + origin, std::move(prefix)) {}

    void Seconds(std::string_view field, double& out, engine::NumberRange range = kWait) {
        Number(field, out, range);
    }
    void Share(std::string_view field, double& out) { Number(field, out, {0.0, 1.0}); }
    void Count(std::string_view field, int& out) { Int(field, out, {0, 1000000}); }
    // Accepts only an exact, case-sensitive match. A value that is not a string matches nothing,
    // so it ends in the same fault as an unknown word, with the accepted words listed, such as
    // "show", "video". In both cases `out` stays as it was.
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

// Fills a copy and assigns it to `out` only if the whole block read cleanly: with a good
// loadSeconds and a fillRate of 1.5, neither is taken over. `kind` decides which extra fields are
// asked for, so refreshSeconds is read for a banner only.
bool ReadFormat(const Json& object, const std::string& origin, const std::string& name, Kind kind,
                FormatBehaviour& out) {
    Reader r(object, origin, name + ".");
    FormatBehaviour f = out;
    r.Seconds("loadSeconds", f.loadSeconds);
    r.Share("fillRate", f.fillRate);
    r.Count("failShows", f.failShows);
    r.Seconds("retrySeconds", f.retrySeconds);
    if (kind == Kind::Banner) r.Seconds("refreshSeconds", f.refreshSeconds);
    if (kind == Kind::Interstitial) {
        r.Choice("showFailure", f.showFailureIsVideo, {{"show", false}, {"video", true}});
        r.Seconds("closeButtonSeconds", f.closeButtonSeconds, kOnScreen);
    }
    if (kind == Kind::RewardedVideo) r.Seconds("videoSeconds", f.videoSeconds, kOnScreen);
    // Below 0: the player closes it.
    if (kind != Kind::Banner) r.Seconds("autoCloseSeconds", f.autoCloseSeconds, {-1.0, kOnScreen.highest});
    // Comes after the last read, since by then every field this kind knows has been asked for.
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
        // Unlike a format's block, these fields went straight into the config, so good ones stay
        // even when a neighbour is at fault.
        ok = s.Ok() && ok;
    }
    r.Choice("location", location,
             {{"eu", UserLocation::InEu},
              {"outside", UserLocation::OutsideEu},
              {"unknown", UserLocation::Unknown}});
    r.Seconds("locationDelaySeconds", locationDelaySeconds);
    const std::initializer_list<std::pair<const char*, ConsentLevel>> levels = {
        {"personalized", ConsentLevel::Personalized},
        {"nonpersonalized", ConsentLevel::Nonpersonalized},
        {"unknown", ConsentLevel::Unknown}};
    r.Choice("consent", consent, levels);
    r.Choice("consentAnswer", consentAnswer, levels);
    r.Choice("adverts", adverts, {{"house", AdvertLook::House}, {"test", AdvertLook::Test}});
    // The call stands left of `&& ok` so that an earlier fault cannot short-circuit it and leave
    // this block unread.
    if (const Json* v = r.Object("banner")) ok = ReadFormat(*v, origin, "banner", Kind::Banner, banner) && ok;
    if (const Json* v = r.Object("interstitial"))
        ok = ReadFormat(*v, origin, "interstitial", Kind::Interstitial, interstitial) && ok;
    if (const Json* v = r.Object("rewardedVideo"))
        ok = ReadFormat(*v, origin, "rewardedVideo", Kind::RewardedVideo, rewardedVideo) && ok;
    r.ReportUnknown();
    // `r` answers for the top-level fields, `ok` for the nested blocks.
    return r.Ok() && ok;
}

bool MediationConfig::LoadFromFile(const std::string& path) {
    Json root;
    std::string error;
    if (!engine::ReadJsonFile(path, root, error)) {
        engine::Log::Error("admediation: behaviour not loaded, defaults apply: " + error);
        return false;
    }
    return Read(root, path);
}

}  // namespace sdk::admediation
