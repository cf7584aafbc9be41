/*
 * Drives the start-up of the ads' remote configuration and checks what the lookups return
 * afterwards. A test sets the settings, installs a local provider and usually a country, then
 * creates Ads and plays frames until dependencies, defaults, fetch and activation are through.
 * Results are read from returned values, captured log lines and analytics events. AdsRemoteConfig
 * keeps its state in static members, so a test that starts it repeatedly in a loop clears the
 * initialised flag first and destroys the previous Ads.
 */
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AdsTestKit.h"
#include "engine/core/Log.h"
#include "sdk/locale/Locale.h"
#include "sdk/remoteconfig/LocalRemoteConfig.h"

namespace adstest {
namespace {

namespace rc = sdk::remoteconfig;

// A second call with the same name overwrites the file, so each start publishes its own text. The
// temporary stream closes before the path is returned, so a reader finds the whole text.
std::string WriteText(const std::string& name, const std::string& text) {
    // Test programs run in parallel: the process id keeps their files apart.
    const auto path = std::filesystem::temp_directory_path() /
                      ("pairlink-adsremote-" + std::to_string(::getpid()) + "-" + name);
    std::ofstream(path) << text;
    return path.string();
}

// The reader started by the scheduler against a remote configuration published in a file.
class AdsRemoteConfigTest : public AdsFixture {
protected:
    // The override is not part of the fixture object and would otherwise carry over into the next
    // test of the process.
    void TearDown() override { sdk::locale::SetCountryOverride(""); }
    // The provider and the country are in place before MakeAds, because the start-up that follows
    // works with them. Settings that matter to the start-up have to be changed before this call.
    Ads& StartWith(const std::string& published, const std::string& country) {
        rc::LocalRemoteConfigOptions options;
        options.source = WriteText("published.json", published);
        rc::Install(std::make_unique<rc::LocalRemoteConfig>(options));
        sdk::locale::SetCountryOverride(country);
        Ads& ads = MakeAds();
        Frames(5);  // dependencies, defaults, fetch, activation
        return ads;
    }
    // The answer of CanPlayInterstitial is ignored; the call is made for the configuration line it
    // logs. The result is empty if that line is missing.
    std::string ConfigLine(Ads& ads) {
        engine::ScopedLogCapture log;
        ads.CanPlayInterstitial(10);
        // Cuts from the marker up to the line's end. If no newline follows, the length becomes
        // huge and substr stops at the end of the text.
        const size_t at = log.Text().find("GetInterstitialConfig:");
        return at == std::string::npos ? "" : log.Text().substr(at, log.Text().find('\n', at) - at);
    }
};

TEST_F(AdsRemoteConfigTest, CountryRulesPickTheDevicesEntryElseTheDefault) {
    settings.EnableNewInterstitialRuler = true;
    // A key holds the start level and the interval: "2|30" appears in the logged line as 2,30.
    // Both "us" and "US" must find it, while "de" has no entry and takes 5,60 from "default".
    const std::string rules = R"({"ad_inter_country": {"2|30": ["us"], "5|60": ["default"]}})";
    struct Case {
        const char* country;
        const char* line;
    };
    for (const Case& c :
         {Case{"us", "GetInterstitialConfig:0,2,30,1"}, Case{"US", "GetInterstitialConfig:0,2,30,1"},
          Case{"de", "GetInterstitialConfig:0,5,60,1"}, Case{"", "GetInterstitialConfig:0,5,60,1"}}) {
        // Cleared on each round, so the check after StartWith proves that this start set it and
        // not an earlier one.
        AdsRemoteConfig::isRemoteConfigInitialized = false;
        Ads& ads = StartWith(rules, c.country);
        EXPECT_TRUE(AdsRemoteConfig::isRemoteConfigInitialized);
        EXPECT_EQ(ConfigLine(ads), c.line) << c.country;
        engine::Destroy(&ads.Object());
        Frames(1);
    }
}

TEST_F(AdsRemoteConfigTest, RuleTextsFallBackToTheSettingsDefaultsWithALogLine) {
    settings.ShowDetailAdLog = true;
    // 7 and 40 occur in none of the rules below, so getting them back shows that the settings'
    // defaults were used.
    settings.default_interstitial_start_level = 7;
    settings.default_interstitial_start_interval = 40;
    struct Case {
        const char* name;
        const char* rules;  // the text of "ad_inter_country"
        int startLevel, interval;
        const char* log;
    };
    // In the first case both keys list "fr" and the second one's 4 and 20 count. Blanks around the
    // numbers and a third part are ignored, so " 8 | 12 | x " gives 8 and 12. A malformed key, a
    // negative interval or a text that is not JSON gives 7 and 40, and the log says why.
    const Case cases[] = {
        {"later key wins", R"({"2|30": ["fr"], "4|20": ["fr"]})", 4, 20, "country: fr"},
        {"unknown country entry", R"({"6|9": ["unknown"], "5|60": ["default"]})", 6, 9, "country: unknown"},
        {"blanks and extra parts", R"({" 8 | 12 | x ": ["default"]})", 8, 12, "country:"},
        {"no separator", R"({"3": ["default"]})", 7, 40, "has no \"|\""},
        {"not a number", R"({"a|b": ["default"]})", 7, 40, "interstitial ruler \"a|b\""},
        {"out of range", R"({"5|-1": ["default"]})", 7, 40,
         "interval \"-1\" is out of range: expected a whole number from 0 to 86400"},
        {"nothing matches", R"({"2|30": ["us"], "local": []})", 7, 40, "ruler:null"},
        {"not JSON", "3|15", 7, 40, "[ads]interstitial ruler: "},
        {"not an array", R"({"2|30": "fr", "5|60": ["default"]})", 7, 40, "are not an array"},
    };
    for (const Case& c : cases) {
        AdsRemoteConfig::isRemoteConfigInitialized = false;
        // All cases but one run as "fr", which reaches either its own entry or "default".
        const std::string country = std::string(c.name) == "unknown country entry" ? "" : "fr";
        // The rules are published as a string inside the JSON document. That way even the text
        // "3|15", which is not JSON, arrives intact and fails only when the ruler parses it.
        engine::Json published = {{"ad_inter_country", c.rules}};
        Ads& ads = StartWith(published.dump(), country);
        // Capturing starts after the start-up, so the expected text must come from the lookup
        // itself.
        engine::ScopedLogCapture log;
        // No case expects 0, so a lookup that left its outputs untouched would fail.
        int startLevel = 0, interval = 0;
        AdsRemoteConfig::GetInterstitialRuler(startLevel, interval);
        EXPECT_EQ(startLevel, c.startLevel) << c.name;
        EXPECT_EQ(interval, c.interval) << c.name;
        EXPECT_TRUE(log.Contains(c.log)) << c.name << ": " << log.Text();
        engine::Destroy(&ads.Object());
        Frames(1);
    }
}

TEST_F(AdsRemoteConfigTest, StartUpLogsEachStepAndAnUnreachableSourceLeavesTheDefaults) {
    settings.ShowDetailAdLog = true;
    settings.EnableNewInterstitialRuler = true;
    rc::LocalRemoteConfigOptions options;
    options.source = "http://127.0.0.1:1/config.json";  // nothing listens on port 1
    rc::Install(std::make_unique<rc::LocalRemoteConfig>(options));
    // Must exist before MakeAds, or the first start-up lines would be missed.
    engine::ScopedLogCapture log;
    Ads& ads = MakeAds();
    // The fetch answers from its worker thread: play frames until it has (bounded in real time).
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // If the time runs out the loop just ends, and the checks below report the missing lines
    // together with the log. The short sleep gives the worker thread real time, since frames alone
    // may play faster than it answers.
    while (!log.Contains("[ads]Fetch failed") && std::chrono::steady_clock::now() < until) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (const char* line : {"[ads]RemoteConfig configured and ready!", "[ads]Fetching data...",
                             "remoteconfig: fetch from http://127.0.0.1:1/config.json failed: cannot connect",
                             "[ads]Fetch encountered an error.", "[ads]Fetch failed for unknown reason"})
        EXPECT_TRUE(log.Contains(line)) << line << "\n" << log.Text();
    // Finding both lines is not enough: defaults have to be configured before the fetch begins.
    EXPECT_LT(log.Text().find("RemoteConfig configured"), log.Text().find("Fetching data"));
    EXPECT_EQ(analytics->Events().front().value("event", ""), "[zq]init ads");
    EXPECT_EQ(ConfigLine(ads), "GetInterstitialConfig:0,3,15,1");  // the registered defaults
}

TEST_F(AdsRemoteConfigTest, AThrottledFetchIsLoggedWithItsEnd) {
    settings.ShowDetailAdLog = true;
    rc::LocalRemoteConfigOptions options;
    // A limit of 0 throttles the very first fetch. Initialisation must still complete, leaving the
    // reader usable without fetched values.
    options.throttleLimit = 0;
    rc::Install(std::make_unique<rc::LocalRemoteConfig>(options));
    engine::ScopedLogCapture log;
    MakeAds();
    Frames(5);
    EXPECT_TRUE(log.Contains("[ads]Fetch throttled until ")) << log.Text();
    EXPECT_TRUE(AdsRemoteConfig::isRemoteConfigInitialized);
}

TEST_F(AdsRemoteConfigTest, WithoutRemoteConfigurationOrItsDependenciesNothingIsInitialised) {
    settings.ShowDetailAdLog = true;
    settings.EnableRemoteConfig = false;
    // A pointer, because the second half of the test replaces it with a new Ads.
    Ads* ads = &MakeAds();
    Frames(5);
    EXPECT_FALSE(AdsRemoteConfig::isRemoteConfigInitialized);
    engine::Destroy(&ads->Object());
    Frames(1);

    settings.EnableRemoteConfig = true;
    rc::LocalRemoteConfigOptions options;
    // The switch is on again, so only the failed dependency check can hold initialisation back
    // here.
    options.dependencies = rc::DependencyStatus::UnavailableUpdateRequired;
    rc::Install(std::make_unique<rc::LocalRemoteConfig>(options));
    engine::ScopedLogCapture log;
    ads = &MakeAds();
    Frames(5);
    EXPECT_FALSE(AdsRemoteConfig::isRemoteConfigInitialized);
    EXPECT_EQ(AdsRemoteConfig::dependencyStatus, rc::DependencyStatus::UnavailableUpdateRequired);
    EXPECT_TRUE(log.Contains("UnavailableUpdateRequired"));
}

TEST_F(AdsRemoteConfigTest, OrderLookupsReadTheCountrysEntryAndReportTheirSource) {
    settings.ShowDetailAdLog = true;
    // Before initialisation: the local texts, reported as local.
    settings.Init();
    sdk::locale::SetCountryOverride("TR");
    engine::ScopedLogCapture before;
    EXPECT_EQ(AdsRemoteConfig::GetInterstitialOrder(), "f2,f1,u,a1,a2");
    EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "a1,a2,f1,f2,u");
    EXPECT_TRUE(before.Contains("[ads]got local config"));
    EXPECT_EQ(AdsRemoteConfig::GetRemoteConfigKey(AdPlacement::Revive), "ad_config");

    // The two published texts differ on purpose: "ad_config" has only a default entry, which
    // serves "jp", while "ad_banner" cannot be parsed and must fall back.
    Ads& ads = StartWith(R"({"ad_config": {"default": "u,f1"}, "ad_banner": "not json"})", "jp");
    (void)ads;
    engine::ScopedLogCapture log;
    EXPECT_EQ(AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::Coin), "u,f1");
    EXPECT_TRUE(log.Contains("[ads]got remote config"));
    EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "a1,a2,f1,f2,u");  // unparsable: default_config
    EXPECT_EQ(AdsRemoteConfig::GetInterstitialOrder(),
              "a2,a1,f1,f2,u");  // registered default, "local" marker
    int remote = 0, local = 0;
    for (const auto& e : analytics->Events()) {
        // A comparison adds 0 or 1, so each sum is the number of events with that name.
        remote += e.value("event", "") == "remote ad config";
        local += e.value("event", "") == "local ad config";
    }
    EXPECT_EQ(remote, 1);
    EXPECT_EQ(local, 2);
}

}  // namespace
}  // namespace adstest
