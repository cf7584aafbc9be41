// Whole sessions with adverts, played by the built program with the ad network stand-in: interstitials paced
// by the time rule, by the level rule of the analytics settings and by the country rules of the remote
// configuration; revives by rewarded video; a provider that fails to start; a show that fails.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "SessionFixture.h"

namespace acceptance {
namespace {

// A test grows one script step by step. Probe plays it to a point and returns the scene, Lines
// turns that scene into the drags for the next level, and Play runs the finished script, whose
// dumps, log and events are then checked. This works because each run starts over from Fresh with
// the same seed, so the shared beginning repeats. Members are public because the free function
// FailLevelTwo calls Probe from outside the class.
class AdsSessionTest : public SessionTest {
public:
    static std::string Fixture(const std::string& name) {
        return (SourceDir() / "tests" / "acceptance" / "fixtures" / "ads" / name).string();
    }

    // Starts over: a new profile at `level`, no events, no log.
    void Fresh(int level) {
        // The old profile goes before SetLevel writes the new one; in the other order the removal
        // would take the level with it. The log and events must go too, since tests count lines in
        // them. Dumps and shots are not removed here, so a dump name is meaningful after a run
        // whose script writes it.
        for (const char* name : {"prefs.sqlite", "events.jsonl", "log.txt"}) fs::remove(dir / name);
        SetLevel(level);
    }

    // Plays a script from a fresh profile at `startLevel` with `flags` (the --ad-network file and the like).
    RunResult Play(const std::string& script) {
        Fresh(startLevel);
        // The stream is a temporary that closes at the end of this statement, so the script is
        // fully on disk before Run starts the program.
        std::ofstream(dir / "session.script") << script;
        // The fixed seed is what lets a later run repeat an earlier one; with a varying seed the
        // drags worked out from a probe would not fit the board of the next run.
        std::vector<std::string> args = {"--headless", "--script",   "session.script", "--prefs", PrefsPath(),
                                         "--events",   EventsPath(), "--shots",        "shots",   "--seed",
                                         "1",          "--log",      "log.txt"};
        // The test's own flags come after the common ones and are read afresh on each call, so a
        // test must set flags before its first Probe and keep them until its last Play.
        args.insert(args.end(), flags.begin(), flags.end());
        return Run(args);
    }

    // Plays the script so far and returns the scene as it ends. Runs repeat frame for frame, so what a
    // script ending here sees, a longer script with the same beginning sees too. A failed run ends the test
    // (gtest reports the exception with the program's output).
    json Probe(const std::string& script) {
        const RunResult run = Play(script + "dump probe.json\n");
        // An exception is used because gtest's fatal ASSERT macros work only in functions
        // returning void, and this one returns the scene. Going on without it would build the rest
        // of the script from a missing or stale dump.
        if (run.status != 0) throw std::runtime_error("the probe run failed:\n" + run.output);
        return Dump("probe.json");
    }

    std::string LogText() const { return ReadFile(dir / "log.txt"); }
    // The search resumes one character after the last match, so overlapping matches count: "aa" is
    // found twice in "aaa". The needles used here do not overlap themselves, so for them this is
    // the plain number of occurrences.
    static int Count(const std::string& text, const std::string& needle) {
        int count = 0;
        for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
        return count;
    }

    // The test advert's objects, present while one is on screen.
    static bool AdvertShown(const json& tree) { return Has(tree, "/TestAdvert"); }
    // A missing object gives an empty string, so a comparison with the expected caption fails with
    // a readable message. An object that is there must carry a text.
    static std::string AdvertText(const json& tree, const std::string& child) {
        const json object = ObjectAt(tree, "/TestAdvert/" + child);
        return object.is_null() ? "" : object["text"].get<std::string>();
    }

    // The pictures and drawn lines (ends and colours) of the board in play.
    static json Board(const json& tree) {
        // Board 0 has three pairs and the others four. A line object absent from the tree is left
        // out, so "lines" can be shorter than the number of pairs. Tests use the result in two
        // ways: whole boards are compared to show nothing changed, and a line whose "from" equals
        // its "to" counts as not drawn.
        const int board = tree["game"]["board"];
        const int pairs = board == 0 ? 3 : 4;
        json lines = json::array();
        for (int i = 0; i < pairs; ++i) {
            const json line =
                ObjectAt(tree, "/Canvas/GameAr" + std::to_string(board) + "/Lines/Line" + std::to_string(i));
            if (!line.is_null()) lines.push_back(line["line"]);
        }
        return {{"left", Pictures(tree, board, true, pairs)},
                {"right", Pictures(tree, board, false, pairs)},
                {"lines", lines}};
    }

