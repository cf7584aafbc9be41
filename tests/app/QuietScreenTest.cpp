#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "app/Application.h"
#include "app/Scenes.h"
#include "app/game/BoardLayout.h"
#include "backends/sdl/OffscreenCanvas.h"
#include "core/Game.h"
#include "core/GamePlay.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/RedrawTracker.h"
#include "engine/render/SceneRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr float kDelta = 1.f / 60.f;
constexpr float kCanvasArea = engine::kCanvasWidth * engine::kCanvasHeight;

// The game's main scene opened on `level` with a fresh in-memory profile.
void Open(engine::Runtime& runtime, int level) {
    GGame::Game::ForgetServices();
    const app::AppPaths paths = app::DefaultPaths();
    app::SetUpResources(runtime.Assets(), paths);
    app::GameFiles files;
    files.levelTable = paths.assetDir + "/levels.json";
    files.adSettings = paths.assetDir + "/settings/ThirdPartAsset.json";
    app::RegisterScenes(runtime.Scenes(), files);
    engine::Prefs::SetInt("LevelNum", level);
    runtime.Scenes().LoadScene(app::kMainScene);
}

// Frames played as a window plays them: each list planned, and shown when the plan draws.
class Screen {
public:
    struct Tally {
        int drawn = 0;
        int drawnForOthers = 0;  // drawn for something else than an animation that never ends
        float largestShare = 0.f;
    };

    Tally Frames(engine::Runtime& runtime, int frames, bool pressed = false, engine::Vec2 at = {}) {
        Tally tally;
        for (int i = 0; i < frames; ++i) {
            runtime.Frame(kDelta, pressed, at);
            const engine::RedrawPlan plan = Step(runtime);
            if (!plan.draw) continue;
            ++tally.drawn;
            if (!plan.endlessOnly) ++tally.drawnForOthers;
            const float share = plan.whole ? 1.f : plan.region.Area() / kCanvasArea;
            tally.largestShare = std::max(tally.largestShare, share);
        }
        return tally;
    }

    virtual ~Screen() = default;

protected:
    virtual void Show(const engine::RedrawPlan&) {}
    // The pictures checked are drawn at this scale, and the margins must hold for it.
    static constexpr float kPixelsPerUnit = 405.f / engine::kCanvasWidth;
    engine::DrawList list_;

private:
    engine::RedrawPlan Step(engine::Runtime& runtime) {
        engine::SceneRenderer::BuildDrawList(runtime, list_);
        now_ += kDelta;
        const engine::RedrawPlan plan = tracker_.Plan(list_, now_, kPixelsPerUnit);
        if (!plan.draw) return plan;
        Show(plan);
        tracker_.Shown(now_);
        return plan;
    }

    engine::RedrawTracker tracker_;
    double now_ = 0.0;
};

struct StillCase {
    const char* what;
    const char* name;
    int level;
    bool hall;
    bool endlessMotion;  // a guide finger or a pulsing halo keeps moving
    float largestShare;  // of the canvas, redrawn for it at a time
};

class QuietScreen : public ::testing::TestWithParam<StillCase> {
protected:
    void SetUp() override { engine::Log::SetConsole(false); }
    void TearDown() override { engine::Log::SetConsole(true); }
};

// Left alone, a screen is drawn again only for the animations that say they never end, at their lower rate
// and over the part of the canvas they cover; a still screen is not drawn at all. Something that keeps
// changing without saying so fails here.
TEST_P(QuietScreen, LeftAloneOnlyEndlessAnimationsAreDrawnAgain) {
    const StillCase& c = GetParam();
    engine::Runtime runtime;
    Open(runtime, c.level);
    Screen screen;
    screen.Frames(runtime, 300);
    if (c.hall) {
        ASSERT_NE(GamePlay::Instance, nullptr);
        GamePlay::Instance->EnterHallState();
        screen.Frames(runtime, 300);
    }
    alloc_counter::Start();
    const Screen::Tally tally = screen.Frames(runtime, 240);
    EXPECT_EQ(alloc_counter::Stop(), 0u) << c.what;
    EXPECT_EQ(tally.drawnForOthers, 0) << c.what;
    if (c.endlessMotion) {
        // 4 s at 30 frames a second at most; the finger rests (and draws nothing) between its trips.
        EXPECT_GT(tally.drawn, 40) << c.what;
        EXPECT_LE(tally.drawn, 121) << c.what;
    } else {
        EXPECT_EQ(tally.drawn, 0) << c.what;
    }
    EXPECT_LE(tally.largestShare, c.largestShare) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, QuietScreen,
    ::testing::Values(StillCase{"level 3", "Level3", 3, false, false, 0.f},
                      // The finger's jump back from its partner to its start spans the
                      // board once a trip.
                      StillCase{"level 1 with its guide finger", "Level1", 1, false, true, 0.3f},
                      StillCase{"the hall with its pulsing halo", "Hall", 1, true, true, 0.05f}),
    [](const ::testing::TestParamInfo<StillCase>& param) { return param.param.name; });

