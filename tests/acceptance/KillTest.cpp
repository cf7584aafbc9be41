// The game killed with SIGKILL at random moments while it plays: the preferences store always opens
// sound, the level never goes back and the coins only go down by a purchase the shop kept.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "SessionFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace acceptance {
namespace {

class KillTest : public SessionTest {
protected:
    // Starts the game playing random input on the test's profile: `steps` random steps, then the dump
    // "mark.json", then random play that outlasts the test. Returns its process id.
    pid_t Start(int seed, int steps) {
        fs::remove(dir / "mark.json");
        std::ofstream(dir / "soak.script") << "monkey " << steps << " " << seed
                                           << "\ndump mark.json\nmonkey 1000000 " << seed + 1000 << "\n";
        const std::string seedText = std::to_string(seed);
        const std::string prefs = PrefsPath();
        const std::string events = EventsPath();
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(dir.c_str()) != 0) ::_exit(127);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            ::execl(binary.c_str(), "pairlink", "--headless", "--seed", seedText.c_str(), "--prefs",
                    prefs.c_str(), "--events", events.c_str(), "--script", "soak.script",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }
};

TEST_F(KillTest, KilledAtRandomMomentsTheStoreStaysSoundAndProgressNeverGoesBack) {
    engine::RandomGenerator moments;
    moments.Seed(20261224);  // the same moments every run
    int level = 1;
    int coins = 0;
    std::string owned;  // the shop's saved records: a purchase that lowered the coins shows here
    int progressed = 0;
    for (int round = 1; round <= 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The kill comes during the random play after the mark, whatever the machine's speed: what the
        // first steps saved is in the store by then.
        const pid_t pid = Start(round, moments.Range(20, 300));
        ASSERT_GT(pid, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!fs::exists(dir / "mark.json") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::this_thread::sleep_for(std::chrono::milliseconds(moments.Range(0, 200)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(fs::exists(dir / "mark.json")) << "the game never played its first steps";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the game ended before it was killed: " << status;

        engine::ScopedLogCapture log;
        auto store = engine::SqlitePrefs::Open(PrefsPath());
        ASSERT_NE(store, nullptr) << log.Text();
        EXPECT_FALSE(log.Contains("moved it aside")) << log.Text();
        EXPECT_FALSE(log.Contains("set aside")) << log.Text();
        const int nowLevel = store->GetInt("LevelNum", 1);
        const int nowCoins = store->GetInt("Coins", 0);
        const std::string nowOwned = store->GetString("ShopCars") + "|" + store->GetString("ShopControls");
        EXPECT_GE(nowLevel, level);
        if (nowCoins < coins) {
            EXPECT_NE(nowOwned, owned) << "coins went from " << coins << " to " << nowCoins;
        }
        owned = nowOwned;
        progressed += nowLevel > level || nowCoins > coins ? 1 : 0;
        level = nowLevel;
        coins = nowCoins;
    }
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    // The random play gets somewhere, or the test proves nothing: every round plays its first steps
    // in full, however slow the machine, and those pass levels.
    EXPECT_GT(progressed, 0) << "level " << level << ", coins " << coins;
}

}  // namespace
}  // namespace acceptance