    // The level Play writes into the new profile. It must be set before the first Probe, since
    // changing it between runs would break the rule that a longer script repeats the shorter one.
    int startLevel = 1;
    std::vector<std::string> flags;

    static constexpr const char* kNext = "/Canvas/Popup/SuccScreen/Card/BtnNext";
    static constexpr const char* kRevive = "/Canvas/Popup/FailScreen/Card/BtnRevive";
    static constexpr const char* kNoThank = "/Canvas/Popup/FailScreen/Card/BtnNoThank";
    static constexpr const char* kClose = "/TestAdvert/Close";
};

// Design events of the events file, by name.
int DesignEvents(const std::vector<std::string>& events, const std::string& name) {
    // The whole entry has to match, so an event whose name merely begins with `name` is not
    // counted.
    return static_cast<int>(std::count(events.begin(), events.end(), "design " + name));
}

// The outcomes the scheduler fixed after the first line containing `from`, in log order: "TopOn, true,
// false", "None, false, false", ... The banner's own request (3 s after start) is done before every
// full-screen request whose outcomes are read this way.
std::vector<std::string> Outcomes(const std::string& log, const std::string& from = "") {
    // Reading the results across these tests, the fields are the provider, whether the advert was
    // shown and whether the reward was earned: a video watched to the end gives "TopOn, true,
    // true", one closed early "TopOn, true, false", and a failed show "None, false, false".
    std::vector<std::string> outcomes;
    const std::string mark = "AdTask:OnFinished(";
    const size_t start = log.find(from);
    // An empty `from` is found at position 0, so the whole log is read. A `from` that is not in
    // the log gives an empty list, which fails a comparison with expected outcomes.
    if (start == std::string::npos) return outcomes;
    for (size_t at = log.find(mark, start); at != std::string::npos; at = log.find(mark, at + 1)) {
        // Takes the text between the mark's bracket and the next closing one:
        // "AdTask:OnFinished(TopOn, true, false)" gives "TopOn, true, false". Should the log end
        // before the bracket closes, substr stops at the end of the text.
        const size_t begin = at + mark.size();
        outcomes.push_back(log.substr(begin, log.find(')', begin) - begin));
    }
    return outcomes;
}

bool IsPng720x1280(const fs::path& path) {
    const std::string bytes = ReadFile(path);
    // A PNG starts with an 8-byte signature holding "PNG" at bytes 1 to 3, then the header chunk's
    // length and type, so the width is at byte 16 and the height at byte 20. Both need 24 bytes in
    // all, and a shorter file is rejected before anything is read.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return false;
    auto be32 = [&bytes](size_t at) {
        uint32_t v = 0;
        // Big-endian: 720 is stored as 00 00 02 D0, and 2 * 256 + 208 gives 720. Without the cast
        // to unsigned char, a byte such as D0 could be sign-extended where char is signed and fill
        // the upper bits with ones.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return be32(16) == 720 && be32(20) == 1280;
}

TEST_F(AdsSessionTest, InterstitialAfterLevelThreeUnderTheTimeRuleAndNotAgainWithinFifteenSeconds) {
    startLevel = 3;
    flags = {"--ad-network", Fixture("quick-adverts.json")};
    // More than 15 s since start-up before the first request.
    std::string script = "wait 16s\n";
    // This run exists to learn which pictures lie where on level 3; Lines needs that to write the
    // drags. The same is done for level 4 below, once the script has got past the advert.
    const json three = Probe(script);
    ASSERT_EQ(three["game"]["level"], 3);
    // The first dump comes right after the advert opens, while its close button is still hidden.
    // The further 1.1 s let the button appear, and only then can the tap on it work.
    script += Lines(three) + "wait 2s\ndump succ.json\ntap @" + kNext +
              "\nwait 3\ndump advert.json\nwait 1.1s\nshot interstitial.png\ndump closable.json\ntap @" +
              kClose + "\nwait 3\ndump four.json\n";
    const json four = Probe(script);
    ASSERT_EQ(four["game"]["level"], 4);
    script += Lines(four) + "wait 2s\ntap @" + kNext + "\nwait 3\ndump quiet.json\n";
    const RunResult run = Play(script);
    ASSERT_EQ(run.status, 0) << run.output;

    const json succ = Dump("succ.json");
    ASSERT_TRUE(Has(succ, kNext));
    // No advert has been shown yet, so the clock has been running since start-up, and the 16 s
    // wait alone takes it past the 15 s interval.
    EXPECT_GT(succ["ads"]["secondsSinceInterstitial"].get<double>(), 15.0);
    // The value stays at -100 as long as no interstitial has been shown; the tests with failing
    // adverts rely on the same value.
    EXPECT_EQ(succ["ads"]["lastInterstitialLevel"], -100);
    EXPECT_EQ(succ["ads"]["interstitialConfig"],
              json({{"ruler", 0}, {"startLevel", 3}, {"timeInterval", 15}, {"levelInterval", 1}}));

    const json advert = Dump("advert.json");
    ASSERT_TRUE(AdvertShown(advert)) << "the next button on level 3 asks for an interstitial";
    EXPECT_EQ(AdvertText(advert, "Title"), "Test interstitial");
    EXPECT_EQ(AdvertText(advert, "Unit"), "b63d00d68df6db") << "the shipped Android interstitial unit";
    EXPECT_EQ(ObjectAt(advert, kClose)["active"], false) << "the close button comes after a while";
    EXPECT_EQ(advert["game"]["state"], "Result") << "the next level waits for the advert";
    const json closable = Dump("closable.json");
    EXPECT_EQ(ObjectAt(closable, kClose)["active"], true);
    EXPECT_TRUE(IsPng720x1280(dir / "shots" / "interstitial.png"));

    EXPECT_FALSE(AdvertShown(four));
    EXPECT_EQ(four["game"]["state"], "Gaming");
    EXPECT_EQ(four["ads"]["lastInterstitialLevel"], 3) << "the success screen reports the shown advert";
    EXPECT_EQ(four["ads"]["tasks"], 0);

    const json quiet = Dump("quiet.json");
    EXPECT_FALSE(AdvertShown(quiet)) << "not again within 15 s";
    // Shows that the time rule is what held the second advert back: level 4 is past the start
    // level of 3, but the interval of 15 s has not run out.
    EXPECT_LT(quiet["ads"]["secondsSinceInterstitial"].get<double>(), 15.0);
    EXPECT_EQ(quiet["game"]["level"], 5) << "the next level follows at once";
    EXPECT_EQ(quiet["game"]["state"], "Gaming");

    const std::string log = LogText();
    // The rule is looked up on both taps of the next button, but just one of them leads to a
    // request.
    EXPECT_EQ(Count(log, "GetInterstitialConfig:0,3,15,1"), 2) << log;
    // The bracket before and the line break after pin the needle to a message that is exactly this
    // text, so longer messages containing the words do not count.
    EXPECT_EQ(Count(log, "] ShowInterstitial\n"), 1);
    EXPECT_EQ(Outcomes(log, "] ShowInterstitial\n"), std::vector<std::string>{"TopOn, true, false"});
    const std::vector<std::string> events = GameEvents();
    EXPECT_EQ(DesignEvents(events, "Ad:inter_click"), 1);
    EXPECT_EQ(DesignEvents(events, "Ad:inter_show"), 1);
}

TEST_F(AdsSessionTest, LevelRuleFromTheAnalyticsSettingsShowsAnInterstitialEverySecondLevel) {
    startLevel = 6;  // levels 6 to 8 are line levels
    flags = {"--ad-network", Fixture("quick-adverts.json"), "--analytics-settings",
             Fixture("level-rule-analytics.json")};
    // The level rule ignores the clock: the first request comes well within 15 s of start-up.
    std::string script = "wait 1s\n";
    const json six = Probe(script);
    ASSERT_EQ(six["game"]["level"], 6);
    // Ruler 1 selects the level rule, where the run above reported 0 for the time rule. The time
    // interval is still reported as 15 but must not matter here.
    EXPECT_EQ(six["ads"]["interstitialConfig"],
              json({{"ruler", 1}, {"startLevel", 3}, {"timeInterval", 15}, {"levelInterval", 2}}));
    const std::string next = "wait 2s\ntap @" + std::string(kNext) + "\nwait 3\n";
    const std::string close = "wait 1.1s\ntap @" + std::string(kClose) + "\nwait 3\n";
    // Level 6 also offers a skin after the advert; the player declines it.
    const std::string declineSkin = "wait 2.1s\ntap @/Canvas/Popup/SkinReward/Panel/BtnNoThank\nwait 3\n";
    // The advert and the skin offer both have to be dismissed before the probe, or level 7 would
    // not be in play when its board is read.
    script += Lines(six) + next + "dump at6.json\n" + close + declineSkin;
    const json seven = Probe(script);
    ASSERT_EQ(seven["game"]["level"], 7);
    // No close step follows, because no advert is due after level 7: 7 - 6 = 1 is less than the
    // interval of 2. After level 8 the difference is 8 - 6 = 2, so the close step is back.
    script += Lines(seven) + next + "dump at7.json\n";
    const json eight = Probe(script);
    ASSERT_EQ(eight["game"]["level"], 8);
    script += Lines(eight) + next + "dump at8.json\n" + close + "dump nine.json\n";
    const RunResult run = Play(script);
    ASSERT_EQ(run.status, 0) << run.output;

    const json at6 = Dump("at6.json");
    EXPECT_TRUE(AdvertShown(at6)) << "the first one from the start level on";
    // With less than 15 s on the clock the time rule would have refused, so the advert can only
    // come from the level rule.
    EXPECT_LT(at6["time"].get<double>(), 15.0);
    EXPECT_FALSE(AdvertShown(Dump("at7.json"))) << "one level after the last one";
    EXPECT_EQ(Dump("at7.json")["game"]["level"], 8);
    EXPECT_TRUE(AdvertShown(Dump("at8.json"))) << "two levels after the last one";
    const json nine = Dump("nine.json");
    EXPECT_EQ(nine["game"]["level"], 9);
    EXPECT_EQ(nine["ads"]["lastInterstitialLevel"], 8);
    // One lookup for each of the three taps on next, including the one after level 7 that shows
    // nothing.
    EXPECT_EQ(Count(LogText(), "GetInterstitialConfig:1,3,15,2"), 3);
}

TEST_F(AdsSessionTest, CountryRulesOfTheRemoteConfigurationPickTheRuleOfTheDevicesCountry) {
    struct Case {
        const char* country;
        bool published;  // the rules text is published remotely
        int startLevel, interval;
    };
    const Case cases[] = {
        {"us", true, 2, 30},
        {"fr", true, 5, 60},
        {"US", true, 2, 30},   // codes are compared in lower case
        {"us", false, 3, 15},  // the built-in text: 3|15 for every country
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.country) + (c.published ? " published" : " built-in"));
        // The flags are assigned anew in each round, so the remote configuration of a published
        // case does not carry over to the built-in one.
        flags = {"--ad-network", Fixture("quick-adverts.json"), "--country", c.country};
        if (c.published) flags.insert(flags.end(), {"--remote-config", Fixture("country-rules-remote.json")});
        const json tree = Probe("wait 1s\n");
        // Guards the lookups below: reading a missing key of a const json object is undefined
        // behaviour in nlohmann's library, not a null result.
        ASSERT_TRUE(tree.contains("ads"));
        EXPECT_EQ(tree["ads"]["remoteConfigReady"], true);
        EXPECT_EQ(tree["ads"]["country"], json(std::string(c.country) == "US" ? "us" : c.country));
        EXPECT_EQ(tree["ads"]["countryRule"], json({{"startLevel", c.startLevel}, {"interval", c.interval}}));
        const std::string log = LogText();
        // The log keeps the code as it was passed, "US" in the third case, while the scene above
        // reports it in lower case.
        EXPECT_NE(log.find("locale: country set to " + std::string(c.country)), std::string::npos) << log;
    }
}

// Level 2 failed with every line wrong; the fail screen open and its revive video ready. Play starts after
// the banner's request.
std::string FailLevelTwo(AdsSessionTest& test, json& failed) {
    // The caller must already have set startLevel to 2 and its flags, as both probes here start
    // from them. The returned script ends on the fail screen, ready for the caller to append what
    // the player does there, and `failed` holds the scene at that point.
    std::string script = "wait 4s\n";
    const json two = test.Probe(script);
    script += AdsSessionTest::Lines(two, 1) + "wait 1s\ndump failed.json\n";
    failed = test.Probe(script);
    return script;
}

TEST_F(AdsSessionTest, ReviveEarnedByWatchingTheWholeVideoResumesPlayOnTheSameBoard) {
    startLevel = 2;
    flags = {"--ad-network", Fixture("quick-adverts.json")};
    json failed;
    std::string script = FailLevelTwo(*this, failed);
    ASSERT_TRUE(Has(failed, kRevive));
    EXPECT_EQ(failed["game"]["state"], "Result");
    EXPECT_EQ(ObjectAt(failed, kRevive)["button"]["interactable"], true) << "the revive video is ready";
    EXPECT_EQ(failed["ads"]["rewardedVideoReady"]["Revive"], true);
    // The countdown starts at 2 s, and the waits of 1 s and 1.1 s add up to 2.1 s, so the close
    // button is tapped just after the reward is earned. A shorter wait would turn this into the
    // early close tested further down.
    script += "tap @" + std::string(kRevive) +
              "\nwait 3\ndump video.json\nwait 1s\nshot rewarded.png\nwait 1.1s\ndump earned.json\n"
              "tap @" +
              kClose + "\nwait 3\ndump revived.json\n";
    // The revived board still carries the wrong lines, and the script needs its scene to work out
    // the drags that correct them.
    const json revived = Probe(script);
    ASSERT_EQ(revived["game"]["state"], "Gaming");
    // Play goes on: a linked cell gives up its line and connects again.
    script += Lines(revived) + "wait 1s\ndump solved.json\n";
    const RunResult run = Play(script);
    ASSERT_EQ(run.status, 0) << run.output;

    const json video = Dump("video.json");
    ASSERT_TRUE(AdvertShown(video));
    EXPECT_EQ(AdvertText(video, "Title"), "Test rewarded video");
    EXPECT_EQ(AdvertText(video, "Unit"), "bd40cca85f0f54") << "the shipped Android revive unit";
    EXPECT_EQ(AdvertText(video, "Countdown"), "Reward in 2 s");
    EXPECT_TRUE(IsPng720x1280(dir / "shots" / "rewarded.png"));
    EXPECT_EQ(AdvertText(Dump("earned.json"), "Countdown"), "Reward earned");

    EXPECT_FALSE(AdvertShown(revived));
    EXPECT_FALSE(Has(revived, "/Canvas/Popup/FailScreen"));
    EXPECT_EQ(ObjectAt(revived, "/Canvas/GameScreen")["active"], true);
    EXPECT_EQ(revived["game"]["level"], 2);
    EXPECT_EQ(revived["game"]["entry"], failed["game"]["entry"]);
    EXPECT_EQ(Board(revived), Board(failed)) << "same pictures, same lines: nothing was reloaded";

    const json solved = Dump("solved.json");
    EXPECT_EQ(solved["game"]["state"], "Result");
    EXPECT_TRUE(Has(solved, "/Canvas/Popup/SuccScreen")) << "the corrected board succeeds";
    EXPECT_EQ(Outcomes(LogText(), "] ShowRewardedVideo\n"), std::vector<std::string>{"TopOn, true, true"});
    const std::vector<std::string> events = GameEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "fail revival_get:rewardVideo:people"), events.end())
        << "the revive is reported";
}