// Beside every plan, the screen drawn whole, and the commands a region redraw draws (those whose painted
// bounds meet the region) drawn alone: outside the region the whole picture must not have changed since
// the last one shown, and inside it the commands drawn alone must give the whole picture's pixels.
class CheckedScreen : public Screen {
public:
    CheckedScreen()
        // A size whose pixels do not fall on canvas units: regions are rounded out to whole pixels.
        : whole_(engine::sdl::OffscreenCanvas::Create(kWidth, kHeight)),
          part_(engine::sdl::OffscreenCanvas::Create(kWidth, kHeight)) {}

    bool Ready() const { return whole_ && part_; }
    int Checked() const { return checked_; }
    std::vector<std::string> faults;

protected:
    void Show(const engine::RedrawPlan& plan) override {
        whole_->Render(list_, kBackground);
        engine::sdl::RgbaImage now = whole_->Pixels();
        if (!plan.whole && !last_.pixels.empty()) {
            ++checked_;
            const engine::PixelBox box = engine::ToPixelBox(plan.region, kBox);
            auto inside = [&box](int x, int y) {
                return x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
            };
            selected_.Clear();
            for (const engine::DrawCommand& command : list_.Commands())
                if (engine::PaintedBounds(command, kBox.scale).Overlaps(plan.region))
                    selected_.Add() = command;
            part_->Render(selected_, kBackground);
            const engine::sdl::RgbaImage drawn = part_->Pixels();
            int changedOutside = 0, wrongInside = 0;
            for (int y = 0; y < now.height; ++y) {
                for (int x = 0; x < now.width; ++x) {
                    if (inside(x, y)) {
                        wrongInside += drawn.At(x, y) == now.At(x, y) ? 0 : 1;
                    } else {
                        changedOutside += last_.At(x, y) == now.At(x, y) ? 0 : 1;
                    }
                }
            }
            if ((changedOutside > 0 || wrongInside > 0) && faults.size() < 5)
                faults.push_back("check " + std::to_string(checked_) + ": " + std::to_string(changedOutside) +
                                 " pixels changed outside the region, " + std::to_string(wrongInside) +
                                 " wrong inside it");
        }
        last_ = std::move(now);
    }

private:
    static constexpr int kWidth = 405, kHeight = 720;
    static constexpr engine::Color kBackground = engine::Color::Black();
    const engine::Letterbox kBox = engine::Letterbox::Fit(kWidth, kHeight);
    std::unique_ptr<engine::sdl::OffscreenCanvas> whole_, part_;
    engine::sdl::RgbaImage last_;
    engine::DrawList selected_;
    int checked_ = 0;
};

engine::Vec2 CentreOf(engine::Runtime& runtime, const std::string& path) {
    engine::SceneObject* object = runtime.Scenes().FindObject(path);
    EXPECT_NE(object, nullptr) << path;
    return object != nullptr ? object->Transform().WorldCenter() : engine::Vec2{};
}

// What a region redraw leaves on the screen is what drawing everything leaves: every command's bounds hold
// all it paints (texts, lines being drawn, the finger, the halo, the success screen's burst and counters).
TEST(PartRedraw, LeavesTheScreenAsAWholeRedrawDoes) {
    engine::Log::SetConsole(false);
    engine::Runtime runtime;
    Open(runtime, 1);
    CheckedScreen screen;
    ASSERT_TRUE(screen.Ready());
    screen.Frames(runtime, 200);
    // Each left picture joined to its partner, the line drawn over a few frames.
    for (int pair = 0; pair < 3; ++pair) {
        const engine::Vec2 from = CentreOf(runtime, "/Canvas/GameAr0/Left" + std::to_string(pair) + "/Cell");
        const engine::Vec2 to = CentreOf(
            runtime, "/Canvas/GameAr0/Right" +
                         std::to_string(app::game::kLevelOneRightRow[static_cast<size_t>(pair)]) + "/Cell");
        for (int step = 0; step <= 8; ++step) {
            const float t = static_cast<float>(step) / 8.f;
            screen.Frames(runtime, 1, true, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
        screen.Frames(runtime, 1, false, to);
        screen.Frames(runtime, 10);
    }
    screen.Frames(runtime, 150);
    ASSERT_NE(GamePlay::Instance, nullptr);
    GamePlay::Instance->EnterHallState();
    screen.Frames(runtime, 120);
    EXPECT_GT(screen.Checked(), 100);
    EXPECT_TRUE(screen.faults.empty()) << ::testing::PrintToString(screen.faults);
    engine::Log::SetConsole(true);
}

}  // namespace
