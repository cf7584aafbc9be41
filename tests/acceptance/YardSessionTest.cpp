// The yard through the automation driver: reached from the hall, driven with the floating joystick, cones
// scattered by a tap and counted as knocked over, locked cars looked at but not driven, back to the hall
// as it was. Nothing in the yard changes coins or levels.
#include <cmath>
#include <set>
#include <string>

#include "SessionFixture.h"
#include "backends/sdl/OffscreenCanvas.h"

namespace acceptance {
namespace {

// Goes from the level through the hall to the yard. It ends with a newline, so each test can
// append its own steps directly.
constexpr const char* kOpenYard =
    "wait 1s\n"
    "tap @/Canvas/GameScreen/BtnBack\n"
    "tap @/Canvas/MainScreen/BtnYard\n"
    "wait 0.5s\n";

// Reads the left edge of the rectangle, so it suits comparing one object between two dumps, where
// an unchanged width cancels out. An absent object gives -1.0, which could also be a coordinate,
// so presence needs its own check with Has.
double X(const json& tree, const std::string& path) {
    const json object = SessionTest::ObjectAt(tree, path);
    // A world object has no size: its rectangle sits at its position.
    return object.is_null() ? -1.0 : object["rect"]["x"].get<double>();
}

// The number the cone counter shows ("Cones knocked over: n").
int KnockedOver(const json& tree) {
    const std::string text =
        SessionTest::ObjectAt(tree, "/YardCanvas/ConeCounter")["text"].get<std::string>();
    // Searching backwards from index 0 can match only at the start, which makes this a prefix
    // test. It is an EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_EQ(text.rfind("Cones knocked over: ", 0), 0u) << text;
    // The number is what follows the last space: "Cones knocked over: 3" gives 3. std::stoi throws
    // if no digits stand there.
    return std::stoi(text.substr(text.rfind(' ') + 1));
}

// A world object's position: its dumped rectangle is centred on it.
std::pair<double, double> Position(const json& tree, const std::string& path) {
    // The dump gives a corner and a size, so half the size is added: x 10 with w 4 gives 12.
    const json rect = SessionTest::ObjectAt(tree, path)["rect"];
    return {rect["x"].get<double>() + rect["w"].get<double>() / 2,
            rect["y"].get<double>() + rect["h"].get<double>() / 2};
}

// The turn about the vertical axis, in degrees either way (0 when none is dumped).
double Yaw(const json& tree, const std::string& path) {
    // Angles above 180 become negative, so 359.5 reads as -0.5. Without that, a slight sway to one
    // side would look like almost a full turn, and std::abs in the landing test would accept it as
    // a wide one.
    const json object = SessionTest::ObjectAt(tree, path);
    if (!object.contains("rotation")) return 0.0;
    const double y = object["rotation"][1].get<double>();
    return y > 180.0 ? y - 360.0 : y;
}

// Takes the first three channels and ignores any further one. The values stay in the 0..1 range
// that Mix takes as input.
std::array<double, 3> Rgb(const json& color) {
    return {color[0].get<double>(), color[1].get<double>(), color[2].get<double>()};
}

// `from` moved `t` of the way to `to`, per channel, as 0..255.
std::array<int, 3> Mix(std::array<double, 3> from, std::array<double, 3> to, double t) {
    // A channel at 0.2 moved 0.4 of the way to 1.0 becomes 0.52, which is 132.6 of 255 and rounds
    // to 133.
    std::array<int, 3> out{};
    for (size_t i = 0; i < 3; ++i)
        out[i] = static_cast<int>(std::lround((from[i] + (to[i] - from[i]) * t) * 255.0));
    return out;
}

// Splits 0xRRGGBB into channels of 0..1: 0x7CC46A gives 124, 196 and 106, each divided by 255.
std::array<double, 3> Hex(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// Allows 6 of 255 on each channel for rendering differences. This must stay well below the gap
// between the colours being told apart: the two fogged hill ranges differ by 29 in blue.
bool Near(engine::sdl::RgbaPixel pixel, std::array<int, 3> want) {
    return std::abs(pixel.r - want[0]) <= 6 && std::abs(pixel.g - want[1]) <= 6 &&
           std::abs(pixel.b - want[2]) <= 6;
}

class YardSessionTest : public SessionTest {};

TEST_F(YardSessionTest, TheJoystickDrivesTheCarAndReleasingStopsTheInput) {
    // The finger goes down at x 200 and is drawn 60, then 130 to the right. driving.json is dumped
    // before the up, so it shows the joystick while still held.
    const RunResult run = RunScript(std::string(kOpenYard) +
                                    "dump start.json\n"
                                    "down 200 500\nmove 260 500\nmove 330 500\nwait 3s\n"
                                    "dump driving.json\nshot driving.png\n"
                                    "up 330 500\nwait 2\ndump released.json\n"
                                    "key Escape\nwait 2\ndump hall.json\nprefs prefs.json\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json start = Dump("start.json");
    const json driving = Dump("driving.json");
    // An assertion, because X would return its -1.0 for a missing car and the distance check below
    // would mean nothing.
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
    // A preference with no entry counts as unchanged, so the values are compared only where the
    // key exists.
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
    // The cone stands to the left of the blast, so being pushed away lowers its x and the
    // difference is negative.
    const double moved = X(after, "/YardWorld/Cone2") - X(before, "/YardWorld/Cone2");
    EXPECT_LT(moved, -0.3) << "the blast pushed the nearest cone away";
    EXPECT_GT(KnockedOver(after), 0);
}

TEST_F(YardSessionTest, TheHillsLieInTheFogBehindOneAnotherAndThePennantsFlutterOutOfStep) {
    const RunResult run = RunScript(std::string(kOpenYard) + "dump still.json\nshot still.png\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const json still = Dump("still.json");
    // Looking up from the ground at world x 355.5, ahead of the car: the near range (6 m deep, a fifth in the
    // fog) covers the far one (14 m deep, nearly half in it) up to its top at 637.95 m, the far one shows
    // above it up to 638.48 m.
    const auto [eyeX, eyeY] = Position(still, "/YardCamera");
    engine::sdl::RgbaImage image;
    ASSERT_TRUE(engine::sdl::ReadImage((dir / "shots" / "still.png").string(), image));
    // Turns a world height into a pixel, at 128 pixels to the metre. The dumped camera position
    // lies (360, 640) below its world position, hence the subtraction, and the camera looks at
    // pixel (360, 640). World y grows upwards while image rows count from the top, so the row is
    // flipped: half a metre above the centre is y 704, which is row 575 of a 1280-row image.
    auto at = [&](double worldY) {
        const double x = 360.0 + (355.5 - eyeX - 360.0) * 128.0, y = 640.0 + (worldY - eyeY - 640.0) * 128.0;
        return image.At(static_cast<int>(x), image.height - 1 - static_cast<int>(y));
    };
    const std::array<double, 3> sky = Hex(0xBFE3FF);
    // The fog share is depth over 30, so 6 m gives 0.2 and a colour of about (137, 202, 136). The
    // far range, at 14 m and 0.47, comes to about (131, 188, 165), so blue is what tells the two
    // apart.
    EXPECT_TRUE(Near(at(637.6), Mix(Hex(0x7CC46A), sky, 6.0 / 30.0)))
        << "the near hills, lightly fogged, in front";
    EXPECT_TRUE(Near(at(638.25), Mix(Hex(0x4E9A56), sky, 14.0 / 30.0))) << "the far hills, deeper in the fog";
    // Mixing the sky with itself only converts it to 0..255, the form Near compares.
    EXPECT_TRUE(Near(at(638.8), Mix(sky, sky, 0.0))) << "the sky above them";

    // A set drops equal values, so it reaches a size of 5 only if all five pennants differ.
    std::set<long> phases;
    for (int i = 1; i <= 5; ++i) {
        const json animator = ObjectAt(still, "/YardWorld/Bunting/Pennant" + std::to_string(i))["animator"];
        EXPECT_EQ(animator["state"], "Flutter");
        const double time = animator["time"].get<double>();
        // Only the fraction of the animation time counts, in hundredths: 2.37 and 5.37 both give
        // 37, the same point of the flutter.
        phases.insert(std::lround((time - std::floor(time)) * 100.0));
    }
    EXPECT_EQ(phases.size(), 5u) << "each pennant started its flutter at a point of its own";
}

TEST_F(YardSessionTest, AHardLandingSwaysTheViewButNotTheSignsAndRaisesDustOfTheGround) {
    // The finger is never lifted, so the car keeps its input through the landing and all the
    // dumps.
    std::string script = std::string(kOpenYard) + "down 200 500\nmove 360 500\nwait 3.4s\n";
    constexpr int kDumps = 12;
    // The sway and the dust are brief and their exact moment is not fixed, so a row of dumps is
    // taken; the checks after the loop need them in only some of these.
    for (int i = 0; i < kDumps; ++i) script += "wait 3\ndump d" + std::to_string(i) + ".json\n";
    script += "shot landing.png\n";
    const RunResult run = RunScript(script);
    ASSERT_EQ(run.status, 0) << run.output;

    double widest = 0.0;
    int puffs = 0;
    for (int i = 0; i < kDumps; ++i) {
        const json tree = Dump("d" + std::to_string(i) + ".json");
        const double camera = Yaw(tree, "/YardCamera");
        widest = std::max(widest, std::abs(camera));
        for (const char* sign : {"/YardWorld/SignDrop", "/YardWorld/SignFinish"}) {
            // The board must turn with the camera in each dump, swaying or not, while the post
            // keeps a yaw of zero.
            EXPECT_NEAR(Yaw(tree, std::string(sign) + "/Board"), camera, 1e-3) << sign << " in dump " << i;
            EXPECT_EQ(Yaw(tree, std::string(sign) + "/Post"), 0.0) << "the post stands in the world";
        }
        // The dust is expected to be the ground's own colour, lightened 0.4 of the way to white.
        // Reading the ground from the same dump keeps the test independent of which colour that
        // is.
        const std::array<int, 3> dust =
            Mix(Rgb(ObjectAt(tree, "/YardWorld/Ground")["sprite"]["color"]), {1.0, 1.0, 1.0}, 0.4);
        for (const auto& o : tree["objects"]) {
            if (o["name"] != "DustPuff" || !o["active"].get<bool>()) continue;
            // A puff seen in two dumps counts twice, so the total only shows that there was dust,
            // not how many puffs.
            ++puffs;
            const std::array<double, 3> got = Rgb(o["particles"]["color"]);
            for (size_t c = 0; c < 3; ++c)
                EXPECT_NEAR(std::lround(got[c] * 255.0), dust[c], 1) << "ground-coloured dust";
        }
    }
    EXPECT_GT(widest, 0.5) << "the landing swayed the view";
    EXPECT_GT(puffs, 0) << "the landing raised dust";
}

TEST_F(YardSessionTest, ALockedCarCanBeLookedAtButNotDriven) {
    // The same kind of drag that moves an unlocked car in the joystick test; here x may change by
    // no more than 0.05.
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
    // Written by hand because this run starts with its own --scene arguments. The temporary stream
    // closes at the end of the statement, so the script is complete on disk before the program
    // reads it.
    std::ofstream(dir / "session.script") << "wait 1s\ndump yard.json\nkey Escape\nwait 2s\ndump game.json\n";
    const RunResult run =
        Run({"--scene", "Garage", "--headless", "--script", "session.script", "--prefs", PrefsPath()});
    ASSERT_EQ(run.status, 0) << run.output;
    const json yard = Dump("yard.json");
    ASSERT_TRUE(Has(yard, "/YardWorld/Car"));
    EXPECT_FALSE(Has(yard, "/GamePlay")) << "the yard needs no game beneath it";
    EXPECT_EQ(ObjectAt(yard, "/YardCanvas/SteeringWheelPlate/SteeringWheel")["picture"], "wheel_helm")
        << "the equipped control's wheel, read once the catalogues are awake";
    // Dumped after Escape: the yard must be gone and the game running, although no game was there
    // to return to.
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
