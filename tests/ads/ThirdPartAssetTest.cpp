/*
 * Drives ThirdPartAsset through real JSON files: the shipped settings, a handwritten good file and
 * a table of broken ones, then checks how a live asset steers the ad log, the interstitial limits
 * and the TopOn parameters. WriteText puts the text on disk, a load reads it back, and Errors
 * gathers what the load logs at error level, so faults are judged by their log lines. The log test
 * goes through the shared ThirdPartAsset::Instance pointer, which Init sets and the test must
 * clear again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/Ads.h"
#include "ads/AdsRemoteConfig.h"
#include "ads/Logger.h"
#include "ads/ThirdPartAsset.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "support/TestDirs.h"

namespace {

// The directory is made once, on the first call, and carries the process id, so test programs
// running side by side do not overwrite one another's files. Writing the same name twice replaces
// the text.
std::string WriteText(const std::string& name, const std::string& text) {
    static const std::filesystem::path dir = [] {
        auto path = std::filesystem::temp_directory_path() / ("pairlink-ads-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    const auto path = dir / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement; the
    // caller can load the file at once.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

// Runs the action with a log sink in place and returns the error lines it caused. The sink writes
// into a local vector by reference, so it has to be removed before the function returns.
std::vector<std::string> Errors(const std::function<void()>& action) {
    std::vector<std::string> errors;
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
        // The line arrives as a view, so it is copied into a string that can outlive the sink
        // call.
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    action();
    engine::Log::RemoveSink(sink);
    return errors;
}

// Accepts the given letter followed by 13 lowercase hex digits, as in "a5f6a7b8c9d0e1" with letter
// 'a'. The length test comes first, which keeps id[0] from being read on an empty id; the digit
// search starts at index 1 because the letter need not be a hex digit.
bool IsHexId(const std::string& id, char letter) {
    return id.size() == 14 && id[0] == letter &&
           id.find_first_not_of("0123456789abcdef", 1) == std::string::npos;
}

TEST(ThirdPartAssetTest, TheShippedAssetHoldsTheNewAssetValuesAndTheNetworkIds) {
    const std::string source = pairlink::testing::SourceDir().string();
    ThirdPartAsset asset;
    std::vector<std::string> errors;
    errors =
        Errors([&] { EXPECT_TRUE(asset.LoadFromFile(source + "/assets/settings/ThirdPartAsset.json")); });
    // The message is only evaluated when the expectation fails, that is when there is at least one
    // error, so front() is not called on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (const AdSdkConfig* config : {&asset.TopOnAndroid, &asset.TopOnIos}) {
        EXPECT_TRUE(IsHexId(config->appid, 'a')) << config->appid;
        EXPECT_EQ(config->appkey.size(), 32u);
        EXPECT_EQ(config->appkey.find_first_not_of("0123456789abcdef"), std::string::npos);
        const AdSdkParam param = config->ToParam();
        for (AdPlacement placement :
             {AdPlacement::Banner, AdPlacement::Interstitial, AdPlacement::Revive, AdPlacement::Coin}) {
            // Both checks are ASSERTs because the lines after them use at() and index 0, which
            // need the placement to exist and to hold an id.
            ASSERT_EQ(param.Units.count(placement), 1u) << ToString(placement);
            ASSERT_EQ(param.Units.at(placement).size(), 1u) << ToString(placement);
            EXPECT_TRUE(IsHexId(param.Units.at(placement)[0], 'b')) << param.Units.at(placement)[0];
        }
    }
    // Apart from the network ids, a new asset's values.
    asset.TopOnAndroid = {};
    asset.TopOnIos = {};
    // With both network records reset, the whole asset is compared with a default-built one, so a
    // setting changed in the shipped file fails here until the defaults agree.
    EXPECT_EQ(asset, ThirdPartAsset{});
    EXPECT_FLOAT_EQ(asset.BannerAreaHeight(), 70.f);
    EXPECT_TRUE(asset.EnableAds);
    EXPECT_EQ(asset.default_config, "a1,a2,f1,f2,u");
}

TEST(ThirdPartAssetTest, ValuesAndNetworkParametersAreRead) {
    // Enum values may be given by name or by number, and the file mixes both: the 1 among the
    // advertisers reads as AdMob, while the 1 as AdPlacement reads as Interstitial.
    const std::string path = WriteText("good.json", R"({
      "EnableAds": false, "ShowDetailAdLog": true, "BannerHeight": 60.5,
      "ProductDisabledAdvertisers": ["TopOn", 1], "RewardedVideoRequireOrder": ["Revive"],
      "TopOnAndroid": {"appid": "a5f6a7b8c9d0e1", "appkey": "k",
                       "Units": [{"AdPlacement": "Banner", "UnitIds": ["b1"]},
                                 {"AdPlacement": 1, "UnitIds": ["b2", "b3"]}]},
      "default_interstitial_start_level": 5
    })");
    ThirdPartAsset asset;
    EXPECT_TRUE(asset.LoadFromFile(path));
    EXPECT_FALSE(asset.EnableAds);
    EXPECT_TRUE(asset.ShowDetailAdLog);
    // The banner area is expected to be 20 more than the height in the file: 60.5 gives 80.5.
    EXPECT_FLOAT_EQ(asset.BannerAreaHeight(), 80.5f);
    EXPECT_EQ(asset.ProductDisabledAdvertisers,
              (std::vector<Advertiser>{Advertiser::TopOn, Advertiser::AdMob}));
    EXPECT_EQ(asset.RewardedVideoRequireOrder, (std::vector<AdPlacement>{AdPlacement::Revive}));
    EXPECT_EQ(asset.default_interstitial_start_level, 5);
    const AdSdkParam param = asset.TopOnAndroid.ToParam();
    EXPECT_EQ(param.appid, "a5f6a7b8c9d0e1");
    EXPECT_EQ(param.Units.at(AdPlacement::Banner), (std::vector<std::string>{"b1"}));
    EXPECT_EQ(param.Units.at(AdPlacement::Interstitial), (std::vector<std::string>{"b2", "b3"}));
    // A placement the file does not list has no entry at all, rather than an empty list.
    EXPECT_EQ(param.Units.count(AdPlacement::Coin), 0u);
}

TEST(ThirdPartAssetTest, EachFaultNamesFileAndFieldAndTheFieldKeepsItsNewAssetValue) {
    struct Case {
        const char* file;
        const char* text;  // null: no such file
        std::vector<std::string> faults;
    };
    // Faults are compared by position, so they must stand in the order they are reported, which is
    // not the order in the file: ShowAndroidToast comes before BannerHeight here. The number
    // 3000000000 is whole but above 2147483647, the largest 32-bit int.
    const Case cases[] = {
        {"types.json",
         R"({"EnableAds": false, "BannerHeight": "tall", "ShowAndroidToast": 1,
             "default_interstitial_start_level": 3000000000, "default_config": 7})",
         {"field \"ShowAndroidToast\": expected true or false", "field \"BannerHeight\": expected a number",
          "field \"default_interstitial_start_level\": expected a whole number, 0 or more, not 3000000000",
          "field \"default_config\": expected a string"}},
        {"enums.json",
         R"({"EnableAds": false, "ProductDisabledAdvertisers": ["TopOn", "Nobody"], "BannerDisabled": 4})",
         {"field \"ProductDisabledAdvertisers[1]\": not a known name or value",
          "field \"BannerDisabled\": expected an array"}},
        {"units.json",
         R"({"EnableAds": false, "TopOnIos": {"appid": "x", "Units": [{"AdPlacement": "Top", "UnitIds": ["b"]}]}})",
         {"field \"TopOnIos.Units[0].AdPlacement\": not a known placement"}},
        {"unknown.json", R"({"EnableAds": false, "EnableAd": true})", {"field \"EnableAd\": unknown field"}},
        {"syntax.json", "{\"EnableAds\": false,\n  \"DebugLog\" true}", {"syntax.json:2:"}},
        {"array.json", "[]", {"the top level is not an object"}},
        {"missing.json", nullptr, {"missing.json"}},
    };
    for (const Case& c : cases) {
        const std::string path =
            c.text ? WriteText(c.file, c.text)
                   : (std::filesystem::temp_directory_path() / "pairlink-none" / c.file).string();
        std::unique_ptr<ThirdPartAsset> asset;
        const std::vector<std::string> errors = Errors([&] { asset = ThirdPartAsset::Load(path); });
        // Equal counts are required before the loop indexes both lists with the same i.
        ASSERT_EQ(errors.size(), c.faults.size()) << c.file;
        for (size_t i = 0; i < errors.size(); ++i) {
            EXPECT_NE(errors[i].find(path), std::string::npos) << errors[i];
            EXPECT_NE(errors[i].find(c.faults[i]), std::string::npos) << errors[i];
        }
        // Faulty fields fall back; sound ones in the same file are kept (EnableAds off where the file
        // parsed).
        ThirdPartAsset expected;
        // EnableAds is on by default and off in the texts, so it tells whether anything was read.
        // In units.json it is kept, while the whole TopOnIos record falls back, including its
        // sound appid "x"; likewise one bad name in enums.json drops the entire list. For the null
        // text, parsed is false and EnableAds stays on.
        const bool parsed =
            std::string(c.file) != "syntax.json" && std::string(c.file) != "array.json" && c.text;
        expected.EnableAds = !parsed;
        EXPECT_EQ(*asset, expected) << c.file;
    }
}

TEST(ThirdPartAssetTest, AdLogFollowsTheSwitchesOfTheLiveAsset) {
    ThirdPartAsset asset;
    asset.Init();
    ASSERT_EQ(ThirdPartAsset::Instance, &asset);
    {
        engine::ScopedLogCapture log;
        Logger::Log("quiet");
        EXPECT_EQ(log.Text(), "");
    }
    // The switches are changed after Init on the same object, so the logger has to look at them
    // when it logs.
    asset.ShowDetailAdLog = true;
    asset.ShowAndroidToast = true;
    {
        engine::ScopedLogCapture log;
        Logger::LogWarning("loud");
        EXPECT_TRUE(log.Contains("[ads]loud"));
        EXPECT_TRUE(log.Contains("device: toast loud"));
    }
    {
        engine::ScopedLogCapture log;
        // This flag is static and could be left on by other code; clearing it makes the limits
        // come from the asset, with the 6 set below as the start level.
        AdsRemoteConfig::isRemoteConfigInitialized = false;
        asset.default_interstitial_start_level = 6;
        int start = 0, interval = 0;
        AdsRemoteConfig::GetInterstitialRuler(start, interval);
        EXPECT_TRUE(log.Contains("[ads]remote config is not initialized"));
        EXPECT_EQ(start, 6);
        EXPECT_EQ(interval, 15);
    }
    // The asset is a local of this test, so the shared pointer would dangle once the test ends.
    ThirdPartAsset::Instance = nullptr;
}

TEST(ThirdPartAssetTest, TopOnParametersComeFromTheAndroidRecordOnTheDesktop) {
    engine::Runtime rt;
    ThirdPartAsset asset;
    // Different ids in the two records show which one was read.
    asset.TopOnAndroid.appid = "android";
    asset.TopOnIos.appid = "ios";
    engine::SceneObject& object = engine::SceneObject::Create("Ads");
    Ads& ads = object.AddComponent<Ads>();
    ads.ThirdPartAsset = &asset;
    EXPECT_EQ(ads.CreateTopOnSDKParam().appid, "android");
}

}  // namespace
