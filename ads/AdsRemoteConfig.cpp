/*
 * Answers two questions for the ad code: how interstitials are paced and in which order networks
 * are tried, both for the device's country. Start-up is a chain of callbacks: the dependency check
 * leads to registering the defaults, their registration raises isRemoteConfigInitialized and
 * starts the fetch, and the end of the fetch activates what arrived. The getters can be called at
 * any point of that chain, because the static flag alone decides whether they ask the service or
 * use the settings asset. Text that cannot be read is logged and replaced by a fallback, so
 * callers get a usable value and no error.
 */
#include "ads/AdsRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>
#include <string>

#include "ads/Ads.h"
#include "ads/Logger.h"
#include "ads/ThirdPartAsset.h"
#include "analytics/GAWrapper.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/device/DeviceInfo.h"
#include "sdk/locale/Locale.h"

namespace {

namespace rc = sdk::remoteconfig;

// The live asset, or a new asset's values while there is none. The fallback is a function static,
// so the returned reference stays valid for callers that keep it for a whole method.
const ThirdPartAsset& Settings() {
    static const ThirdPartAsset fallback;
    return ThirdPartAsset::Instance != nullptr ? *ThirdPartAsset::Instance : fallback;
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // plain char can hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trim(std::string_view text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

bool IsBlank(const std::string& text) {
    return Trim(text).empty();
}

// One part of a rule, written as a decimal integer with optional blanks around it, within what the
// pacing can use.
int ParseRulePart(const std::string& part, engine::IntRange range, const char* what) {
    // The ranged parse decides. The second parse, without a range, only tells which error to
    // report: text that is no integer at all, or an integer outside the limits. Both are thrown as
    // standard exceptions, which ReadRuler catches.
    if (const auto value = engine::ParseInt(part, range)) return *value;
    if (!engine::ParseInt(part)) throw std::invalid_argument("\"" + part + "\" is not an integer");
    throw std::out_of_range(std::string(what) + " \"" + Trim(part) + "\" is out of range: expected " +
                            engine::Describe(range));
}

}  // namespace

void AdsRemoteConfig::Init() {
    if (!Settings().EnableRemoteConfig) return;
    // The rest of the start-up hangs on this callback. With any status but Available the defaults
    // are not registered here and the flag is not raised, so the getters go on using the settings
    // asset.
    rc::Service().CheckAndFixDependencies([](rc::DependencyStatus status) {
        dependencyStatus = status;
        if (status == rc::DependencyStatus::Available) {
            InitializeRemoteConfig();
            (void)rc::Service().DefaultInstance();
        } else {
            Logger::Log("Could not resolve all remote config dependencies: " +
                        std::string(rc::ToString(status)));
        }
    });
}

void AdsRemoteConfig::InitializeRemoteConfig() {
    const ThirdPartAsset& settings = Settings();
    std::map<std::string, std::string> defaults;
    defaults[std::string(ad_banner)] = settings.local_banner_order_str;
    defaults[std::string(ad_inter)] = settings.local_interstitial_order_str;
    defaults[std::string(ad_config)] = settings.local_rewarded_video_order_str;
    defaults[std::string(ad_inter_country)] = settings.local_interstitial_ruler_str;
    // try_emplace leaves keys that are already set alone, so the banner and interstitial texts
    // above survive. Only a key newly added to ad_config_keys would get the rewarded-video text as
    // its default here.
    for (const auto& [placement, key] : ad_config_keys)
        defaults.try_emplace(std::string(key), settings.local_rewarded_video_order_str);
    // The flag goes up only once the defaults are registered, since from then on the getters ask
    // the service instead of the asset. It does not wait for the fetch, so until published values
    // are activated the registered defaults are what can be read.
    rc::Service().SetDefaults(std::move(defaults), [] {
        Logger::Log("RemoteConfig configured and ready!");
        isRemoteConfigInitialized = true;
        FetchDataAsync();
    });
    rc::Service().LogAppEvent("[zq]init ads");
}

void AdsRemoteConfig::FetchDataAsync() {
    Logger::Log("Fetching data...");
    rc::Service().Fetch(0.0, [](rc::TaskState state) { FetchComplete(state); });
}

void AdsRemoteConfig::FetchComplete(rc::TaskState fetchTask) {
    if (fetchTask == rc::TaskState::Canceled) {
        Logger::Log("Fetch canceled.");
    } else if (fetchTask == rc::TaskState::Faulted) {
        Logger::Log("Fetch encountered an error.");
    } else {
        Logger::Log("Fetch completed successfully!");
    }
    // The task state above only picks a log line. What is done next depends on the service's own
    // record of the last fetch, and Success is the one status that activates values.
    const rc::ConfigInfo info = rc::Service().Info();
    switch (info.lastFetchStatus) {
        case rc::LastFetchStatus::Success:
            rc::Service().Activate(nullptr);
            Logger::Log("Remote data loaded and ready (last fetch time " + rc::FormatTime(info.fetchTime) +
                        ").");
            break;
        case rc::LastFetchStatus::Failure:
            // Only these two reasons are logged; another failure reason passes silently, and no
            // retry is scheduled for any of them.
            if (info.lastFetchFailureReason == rc::FetchFailureReason::Throttled) {
                Logger::Log("Fetch throttled until " + rc::FormatTime(info.throttledEndTime));
            } else if (info.lastFetchFailureReason == rc::FetchFailureReason::Error) {
                Logger::Log("Fetch failed for unknown reason");
            }
            break;
        case rc::LastFetchStatus::Pending:
            Logger::Log("Latest Fetch call still pending.");
            break;
    }
}

std::string AdsRemoteConfig::GetISOCodeOnAndroid() {
    const std::string language = sdk::locale::Language();
    const std::string country = sdk::locale::Country();
    // Only when both parts are empty is the locale reported as missing. A language without a
    // country still returns an empty string, which GetISOCode turns into "unknown".
    if (language.empty() && country.empty()) {
        engine::Log::Info("locale null");
        return {};
    }
    engine::Log::Info("Android lang: " + language + "_" + country);
    return country;
}

std::string AdsRemoteConfig::GetISOCodeOnIOS() {
    return {};
}

std::string AdsRemoteConfig::GetISOCode() {
    std::string code;
    if (sdk::device::IsAndroid()) {
        code = GetISOCodeOnAndroid();
    } else if (sdk::device::IsIOS()) {
        code = GetISOCodeOnIOS();
    } else {
        code = sdk::locale::Country();
    }
    // The code keeps the platform's letter case; callers lower it before comparing. "unknown" is
    // an ordinary name to them, so a rule or order may list it to address devices without a
    // country.
    return IsBlank(code) ? "unknown" : code;
}

namespace {

// Step one: the rule of ad_inter_country listing the player's country, else the one listing "default";
// "" when neither is there or the text cannot be read (logged).
std::string CountryRuler() {
    // Both results live outside the try block, so a fault met halfway through the rules keeps the
    // matches found before it.
    std::string countryRule;
    std::string defaultRule;
    try {
        const std::string text = rc::Service().GetString(AdsRemoteConfig::ad_inter_country);
        const std::string country = Lower(AdsRemoteConfig::GetISOCode());
        Logger::Log("country: " + country);
        engine::Json rules;
        std::string error;
        if (!engine::ParseJson(text, AdsRemoteConfig::ad_inter_country, rules, error))
            throw std::runtime_error(error);
        if (!rules.is_object()) throw std::runtime_error("ad_inter_country is not a JSON object");
        // Each key is a rule and its value the list of countries it covers. With {"3|60": ["us"],
        // "5|90": ["default"]}, a device reporting "US" is compared as "us" and gets "3|60", while
        // "de" gets "5|90". Only the device's code is lowered, so the listed codes must be in
        // lower case. When a country stands under two rules, the one visited last wins.
        for (const auto& [rule, countries] : rules.items()) {
            if (!countries.is_array())
                throw std::runtime_error("the countries of \"" + rule + "\" are not an array");
            for (const auto& code : countries) {
                // An entry that is not a string is passed over, whereas a rule whose value is not
                // an array ends the whole reading.
                if (!code.is_string()) continue;
                const std::string name = code.get<std::string>();
                if (name == country) {
                    countryRule = rule;
                } else if (name == "default") {
                    defaultRule = rule;
                }
            }
        }
    } catch (const std::exception& e) {
        Logger::Log(std::string("interstitial ruler: ") + e.what());
    }
    return IsBlank(countryRule) ? defaultRule : countryRule;
}

// Step two: reads a rule "<start level>|<seconds>[|...]"; false (logged) when it does not read.
bool ReadRuler(const std::string& rule, int& startLevel, int& interval) {
    try {
        const std::string trimmed = Trim(rule);
        const size_t bar = trimmed.find('|');
        if (bar == std::string::npos) throw std::invalid_argument("\"" + trimmed + "\" has no \"|\"");
        // Finds the end of the seconds; whatever follows a second bar is ignored. For "5|60|x" the
        // bars are at 1 and 4, so the parts are "5" and the 4 - 1 - 1 = 2 characters "60". Without
        // a second bar the rest of the text is the seconds.
        const size_t nextBar = trimmed.find('|', bar + 1);
        const int level = ParseRulePart(trimmed.substr(0, bar), kInterstitialStartLevels, "start level");
        const int seconds = ParseRulePart(
            trimmed.substr(bar + 1, nextBar == std::string::npos ? std::string::npos : nextBar - bar - 1),
            kInterstitialIntervalSeconds, "interval");
        // The outputs are written only after both parts have parsed, so a bad interval cannot
        // leave the new start level paired with the old interval.
        startLevel = level;
        interval = seconds;
        return true;
    } catch (const std::exception& e) {
        Logger::Log("interstitial ruler \"" + rule + "\": " + e.what());
        return false;
    }
}

}  // namespace

void AdsRemoteConfig::GetInterstitialRuler(int& startLevel, int& interval) {
    const ThirdPartAsset& settings = Settings();
    // The defaults go into the outputs first, so each early return below, and a rule that fails to
    // read, leaves the caller a complete pair.
    startLevel = settings.default_interstitial_start_level;
    interval = settings.default_interstitial_start_interval;
    if (!isRemoteConfigInitialized) {
        Logger::Log("remote config is not initialized; interstitial ruler " + std::to_string(startLevel) +
                    "|" + std::to_string(interval));
        return;
    }
    const std::string rule = CountryRuler();
    if (IsBlank(rule)) {
        Logger::Log("ruler:null");
        return;
    }
    // A rule that does not read leaves the defaults.
    ReadRuler(rule, startLevel, interval);
}

std::string AdsRemoteConfig::OrderText(std::string_view key, const std::string& localText) {
    return isRemoteConfigInitialized ? rc::Service().GetString(key) : localText;
}

std::string AdsRemoteConfig::GetBannerOrder() {
    return GetConfigStr(OrderText(ad_banner, Settings().local_banner_order_str), AdPlacement::Banner);
}

std::string AdsRemoteConfig::GetInterstitialOrder() {
    return GetConfigStr(OrderText(ad_inter, Settings().local_interstitial_order_str),
                        AdPlacement::Interstitial);
}

std::string AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement placement) {
    return GetConfigStr(OrderText(GetRemoteConfigKey(placement), Settings().local_rewarded_video_order_str),
                        placement);
}