TEST_F(AdsSessionTest, AReviveThenAWinPastTheTableLetsTheNextLevelDrawAnEntryOfItsOwn) {
    startLevel = 42;
    flags = {"--ad-network", Fixture("quick-adverts.json")};
    std::string script = "wait 4s\n";
    const json first = Probe(script);
    // The drags from Lines suit a line level. Past the table the level is drawn with the seed, so
    // a change to the drawing may call for another start level here.
    ASSERT_EQ(first["game"]["kind"], "Line") << "this seed's level 42 is a line level";
    // The 2.2 s outlast the 2 s countdown, so closing the video revives the player and does not
    // restart the level.
    script += Lines(first, 1) + "wait 1s\ntap @" + std::string(kRevive) + "\nwait 2.2s\ntap @" + kClose +
              "\nwait 3\ndump revived.json\n";
    const json revived = Probe(script);
    ASSERT_EQ(revived["game"]["state"], "Gaming");
    script += Lines(revived) + "wait 2\nshot revived-and-solved.png\nwait 1s\ntap @" + kNext + "\nwait 1s\n";
    const json next = Probe(script);
    EXPECT_EQ(next["game"]["level"], 43);
    EXPECT_NE(next["game"]["entry"], first["game"]["entry"]) << "level 43 replays level 42's entry";
}

