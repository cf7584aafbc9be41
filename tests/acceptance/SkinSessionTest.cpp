// The skin reward played through the automation driver: offered after level 6, GET by a video unlocks
// and puts the skin on (seen in the hall and in the skin picker afterwards), no thanks at once without a
// ready video, nothing offered once every skin is owned, and the skin picker "My ride".
#include "SessionFixture.h"

namespace acceptance {
namespace {

constexpr const char* kReward = "/Canvas/Popup/SkinReward";
constexpr const char* kNext = "/Canvas/Popup/SuccScreen/Card/BtnNext";

// Tests that solve level 6 play twice: a probe run dumps the board, the drags are worked out from
// that dump, and the real run repeats the start with them. Both runs use the same seed, level and
// owned skins, so the drags fit the board. Set adNetwork and unlocked first, then call
// SolveLevelSix, Fresh and RunScript in that order.
class SkinSessionTest : public SessionTest {
protected:
    // Plays `script` from a fresh profile at level 6; the scene as it ends.
    json Probe(const std::string& script) {
        Fresh();
        const RunResult run = RunScript(script + "dump probe.json\n");
        // An EXPECT, because ASSERT macros return without a value and cannot stand in a function
        // that returns one.
        EXPECT_EQ(run.status, 0) << run.output;
        return Dump("probe.json");
    }
    // Puts the profile back to its starting state, so that nothing an earlier run stored or
    // reported reaches the next. Removing a file that does not exist is no error, which covers the
    // first call.
    void Fresh() {
        for (const char* name : {"prefs.sqlite", "events.jsonl"}) fs::remove(dir / name);
        SetLevel(6);
        // With nothing set the key is left out, and the game starts from its own default.
        if (!unlocked.empty()) {
            auto prefs = engine::SqlitePrefs::Open(PrefsPath());
            prefs->SetString("UnlockedSkin", unlocked);
        }
    }
    // Level 6 solved and its next button pressed.
    std::string SolveLevelSix() {
        const std::string start = "wait 1s\n";
        // The probe waits exactly as long as the played script does before its first drag, so the
        // dumped board is the one the drags meet. The closing 3 frames let the screen after the
        // success card appear.
        return start + Lines(Probe(start)) + "wait 2s\ntap @" + kNext + "\nwait 3\n";
    }
    static bool Shown(const json& tree, const std::string& path) {
        const json o = ObjectAt(tree, path);
        return !o.is_null() && o["active"].get<bool>();
    }
    // Parts inside the panel go through here. TouchMaskTop lies beside the panel, so its path is
    // built from kReward directly.
    static std::string Part(const std::string& part) { return std::string(kReward) + "/Panel/" + part; }
    static json Pref(const json& prefs, const std::string& key) {
        for (const auto& e : prefs["entries"])
            if (e["key"] == key) return e["value"];
        return nullptr;
    }
    // Skin ids joined by "|", such as "1|3|5". Set it before SolveLevelSix, so that the probe
    // starts from the same profile as the played run.
    std::string unlocked;
};

TEST_F(SkinSessionTest, AVideoWatchedToTheEndUnlocksAndPutsOnTheSkinAndTheHallShowsIt) {
    adNetwork = (SourceDir() / "tests/acceptance/fixtures/ads/quick-adverts.json").string();
    // offer.json is taken 3 frames after the next button and late.json 2.1 s later, on either side
    // of the 2 s wait for no thanks. The advert is closed after 2.3 s, and granted.json follows
    // 0.3 s later, while the unlock effect still plays.
    const std::string script =
        SolveLevelSix() + "dump offer.json\nshot reward.png\nwait 2.1s\ndump late.json\n" + "tap @" +
        Part("BtnGet") + "\nwait 2.3s\ntap @/TestAdvert/Close\nwait 0.3s\n" +
        "dump granted.json\nshot granted.png\nwait 2s\ndump next.json\n" +
        "tap @/Canvas/GameScreen/BtnBack\nwait 0.5s\ndump hall.json\nprefs prefs.json\n";
    // Building the script above already played a run, so its preferences and events are cleared
    // before the one that is checked.
    Fresh();
    const RunResult run = RunScript(script);
    ASSERT_EQ(run.status, 0) << run.output;

    const json offer = Dump("offer.json");
    ASSERT_TRUE(Has(offer, kReward)) << "offered after level 6";
    EXPECT_EQ(offer["game"]["level"], 6);
    const std::string skin = ObjectAt(offer, Part("Stage/CarSkinParent/SkinCar/Skin"))["picture"];
    // rfind with position 0 can match at the start alone, so this asks whether the name begins
    // with the folder.
    EXPECT_EQ(skin.rfind("CarSkinIcon/", 0), 0u) << "the offered skin on the car: " << skin;
    EXPECT_NE(skin, "CarSkinIcon/star") << "the starting skin is owned, so never offered";
    EXPECT_FALSE(Shown(offer, Part("BtnNoThank"))) << "a video is ready: no thanks waits 2 s";
    EXPECT_EQ(ObjectAt(offer, Part("BtnGet"))["button"]["interactable"], true);
    EXPECT_TRUE(Shown(Dump("late.json"), Part("BtnNoThank")));

    const json granted = Dump("granted.json");
    EXPECT_TRUE(Shown(granted, Part("Stage/Unlock"))) << "the unlock effect plays";
    EXPECT_TRUE(Shown(granted, std::string(kReward) + "/TouchMaskTop"));

    const json next = Dump("next.json");
    EXPECT_FALSE(Has(next, kReward));
    EXPECT_EQ(next["game"]["level"], 7) << "play goes on to the next level";

    const json hall = Dump("hall.json");
    EXPECT_EQ(ObjectAt(hall, "/Canvas/MainScreen/BtnRide/Ride/Skin")["picture"], skin);
    const json prefs = Dump("prefs.json");
    const std::string id = skin.substr(std::string("CarSkinIcon/").size());
    const json skins = json::parse(ReadFile(SourceDir() / "assets/shop/Skins.json"))["skins"];
    // The picture carries the icon's name but the preferences store a number, so the catalogue
    // translates one into the other. 0 remains if no icon matches.
    int skinId = 0;
    for (const auto& s : skins)
        if (s["Icon"] == id) skinId = s["SkinId"];
    EXPECT_EQ(Pref(prefs, "CurrentSkinId"), skinId);
    // The new id is added after the starting skin: if skin 4 was offered, the value is "1|4".
    EXPECT_EQ(Pref(prefs, "UnlockedSkin"), "1|" + std::to_string(skinId));
    const auto events = GameEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "complete SkinGet_page:6"), 1);
}

