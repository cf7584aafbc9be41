// The game killed on the success screen and while the coin reward's coins fly in, with the real store:
// the coins of the pass are kept, and the starts that follow pay them exactly once.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "SessionFixture.h"

namespace acceptance {
namespace {

// Level 1's fixed layout: left pictures 0, 1, 2 from the top, right pictures 2, 0, 1.
const std::string kSolveLevelOne = "wait 1.2s\n" + SessionTest::Drag(0, 0, 1) + SessionTest::Drag(0, 1, 2) +
                                   SessionTest::Drag(0, 2, 0) + "wait 1.8s\n";

class PassKillTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        NoAdverts();
    }

    // Plays the script on the test's profile and kills the game with SIGKILL as soon as the dump `mark`
    // it writes is there (the script then waits for ever).
    void PlayAndKillAt(const std::string& script, const std::string& mark) {
        std::ofstream(dir / "kill.script") << script << "dump " << mark << "\nwait 100000s\n";
        const std::string prefs = PrefsPath();
        const std::string events = EventsPath();
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (::chdir(dir.c_str()) != 0) ::_exit(127);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            ::execl(binary.c_str(), "pairlink", "--headless", "--seed", "1", "--prefs", prefs.c_str(),
                    "--events", events.c_str(), "--ad-network", adNetwork.c_str(), "--script", "kill.script",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(dir / mark) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(fs::exists(dir / mark)) << "the game never reached the moment of the kill";
        EXPECT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed: " << status;
    }

    // The store as the kill (or the last run) left it.
    int Stored(const char* key) const {
        auto store = engine::SqlitePrefs::Open(PrefsPath());
        return store != nullptr ? store->GetInt(key, -1) : -2;
    }

    // Starts the game, lets it reach play and ends it; the coins it stored.
    int CoinsAfterAStart() {
        const RunResult run = RunScript("wait 1.5s\n");
        EXPECT_EQ(run.status, 0) << run.output;
        return Stored("Coins");
    }
};

TEST_F(PassKillTest, KilledOnTheSuccessScreenThePassKeepsItsLevelGradeAndCoins) {
    PlayAndKillAt(kSolveLevelOne, "success.json");
    const json success = Dump("success.json");
    ASSERT_TRUE(Has(success, "/Canvas/Popup/SuccScreen/Card/BtnNext"));
    // The card says what the level pays beside the balance.
    EXPECT_EQ(ObjectAt(success, "/Canvas/Popup/SuccScreen/Card/CoinSum")["text"], "0");
    EXPECT_EQ(ObjectAt(success, "/Canvas/Popup/SuccScreen/Card/PassRewardBadge/PassReward")["text"], "+10");
    EXPECT_EQ(Stored("LevelNum"), 2);
    EXPECT_EQ(Stored("idx"), 0);
    EXPECT_EQ(Stored("PendingReward"), 10);
    EXPECT_EQ(Stored("Coins"), 0) << "the pass owes its coins until NEXT";
    auto store = engine::SqlitePrefs::Open(PrefsPath());
    ASSERT_NE(store, nullptr);
    EXPECT_FLOAT_EQ(store->GetFloat("NowGrade", -1.f), 10.f);
    store.reset();

    EXPECT_EQ(CoinsAfterAStart(), 10);
    EXPECT_EQ(Stored("PendingReward"), 0);
    EXPECT_EQ(CoinsAfterAStart(), 10) << "paid once";
    EXPECT_EQ(Stored("LevelNum"), 2);
}

TEST_F(PassKillTest, KilledWhileTheBonusCoinsFlyInEveryCoinIsKeptOnce) {
    PlayAndKillAt(kSolveLevelOne +
                      "tap @/Canvas/Popup/SuccScreen/Card/BtnCoinReward\nwait 1s\n"
                      "tap @/CoinRewardCanvas/Panel/BtnNoThank\nwait 1.45s\n",
                  "flight.json");
    // Some coins have landed on the popup's counter, not all: the kill comes mid-flight.
    const json counter = ObjectAt(Dump("flight.json"), "/CoinRewardCanvas/CoinUI/Num");
    ASSERT_FALSE(counter.is_null());
    const int shown = std::stoi(counter["text"].get<std::string>());
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 40);
    // Ten pictures and the popup's base of 30, in place of the pass's 10.
    EXPECT_EQ(Stored("Coins"), 40);
    EXPECT_EQ(Stored("PendingReward"), 0);
    EXPECT_EQ(Stored("LevelNum"), 2);

    EXPECT_EQ(CoinsAfterAStart(), 40);
    EXPECT_EQ(CoinsAfterAStart(), 40);
}

}  // namespace
}  // namespace acceptance
