// The yard through the automation driver: reached from the hall, driven with the floating joystick, cones
// scattered by a tap and counted as knocked over, locked cars looked at but not driven, back to the hall
// as it was. Nothing in the yard changes coins or levels.
#include <string>

#include "SessionFixture.h"

namespace acceptance {
namespace {

constexpr const char* kOpenYard =
    "wait 1s\n"
    "tap @/Canvas/GameScreen/BtnBack\n"
    "tap @/Canvas/MainScreen/BtnYard\n"
    "wait 0.5s\n";

double X(const json& tree, const std::string& path) {
    const json object = SessionTest::ObjectAt(tree, path);
    // A world object has no size: its rectangle sits at its position.
    return object.is_null() ? -1.0 : object["rect"]["x"].get<double>();
}

// The number the cone counter shows ("Cones knocked over: n").
int KnockedOver(const json& tree) {
    const std::string text =
        SessionTest::ObjectAt(tree, "/YardCanvas/ConeCounter")["text"].get<std::string>();
    EXPECT_EQ(text.rfind("Cones knocked over: ", 0), 0u) << text;
    return std::stoi(text.substr(text.rfind(' ') + 1));
}

class YardSessionTest : public SessionTest {};

TEST_F(YardSessionTest, TheJoystickDrivesTheCarAndReleasingStopsTheInput) {
    const RunResult run = RunScript(std::string(kOpenYard) +
                                    "dump start.json\n"
                                    "down 200 500\nmove 260 500\nmove 330 500\nwait 3s\n"
                                    "dump driving.json\nshot driving.png\n"
                                    "up 330 500\nwait 2\ndump released.json\n"
                                    "key Escape\nwait 2\ndump hall.json\nprefs prefs.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json start = Dump("start.json");
    const json driving = Dump("driving.json");
    ASSERT_TRUE(Has(start, "/YardWorld/Car")) << "the yard opened from the hall";
    EXPECT_GT(X(driving, "/YardWorld/Car"), X(start, "/YardWorld/Car") + 2.0) << "metres driven to the right";
    EXPECT_EQ(ObjectAt(driving, "/YardCanvas/TouchArea/Joystick")["group"]["alpha"], 1.0);

    const json released = Dump("released.json");
    EXPECT_EQ(ObjectAt(released, "/YardCanvas/TouchArea/Joystick")["group"]["alpha"], 0.0)
        << "hidden when released";

    const json hall = Dump("hall.json");
    EXPECT_FALSE(Has(hall, "/YardWorld/Car")) << "Esc closed the yard as its back button does";
    EXPECT_EQ(hall["game"]["state"], "Hall");
    EXPECT_TRUE(ObjectAt(hall, "/Canvas/MainScreen")["active"].get<bool>());
    const json entries = Dump("prefs.json")["entries"];
    for (const auto& e : entries) {
        if (e["key"] == "Coins") {
            EXPECT_EQ(e["value"], 0);
        }
        if (e["key"] == "LevelNum") {
            EXPECT_EQ(e["value"], 1);
        }
    }
}

TEST_F(YardSessionTest, ATapScattersTheConesAndTheCounterCountsThemKnockedOver) {
    // The first cones stand just off the left edge, behind the car: a blast at that edge reaches them.
    const RunResult run =
        RunScript(std::string(kOpenYard) + "dump before.json\n" + "tap 10 416\nwait 1.5s\ndump after.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json before = Dump("before.json");
    const json after = Dump("after.json");
    EXPECT_EQ(KnockedOver(before), 0) << "nothing has happened yet";
    const double moved = X(after, "/YardWorld/Cone2") - X(before, "/YardWorld/Cone2");
    EXPECT_LT(moved, -0.3) << "the blast pushed the nearest cone away";
    EXPECT_GT(KnockedOver(after), 0);
}

TEST_F(YardSessionTest, ALockedCarCanBeLookedAtButNotDriven) {
    const RunResult run = RunScript(std::string(kOpenYard) +
                                    "tap @/YardCanvas/TopBar/BtnNextCar\nwait 2\ndump locked.json\n"
                                    "down 200 500\nmove 330 500\nwait 2s\nup 330 500\ndump after.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json locked = Dump("locked.json");
    EXPECT_EQ(ObjectAt(locked, "/YardCanvas/TopBar/CarLabel")["text"], "Locked: buy it in the shop");
    EXPECT_TRUE(ObjectAt(locked, "/YardCanvas/TopBar/LockBadge")["active"].get<bool>());
    EXPECT_NEAR(X(Dump("after.json"), "/YardWorld/Car"), X(locked, "/YardWorld/Car"), 0.05);
}

TEST_F(YardSessionTest, StartedOnItsOwnItShowsTheEquippedWheelAndBackStartsTheGame) {
    std::ofstream(dir / "session.script") << "wait 1s\ndump yard.json\nkey Escape\nwait 2s\ndump game.json\n";
    const RunResult run =
        Run({"--scene", "Garage", "--headless", "--script", "session.script", "--prefs", PrefsPath()});
    ASSERT_EQ(run.status, 0) << run.output;
    const json yard = Dump("yard.json");
    ASSERT_TRUE(Has(yard, "/YardWorld/Car"));
    EXPECT_FALSE(Has(yard, "/GamePlay")) << "the yard needs no game beneath it";
    EXPECT_EQ(ObjectAt(yard, "/YardCanvas/SteeringWheelPlate/SteeringWheel")["picture"], "wheel_helm")
        << "the equipped control's wheel, read once the catalogues are awake";
    const json game = Dump("game.json");
    EXPECT_FALSE(Has(game, "/YardWorld"));
    EXPECT_TRUE(Has(game, "/GamePlay"));
}

TEST_F(YardSessionTest, AScriptOpensTheYardFromTheHallButNotOverALevel) {
    const RunResult level = RunScript("wait 1s\nscene Garage\n");
    EXPECT_EQ(level.status, 2);
    EXPECT_NE(level.output.find("session.script:2: scene Garage cannot open now"), std::string::npos)
        << level.output;
    const RunResult hall =
        RunScript("wait 1s\ntap @/Canvas/GameScreen/BtnBack\nscene Garage\nwait 1s\ndump yard.json\n");
    ASSERT_EQ(hall.status, 0) << hall.output;
    EXPECT_TRUE(Has(Dump("yard.json"), "/YardWorld/Car"));
}

}  // namespace
}  // namespace acceptance