// Picks the entry for the lowered country code, then "default". With {"us": "A", "default": "B"} a
// US device gets "A" and a German one "B". An entry that is not a string counts as absent, so a
// malformed country entry also falls through to "default".
std::string AdsRemoteConfig::GetConfigStr(const std::string& jsonText, AdPlacement placement) {
    const std::string country = Lower(GetISOCode());
    Logger::Log("country: " + country);
    engine::Json orders;
    std::string error;
    if (!engine::ParseJson(jsonText, "ad order", orders, error)) {
        Logger::Log(error);
    } else if (orders.is_object()) {
        // The source is judged by the text itself: a top-level "local" key, whatever its value,
        // marks it as the local text, even when it was read through the service.
        ConfigGetEvent(!orders.contains(local), placement);
        for (const std::string& key : {country, std::string("default")}) {
            auto it = orders.find(key);
            if (it != orders.end() && it->is_string()) return it->get<std::string>();
        }
    } else {
        Logger::Log("ad order text is not a JSON object");
    }
    // Reached when the text does not parse, is not an object, or has no string under either key.
    ConfigGetEvent(false, placement);
    return Settings().default_config;
}

std::string_view AdsRemoteConfig::GetRemoteConfigKey(AdPlacement placement) {
    auto it = ad_config_keys.find(placement);
    return it != ad_config_keys.end() ? it->second : ad_config;
}

void AdsRemoteConfig::ConfigGetEvent(bool remote, AdPlacement placement) {
    // The app event needs the service to be initialised, and the design event needs both the debug
    // switch and a started analytics wrapper; the log line has no such condition. For a banner
    // order from the service the design event is "ads:config:remote:Banner".
    if (isRemoteConfigInitialized) rc::Service().LogAppEvent(remote ? "remote ad config" : "local ad config");
    if (Ads::DEBUG && GAWrapper::Inited)
        sdk::analytics::Service().DesignEvent(
            std::string(remote ? "ads:config:remote:" : "ads:config:local:") +
            std::string(ToString(placement)));
    Logger::Log(remote ? "got remote config" : "got local config");
}