// Under a full-screen advert nothing of the game takes a touch or a key; a drag on the advert is no click.
// The back key does what the advert's close button does once that is shown (a video's is there at once).
TEST_F(AdsSessionTest, TouchesAndKeysUnderEitherFullScreenAdvertReachNothingOfTheGame) {
    struct Case {
        const char* kind;
        int level;
        std::string ask;  // the script that brings the advert up during play
        bool backCloses;
    };
    // The interstitial case waits 16 s so that the time rule allows it, while the video needs no
    // such wait. Back closes just the video, because the interstitial's close button is still
    // hidden when the key comes.
    const Case cases[] = {
        {"Test interstitial", 4, "wait 16s\ntap @/Canvas/GameScreen/BtnReset\nwait 3\n", false},
        {"Test rewarded video", 3, "wait 4s\ntap @/Canvas/GameScreen/BtnSkip\nwait 3\n", true},
    };
    flags = {"--ad-network", Fixture("quick-adverts.json")};
    for (const Case& c : cases) {
        startLevel = c.level;
        const std::string script = c.ask + Drag(0, 0, 0) + Drag(0, 1, 1) + "dump under.json\n";
        const json under = Probe(script);
        ASSERT_TRUE(AdvertShown(under)) << c.kind;
        EXPECT_EQ(AdvertText(under, "Title"), c.kind);
        const json board = Board(under);
        // A line that starts and ends at the same point was not drawn, so neither drag got through
        // to the board.
        for (const json& line : board["lines"]) EXPECT_EQ(line["from"], line["to"]) << c.kind;
        // This must be read before the next Probe, which starts over and replaces the log. The
        // click counted below therefore belongs to the second run alone.
        EXPECT_EQ(LogText().find(" clicked"), std::string::npos) << c.kind << ": a drag is no click";

        const json back = Probe(script + "tap 360 400\nkey Escape\nwait 3\n");
        EXPECT_EQ(Count(LogText(), " clicked"), 1) << c.kind << ": a tap on the advert is one";
        EXPECT_EQ(AdvertShown(back), !c.backCloses) << c.kind;
        EXPECT_EQ(back["game"]["state"], "Gaming") << c.kind << ": back did not reach the game screen";
        EXPECT_EQ(back["game"]["level"], c.level) << c.kind << ": nothing skipped";
    }
}

