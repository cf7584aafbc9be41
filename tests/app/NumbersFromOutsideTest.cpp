// Every number the game takes from outside (assets, the ad network's and the social SDK's behaviour
// files, the ad settings, the picture manifest, the analytics remote settings, the player's stored
// records) is checked against what the game can use where it is read: a hostile value is one line
// naming where it came from and the field, and the game goes on with a value it can use.
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "ads/ThirdPartAsset.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/resources/Resources.h"
#include "sdk/admediation/MediationConfig.h"
#include "sdk/social/LocalSocialSdk.h"
#include "shop/ShopCatalogues.h"
#include "shop/ShopData.h"
#include "shop/ShopVideoUnlock.h"
#include "shop/SkinAssets.h"
#include "shop/SkinManager.h"
#include "ui/ScreenFixture.h"

namespace screens_test {
namespace {

namespace fs = std::filesystem;

// The process id keeps test programs running side by side out of each other's files.
fs::path ScratchDir() {
    return fs::temp_directory_path() / ("pairlink-numbers-" + std::to_string(::getpid()));
}

// The stream is a temporary, so the text is flushed and closed at the end of its statement, before
// a loader opens the path returned. A second call with the same name replaces the text.
std::string WriteText(const std::string& name, const std::string& text) {
    fs::create_directories(ScratchDir());
    std::ofstream(ScratchDir() / name, std::ios::binary) << text;
    return (ScratchDir() / name).string();
}

class NumbersFromOutsideTest : public ScreenTest {
protected:
    // Removing a folder that was never made is no error, so a test that writes no file can end
    // here too.
    void TearDown() override { fs::remove_all(ScratchDir()); }
};

TEST_F(NumbersFromOutsideTest, AValueOutOfRangeIsNamedWhereItIsReadAndTheGameGoesOnWithOneItCanUse) {
    struct Case {
        const char* source;
        // JSON text for most rows, but the preference key for the stored profile and grade rows,
        // whose `read` stores the hostile number itself.
        std::string given;
        const char* logged;  // the fault line names the field (and the file, checked below)
        // A double holds every int exactly, so one column serves the whole numbers and the
        // fractions alike.
        double kept;
        std::function<double(const std::string&)> read;  // reads `given`, returns the value in use
    };
    // This loads into the manager shared by the whole game, unlike the two helpers below, which
    // start from a new object. The member pointer chooses which field is read back.
    const auto skins = [](const std::string& text, int SkinManager::*field) {
        LoadSkins(WriteText("Skins.json", text), GGame::Game::SkinManager());
        return static_cast<double>(GGame::Game::SkinManager().*field);
    };
    // A new config for each row, so a value left by an earlier row cannot pass for the one kept.
    const auto adNetwork = [](const std::string& text, auto pick) {
        sdk::admediation::MediationConfig behaviour;
        behaviour.LoadFromFile(WriteText("ad-network.json", text));
        return static_cast<double>(pick(behaviour));
    };
    const auto adSettings = [](const std::string& text, auto pick) {
        ThirdPartAsset asset;
        asset.LoadFromFile(WriteText("ThirdPartAsset.json", text));
        return static_cast<double>(pick(asset));
    };
    // No file is written here: the text is parsed on the spot, and "remote.json" is just the name
    // handed over as its source. The result is read back through the static getter the row names.
    const auto remote = [this](const std::string& text, int (*property)()) {
        analytics->SetRemoteSettings(engine::Json::parse(text), "remote.json");
        return static_cast<double>(property());
    };
    // The order matters: `set` stores the bad value before the component exists, because `pick`
    // reads the component straight after it wakes, with nothing in between to make it look at the
    // store again.
    const auto stored = [this](const std::string& key, auto set, auto pick) {
        set(key);
        GradeMan* man = nullptr;
        {
            engine::BuildScope scope(rt);
            man = &engine::SceneObject::Create("Grades").AddComponent<GradeMan>();
        }  // it wakes here
        return static_cast<double>(pick(*man));
    };
    const Case cases[] = {
        {"skins", R"({"RewardFirstLevel": -2147483648, "skins": []})",
         "field \"RewardFirstLevel\": expected a whole number, 1 or more, not -2147483648", 6,
         [&](const std::string& t) { return skins(t, &SkinManager::RewardFirstLevel); }},
        {"skins", R"({"RewardEvery": 0, "skins": []})",
         "field \"RewardEvery\": expected a whole number, 1 or more", 5,
         [&](const std::string& t) { return skins(t, &SkinManager::RewardEvery); }},
        {"ad network", R"({"interstitial": {"closeButtonSeconds": 1e300}})",
         "field \"interstitial.closeButtonSeconds\": expected a number from 0 to 60, not 1e+300", 3,
         [&](const std::string& t) {
             // 1e300 is a valid double but far beyond the largest float, about 3.4e38, so it has
             // to be refused before any narrowing.
             return adNetwork(t, [](const auto& c) { return c.interstitial.closeButtonSeconds; });
         }},
        {"ad network", R"({"rewardedVideo": {"videoSeconds": 86400}})",
         "field \"rewardedVideo.videoSeconds\": expected a number from 0 to 60", 5,
         [&](const std::string& t) {
             // 86400 would fit any number type; the range alone refuses it.
             return adNetwork(t, [](const auto& c) { return c.rewardedVideo.videoSeconds; });
         }},
        {"ad network", R"({"banner": {"retrySeconds": 1e300}})",
         "field \"banner.retrySeconds\": expected a number from 0 to 3600", 5,
         [&](const std::string& t) {
             return adNetwork(t, [](const auto& c) { return c.banner.retrySeconds; });
         }},
        {"ad network", R"({"banner": {"failShows": 4294967296}})",
         "field \"banner.failShows\": expected a whole number from 0 to 1000000", 0,
         [&](const std::string& t) {
             // 4294967296 is 2 to the 32nd and would become 0 if cut to 32 bits. That is also the
             // value kept, so in this row only the logged line tells a refusal from a wrap.
             return adNetwork(t, [](const auto& c) { return c.banner.failShows; });
         }},
        {"social sdk", R"({"start": {"delaySeconds": 1e300}})",
         "field \"start.delaySeconds\": expected a number from 0 to 3600", 0.3,
         [](const std::string& t) {
             // The 0.3 expected is compared as a double, to within a few last places. A float
             // field would fail the row, since 0.3f widens to about 0.30000001.
             sdk::social::LocalSocialConfig social;
             social.LoadFromFile(WriteText("social.json", t));
             return social.startDelaySeconds;
         }},
        {"ad settings", R"({"BannerHeight": 1e300})",
         "field \"BannerHeight\": expected a number from 0 to 640", 50,
         [&](const std::string& t) { return adSettings(t, [](const auto& a) { return a.BannerHeight; }); }},
        {"ad settings", R"({"default_interstitial_start_interval": -15})",
         "field \"default_interstitial_start_interval\": expected a whole number from 0 to 86400, not -15",
         15,
         [&](const std::string& t) {
             // The 15 kept is also the given number without its sign, so the logged line is what
             // shows that -15 was refused.
             return adSettings(t, [](const auto& a) { return a.default_interstitial_start_interval; });
         }},
        {"picture manifest", R"({"folder": "absent", "pictures": {"a": "a.svg"}, "size": [1e300, 10]})",
         "field \"size\": expected [width, height], each a number from 1 to 4096", 100,
         [this](const std::string& t) {
             // The test never writes a.svg, so LoadSprite has to give a sprite without its picture
             // file; the sprite's width then shows the size in use.
             rt.Assets().LoadPictureManifest(WriteText("pictures.json", t));
             return static_cast<double>(rt.Assets().LoadSprite("a")->nativeSize.x);
         }},
        {"analytics remote settings", R"({"in_interval": "-5"})",
         "\"in_interval\" = \"-5\": expected a whole number from 0 to 86400; using 15", 15,
         [&](const std::string& t) { return remote(t, &GAWrapper::InterstitialInterval); }},
        {"analytics remote settings", R"({"in_played": "0"})",
         "\"in_played\" = \"0\": expected a whole number, 1 or more; using 1", 1,
         [&](const std::string& t) { return remote(t, &GAWrapper::InterstitialLevel); }},
        {"stored shop record", R"({"Datas": [{"Lock": true, "VideoWatched": 2147483647}]})",
         "field \"Datas[0].VideoWatched\": expected a whole number from 0 to 1000000, not 2147483647", 0,
         [](const std::string& t) {
             // The -1 tells a record dropped whole from one that was kept with its counter put
             // back to 0. A single bad field must not cost the player the entry.
             engine::Prefs::SetString("ShopCars", t);
             ShopCars cars;
             cars.Load("ShopCars");
             return cars.m_save.Datas.empty() ? -1.0 : cars.m_save.Datas[0].VideoWatched;
         }},
        {"stored profile", "PendingReward",
         "stored \"PendingReward\" = 2147483647 is outside 0 to 1000; using 1000", 1000,
         [this](const std::string& key) {
             // A stored number above the range comes down to its upper end, 1000, and not to 0.
             engine::Prefs::SetInt(key, INT_MAX);
             return static_cast<double>(Profile().PendingReward());
         }},
        {"stored grade", "NowGrade", "stored \"NowGrade\" = 1e+30 is outside 0 to 100; using 0", 0,
         [&](const std::string& key) {
             // Unlike the reward above and the index below, a grade out of range goes to 0, not to
             // the nearer end, 100.
             return stored(
                 key, [](const std::string& k) { engine::Prefs::SetFloat(k, 1e30f); },
                 [](const GradeMan& g) { return g.NowGra; });
         }},
        {"stored grade", "idx", "stored \"idx\" = 99 is outside 0 to 4; using 4", 4,
         [&](const std::string& key) {
             // Here the nearer end is used: 99 becomes 4.
             return stored(
                 key, [](const std::string& k) { engine::Prefs::SetInt(k, 99); },
                 [](const GradeMan& g) { return g.Idx; });
         }},
    };
    for (const Case& c : cases) {
        // A new capture for each row, opened before the read, so a line logged by an earlier row
        // cannot satisfy this one.
        engine::ScopedLogCapture log;
        const double kept = c.read(c.given);
        EXPECT_DOUBLE_EQ(kept, c.kept) << c.source << ": " << c.given;
        EXPECT_TRUE(log.Contains(c.logged)) << c.source << ": " << c.given << "\n" << log.Text();
        // These names must match the ones the helpers and rows above write. The remote and stored
        // rows get an empty name, because their values do not come from a file.
        const std::string file = std::string(c.source) == "ad network"         ? "ad-network.json"
                                 : std::string(c.source) == "ad settings"      ? "ThirdPartAsset.json"
                                 : std::string(c.source) == "skins"            ? "Skins.json"
                                 : std::string(c.source) == "social sdk"       ? "social.json"
                                 : std::string(c.source) == "picture manifest" ? "pictures.json"
                                                                               : "";
        if (!file.empty()) {
            EXPECT_TRUE(log.Contains(file + ": field")) << c.source << "\n" << log.Text();
        }
    }
}

// Values at the ends of int that reach the game's sums anyway (set in code, or stored by an older build)
// must not wrap them.
TEST_F(NumbersFromOutsideTest, SumsOverCountersAtTheEndsOfIntDoNotWrap) {
    SkinManager& skins = GGame::Game::SkinManager();
    skins.SetSkins(std::vector<CarSkinInfo>(2));
    // Set on the manager directly, because the loader takes only 1 or more for this field.
    skins.RewardFirstLevel = -2;
    skins.RewardEvery = 3;
    // INT_MAX + 2 is 2147483649, or 3 times 715827883, so a reward is due. Wrapped to 32 bits it
    // would be -2147483647, which is no multiple of 3, and the answer would turn false. One level
    // lower gives 2147483648, which leaves 2 over.
    EXPECT_TRUE(skins.IsRewardDue(INT_MAX)) << "INT_MAX - -2 is a multiple of 3";
    EXPECT_FALSE(skins.IsRewardDue(INT_MAX - 1));

    Build();
    ShopCatalogues* catalogues = nullptr;
    {
        // The scope has to close before `Cars` is used below, as components wake when it ends.
        engine::BuildScope scope(rt);
        catalogues = &engine::SceneObject::Create("Catalogues").AddComponent<ShopCatalogues>();
    }
    ShopCarData car;
    car.WatchVideo = true;
    car.VideoCount = 3;
    // One more video counted with plain int arithmetic would overflow here; wrapped to INT_MIN,
    // the count would fall below the 3 needed.
    car.VideoWatched = INT_MAX;
    catalogues->Cars->DataList = {ShopCarData{}, car};
    // The list holds its own copy of `car`, so the outcome shows in this element and not in the
    // local variable.
    ShopCarData& stored = catalogues->Cars->DataList[1];
    OnUnlockVideo({0, catalogues->Cars.get(), nullptr, &stored}, true, true);
    EXPECT_FALSE(stored.Lock) << "a video more than enough unlocks";
    // The counter stays at its largest value instead of going round to a negative one.
    EXPECT_EQ(stored.VideoWatched, INT_MAX);
}

}  // namespace
}  // namespace screens_test
