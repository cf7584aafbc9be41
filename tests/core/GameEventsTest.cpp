/*
 * Covers service settings and the addresses opened from them: the store link of RateEvent, the
 * filter in OpenURL, and the loading of a settings file. The opener records what it opened in a
 * process-wide list, so a test clears that list before looking at it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/ServiceSettings.h"
#include "engine/core/Log.h"
#include "sdk/url/UrlOpener.h"
#include "support/TestDirs.h"

namespace {

TEST(GameEventsTest, RateOpensTheStorePageOfThePackage) {
    sdk::url::ClearOpened();
    // The current settings are shared by the whole process, so they are copied here and put back
    // at the end for later tests.
    ServiceSettings saved = ServiceSettings::Current();
    ServiceSettings::Current().storePageAddress = "market://details?id=";
    ServiceSettings::Current().packageName = "com.pairlink.puzzle";
    RateEvent().Run();
    EXPECT_EQ(sdk::url::Opened(), (std::vector<std::string>{"market://details?id=com.pairlink.puzzle"}));
    ServiceSettings::Current() = saved;
}

TEST(UrlOpenerTest, OnlyWebAndStoreAddressesAreOpened) {
    sdk::url::ClearOpened();
    engine::ScopedLogCapture log;
    // Refused in turn for another scheme, a missing host, a script scheme, a space, and no scheme
    // at all.
    for (const char* url : {"file:///etc/passwd", "https://", "javascript:alert(1)", "https://a b", "-h"})
        EXPECT_FALSE(sdk::url::OpenURL(url)) << url;
    EXPECT_TRUE(sdk::url::Opened().empty());
    EXPECT_TRUE(sdk::url::OpenURL("https://example.org/help"));
    EXPECT_EQ(sdk::url::Opened().size(), 1u);
}

TEST(ServiceSettingsTest, ShippedSettingsLoadAndAMalformedKeyIsAFault) {
    ServiceSettings shipped;
    EXPECT_TRUE(
        shipped.LoadFromFile(pairlink::testing::SourceDir().string() + "/assets/settings/Services.json"));
    EXPECT_EQ(shipped.attributionApiKey.size(), 32u);
    EXPECT_EQ(shipped.StorePageUrl(), "market://details?id=com.pairlink.puzzle");

    // A key the service would refuse is one error naming the file and the field; the key keeps what it
    // had and the file's other fields still load.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("services-" + std::to_string(::getpid()) + ".json"))
            .string();
    // One defect each: lower-case letters, 31 characters, 33 characters, and a hyphen among 32.
    for (const char* key : {"dedzkzsmfg32whq9wwxut2bhkhv3ag1a", "DEDZKZSMFG32WHQ9WWXUT2BHKHV3AG1",
                            "DEDZKZSMFG32WHQ9WWXUT2BHKHV3AG1AB", "DEDZKZSMFG32-HQ9WWXUT2BHKHV3AG1A"}) {
        SCOPED_TRACE(key);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded.
        std::ofstream(path) << R"({"attributionApiKey": ")" << key
                            << R"(", "packageName": "com.example.cards"})";
        // Starting from the shipped values gives the key something to keep when the new one is
        // refused.
        ServiceSettings settings = shipped;
        engine::ScopedLogCapture log;
        EXPECT_FALSE(settings.LoadFromFile(path));
        EXPECT_EQ(settings.attributionApiKey, shipped.attributionApiKey);
        EXPECT_EQ(settings.packageName, "com.example.cards");
        EXPECT_TRUE(log.Contains(path)) << log.Text();
        EXPECT_TRUE(log.Contains("attributionApiKey")) << log.Text();
    }
    std::filesystem::remove(path);
}

}  // namespace