TEST_F(AdsSessionTest, RewardedVideoClosedEarlyRestartsTheLevel) {
    startLevel = 2;
    flags = {"--ad-network", Fixture("quick-adverts.json")};
    json failed;
    std::string script = FailLevelTwo(*this, failed);
    // Closing after 0.5 s falls well inside the 2 s countdown, so the reward is not earned.
    script += "tap @" + std::string(kRevive) + "\nwait 0.5s\ndump video.json\ntap @" + kClose +
              "\nwait 3\ndump restarted.json\n";
    const RunResult run = Play(script);
    ASSERT_EQ(run.status, 0) << run.output;

    const json video = Dump("video.json");
    ASSERT_TRUE(AdvertShown(video));
    EXPECT_EQ(ObjectAt(video, kClose)["active"], true) << "a video can be closed at any time";
    const json restarted = Dump("restarted.json");
    EXPECT_FALSE(AdvertShown(restarted));
    EXPECT_FALSE(Has(restarted, "/Canvas/Popup/FailScreen"));
    EXPECT_EQ(restarted["game"]["state"], "Gaming");
    EXPECT_EQ(restarted["game"]["level"], 2);
    const json board = Board(restarted);
    // This is the difference from a revive: there both the pictures and the drawn lines stay, here
    // the pictures stay and the lines are cleared.
    EXPECT_EQ(board["left"], Board(failed)["left"]) << "a restart keeps the layout";
    for (const json& line : board["lines"]) EXPECT_EQ(line["from"], line["to"]) << "but draws it afresh";
    const std::string log = LogText();
    EXPECT_EQ(Outcomes(log, "] ShowRewardedVideo\n"), std::vector<std::string>{"TopOn, true, false"}) << log;
    EXPECT_EQ(ReadFile(EventsPath()).find("revival_get"), std::string::npos) << "no revive is reported";
}

