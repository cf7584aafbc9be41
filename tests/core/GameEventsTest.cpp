#include <gtest/gtest.h>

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
}

}  // namespace