// offer.json is taken at the same point as in the test above, 3 frames after the next button,
// where no thanks was still hidden because a video was ready.
TEST_F(SkinSessionTest, WithoutAReadyVideoNoThanksShowsAtOnceAndGoesOn) {
    NoAdverts();
    const std::string script = SolveLevelSix() + "dump offer.json\ntap @" + Part("BtnNoThank") +
                               "\nwait 3\ndump next.json\nprefs prefs.json\n";
    Fresh();
    const RunResult run = RunScript(script);
    ASSERT_EQ(run.status, 0) << run.output;
    const json offer = Dump("offer.json");
    ASSERT_TRUE(Has(offer, kReward));
    EXPECT_TRUE(Shown(offer, Part("BtnNoThank")));
    EXPECT_EQ(ObjectAt(offer, Part("BtnGet"))["button"]["interactable"], false);
    const json next = Dump("next.json");
    EXPECT_FALSE(Has(next, kReward));
    EXPECT_EQ(next["game"]["level"], 7);
    // Declining leaves the starting skin as the sole owned one.
    EXPECT_EQ(Pref(Dump("prefs.json"), "UnlockedSkin"), "1");
}

TEST_F(SkinSessionTest, NoRewardOnceEverySkinIsOwned) {
    NoAdverts();
    unlocked = "1|2|3|4|5|6|7|8|9|10";
    // This dump falls at the moment when the other tests find the reward on screen. Here level 7
    // has already begun.
    const std::string script = SolveLevelSix() + "dump next.json\n";
    Fresh();
    const RunResult run = RunScript(script);
    ASSERT_EQ(run.status, 0) << run.output;
    const json next = Dump("next.json");
    EXPECT_FALSE(Has(next, kReward));
    EXPECT_EQ(next["game"]["level"], 7);
}

TEST_F(SkinSessionTest, TheSkinPickerPutsOnOwnedSkinsByTapOrBySurpriseAndKeepsLockedOnesLocked) {
    // Picker slots count from 0 and ids from 1, so Skin1 is id 2, which is locked, and Skin2 is id
    // 3, which is owned.
    unlocked = "1|3|5";
    const std::string picker = "/Canvas/Top/SkinPicker/Panel/";
    // No board has to be solved, so this script needs no probe run.
    const std::string script =
        "wait 1s\ntap @/Canvas/GameScreen/BtnBack\nwait 0.5s\ntap @/Canvas/MainScreen/BtnRide\n"
        "wait 0.5s\ntap @" +
        picker + "Skin1\nwait 2\ndump locked.json\ntap @" + picker + "Skin2\nwait 2\ndump owned.json\ntap @" +
        picker + "BtnRandom\nwait 1.5s\ndump surprise.json\nprefs prefs.json\n";
    Fresh();
    const RunResult run = RunScript(script);
    ASSERT_EQ(run.status, 0) << run.output;
    const json locked = Dump("locked.json");
    EXPECT_EQ(ObjectAt(locked, picker + "Skin1/Icon")["picture"], "lock");
    EXPECT_TRUE(Shown(locked, picker + "Skin0/BgSelect")) << "a locked skin is not put on";
    const json owned = Dump("owned.json");
    EXPECT_TRUE(Shown(owned, picker + "Skin2/BgSelect"));
    EXPECT_EQ(ObjectAt(owned, picker + "Stage/Ride/Skin")["picture"], "CarSkinIcon/lightning");
    const json surprise = Dump("surprise.json");
    EXPECT_FALSE(Shown(surprise, picker + "Skin2/BgSelect")) << "a surprise is another skin";
    const int current = Pref(Dump("prefs.json"), "CurrentSkinId");
    // With 1, 3 and 5 owned and 3 being worn, a surprise can land on 1 or 5.
    EXPECT_TRUE(current == 1 || current == 5) << current;
    EXPECT_TRUE(Shown(surprise, picker + "Skin" + std::to_string(current - 1) + "/BgSelect"));
    const auto events = GameEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "design homepage:shop:random"), 1);
    // The skin tapped by hand was 3 and current is 1 or 5, so this event can come from the
    // surprise alone.
    EXPECT_EQ(
        std::count(events.begin(), events.end(), "design homepage:shop:skin_" + std::to_string(current)), 1);
}

}  // namespace
}  // namespace acceptance