TEST_F(AdsSessionTest, ProviderThatFailsToStartAnswersEveryRequestWithNothingShown) {
    startLevel = 4;  // no thanks past level 3 asks for an interstitial
    flags = {"--ad-network", Fixture("start-fails.json")};
    std::string script = "wait 16s\n";
    const json four = Probe(script);
    // Both ways off the fail screen are tried: the revive button, which must do nothing while no
    // video is ready, and then no thanks, which asks for an interstitial and must still lead back
    // to play.
    script += Lines(four, 1) + "wait 1s\ndump failed.json\ntap @" + kRevive + "\nwait 3\ndump tapped.json\n" +
              "wait 0.6s\ntap @" + kNoThank + "\nwait 6\ndump restarted.json\n";
    const RunResult run = Play(script);
    ASSERT_EQ(run.status, 0) << run.output;

    const json failed = Dump("failed.json");
    ASSERT_TRUE(Has(failed, kRevive));
    EXPECT_EQ(failed["ads"]["providers"], json::parse(R"([{"advertiser": "TopOn", "inited": false}])"));
    EXPECT_EQ(failed["ads"]["rewardedVideoReady"]["Revive"], false);
    EXPECT_EQ(ObjectAt(failed, kRevive)["button"]["interactable"], false)
        << "the revive button stays disabled";
    EXPECT_EQ(ObjectAt(failed, std::string(kRevive) + "/Loading")["active"], true);
    const json tapped = Dump("tapped.json");
    EXPECT_FALSE(AdvertShown(tapped));
    EXPECT_TRUE(Has(tapped, "/Canvas/Popup/FailScreen")) << "a disabled button does nothing";

    const json restarted = Dump("restarted.json");
    EXPECT_FALSE(AdvertShown(restarted));
    EXPECT_EQ(restarted["game"]["state"], "Gaming");
    EXPECT_EQ(restarted["game"]["level"], 4);
    EXPECT_EQ(restarted["ads"]["tasks"], 0);
    EXPECT_EQ(restarted["ads"]["lastInterstitialLevel"], -100);

    const std::string log = LogText();
    EXPECT_NE(log.find("initFail"), std::string::npos) << log;
    EXPECT_EQ(Count(log, "] ShowInterstitial\n"), 1) << log;
    // The disabled button did not even ask the scheduler, whereas no thanks did ask once and got
    // an empty outcome.
    EXPECT_EQ(Count(log, "ShowRewardedVideo"), 0);
    EXPECT_NE(log.find("AdTask:NextCo:2:null"), std::string::npos);
    // The whole log is read here, not just the part after a request, since the banner's outcome
    // must be empty as well. The check that the list is not empty keeps the loop from passing
    // without testing anything.
    const std::vector<std::string> outcomes = Outcomes(log);
    ASSERT_FALSE(outcomes.empty());
    for (const std::string& outcome : outcomes) EXPECT_EQ(outcome, "None, false, false");
    EXPECT_EQ(DesignEvents(GameEvents(), "Ad:inter_show"), 0);
}

TEST_F(AdsSessionTest, InterstitialThatFailsToShowMovesTheTaskOnAndPlayGoesOn) {
    startLevel = 3;
    flags = {"--ad-network", Fixture("show-fails.json")};
    std::string script = "wait 16s\n";
    const json three = Probe(script);
    script += Lines(three) + "wait 2s\ntap @" + kNext + "\nwait 6\ndump four.json\n";
    const json four = Probe(script);
    ASSERT_EQ(four["game"]["level"], 4);
    // The failed show neither recorded a level nor restarted the clock, so an advert is due at
    // once after level 4, without another 15 s of waiting. This time the show succeeds.
    script += Lines(four) + "wait 2s\ntap @" + kNext + "\nwait 3\ndump advert.json\nwait 1.1s\ntap @" +
              kClose + "\nwait 3\ndump five.json\n";
    const RunResult run = Play(script);
    ASSERT_EQ(run.status, 0) << run.output;

    EXPECT_FALSE(AdvertShown(four)) << "the failed show leaves nothing on screen";
    EXPECT_EQ(four["game"]["state"], "Gaming") << "the next level follows the empty outcome";
    EXPECT_EQ(four["ads"]["lastInterstitialLevel"], -100) << "an advert not shown does not count";
    EXPECT_EQ(four["ads"]["tasks"], 0);
    EXPECT_TRUE(AdvertShown(Dump("advert.json"))) << "still due: the next request shows one";
    EXPECT_EQ(Dump("five.json")["ads"]["lastInterstitialLevel"], 4);

    const std::string log = LogText();
    // Each search starts where the previous one matched, so the three messages must come in this
    // order. A message that is not found gives npos, and a search from npos finds nothing either.
    const size_t tried = log.find("AdTask:NextCo:2:TopOnInterstitial(b63d00d68df6db)");
    const size_t failure = log.find("not shown", tried);
    const size_t passed = log.find("AdTask:NextCo:2:null", failure);
    EXPECT_NE(tried, std::string::npos) << log;
    EXPECT_NE(failure, std::string::npos);
    EXPECT_NE(passed, std::string::npos) << "the unit handed the task on";
    EXPECT_EQ(Outcomes(log, "] ShowInterstitial\n"),
              (std::vector<std::string>{"None, false, false", "TopOn, true, false"}));
    const std::vector<std::string> events = GameEvents();
    // A click is counted for each request and a show just for an advert that reached the screen,
    // hence 2 and 1.
    EXPECT_EQ(DesignEvents(events, "Ad:inter_click"), 2);
    EXPECT_EQ(DesignEvents(events, "Ad:inter_show"), 1);
}

TEST_F(AdsSessionTest, ReviveVideoThatFailsToShowRestartsTheLevel) {
    startLevel = 2;
    flags = {"--ad-network", Fixture("show-fails.json")};
    json failed;
    std::string script = FailLevelTwo(*this, failed);
    script += "tap @" + std::string(kRevive) + "\nwait 6\ndump restarted.json\n";
    const RunResult run = Play(script);
    ASSERT_EQ(run.status, 0) << run.output;
    const json restarted = Dump("restarted.json");
    EXPECT_FALSE(AdvertShown(restarted));
    EXPECT_EQ(restarted["game"]["state"], "Gaming");
    EXPECT_FALSE(Has(restarted, "/Canvas/Popup/FailScreen"));
    const json board = Board(restarted);  // kept: a range-for over a temporary's member would dangle
    for (const json& line : board["lines"]) EXPECT_EQ(line["from"], line["to"]);
    EXPECT_EQ(Outcomes(LogText(), "] ShowRewardedVideo\n"), std::vector<std::string>{"None, false, false"});
}

// Where `needle` first shows in the log after `from`, or npos.
size_t LogAt(const std::string& log, const std::string& needle, size_t from = 0) {
    // A step that is not found passes npos on through a chain of calls, so checking the last
    // position proves that every step is there and in order.
    return from == std::string::npos ? std::string::npos : log.find(needle, from);
}

TEST_F(AdsSessionTest, HouseInterstitialOffersOurCardsAndATapOpensThemOnceTheFlowHasTheClose) {
    startLevel = 3;
    flags = {"--ad-network", Fixture("house-adverts.json")};
    std::string script = "wait 16s\n";
    const json three = Probe(script);
    ASSERT_EQ(three["game"]["level"], 3);
    script += Lines(three) + "wait 2s\ntap @" + kNext +
              "\nwait 3\ndump advert.json\nshot house-interstitial.png\ntap @/HouseAdvert/Advert\nwait 1s\n"
              "dump opened.json\n";
    const RunResult run = Play(script);
    ASSERT_EQ(run.status, 0) << run.output;

    const json advert = Dump("advert.json");
    ASSERT_TRUE(Has(advert, "/HouseAdvert")) << "the file asks for our own adverts";
    EXPECT_FALSE(AdvertShown(advert));
    EXPECT_EQ(ObjectAt(advert, "/HouseAdvert/Card/Title")["text"], "Pairlink Cards");
    EXPECT_TRUE(Has(advert, "/HouseAdvert/Card/Picture"));
    EXPECT_TRUE(Has(advert, "/HouseBanner/Strip")) << "the banner is ours too";
    EXPECT_FALSE(Has(advert, "/TestBanner/Strip"));
    EXPECT_TRUE(IsPng720x1280(dir / "shots" / "house-interstitial.png"));

    const json opened = Dump("opened.json");
    EXPECT_FALSE(Has(opened, "/HouseAdvert"));
    EXPECT_TRUE(Has(opened, "/PokerCanvas")) << "the tap opens the cards";
    // The click, then the close reaching the flow that waited on it, and only then the cards.
    const std::string log = LogText();
    const size_t clicked = LogAt(log, " clicked");
    const size_t closed = LogAt(log, " closed", clicked);
    // Searching from the close on skips outcomes logged earlier, such as the banner's.
    const size_t finished = LogAt(log, "AdTask:OnFinished(", closed);
    const size_t cards = LogAt(log, "advert: Poker opens in place of the level", finished);
    EXPECT_NE(cards, std::string::npos) << log;
}

TEST_F(AdsSessionTest, HouseRewardedShowcaseMovesUnderItsCountdownAndATapLeavesItWithoutTheReward) {
    startLevel = 2;
    flags = {"--ad-network", Fixture("house-adverts.json")};
    json failed;
    std::string script = FailLevelTwo(*this, failed);
    ASSERT_TRUE(Has(failed, kRevive));
    // The two dumps are 0.4 s apart, enough for the picture to have moved but still within the
    // countdown, so the tap that follows leaves before the reward is earned.
    script += "tap @" + std::string(kRevive) +
              "\nwait 3\ndump video.json\nwait 0.4s\nshot house-rewarded.png\ndump later.json\n"
              "tap @/HouseAdvert/Advert\nwait 1s\ndump left.json\n";
    const RunResult run = Play(script);
    ASSERT_EQ(run.status, 0) << run.output;

    const json video = Dump("video.json");
    ASSERT_TRUE(Has(video, "/HouseAdvert"));
    EXPECT_EQ(ObjectAt(video, "/HouseAdvert/Countdown")["text"], "Reward in 2 s");
    EXPECT_TRUE(Has(video, "/HouseAdvert/Close")) << "a video may be closed at once";
    const json later = Dump("later.json");
    EXPECT_NE(ObjectAt(video, "/HouseAdvert/Card/Picture")["rect"],
              ObjectAt(later, "/HouseAdvert/Card/Picture")["rect"])
        << "the showcase moves";

    const json left = Dump("left.json");
    EXPECT_FALSE(Has(left, "/HouseAdvert"));
    EXPECT_TRUE(Has(left, "/PokerCanvas"));
    const std::string log = LogText();
    EXPECT_NE(log.find("closed early, without reward"), std::string::npos) << log;
    // The outcome names TopOn even though the advert on screen is a house one, and a tap that
    // leaves the showcase counts as shown without reward, just like an early close.
    EXPECT_EQ(Outcomes(log, "] ShowRewardedVideo\n"), std::vector<std::string>{"TopOn, true, false"})
        << "the revive flow is told of the close";
    // The outcome is looked for from the close on. If it were missing, its position would be npos,
    // the largest value, and the comparison would fail.
    EXPECT_LT(log.find("AdTask:OnFinished(", log.find("closed early")),
              log.find("advert: Poker opens in place of the level"));
}

}  // namespace
}  // namespace acceptance
