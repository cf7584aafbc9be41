/*
 * Brings the game up to its hall, then moves a held pointer over it frame by frame for timing.
 * Build prepares files and scenes, loads the main scene, lets it run and enters the hall, and its
 * last frame presses at the start of the sweep. Step carries on from that press without letting
 * go, so the runtime sees one long drag.
 */
#include "HallScene.h"

#include <cstdlib>

#include "GrownTable.h"
#include "app/Application.h"
#include "app/Scenes.h"
#include "core/Game.h"
#include "core/GamePlay.h"
#include "engine/core/Log.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/SceneObject.h"

namespace bench {
namespace {

constexpr float kDelta = 1.f / 60.f;
constexpr int kLoadFrames = 60;
constexpr float kListX = 360.f;
constexpr float kListMiddleY = 610.f;
constexpr int kSweepFrames = 120;  // one sweep up and back down
constexpr float kSweep = 300.f;

// A triangle wave over the list: the drag scrolls one way, then back.
engine::Vec2 OnSweep(int frame) {
    const int phase = frame % kSweepFrames;
    // Rises from 0 to 1 over 60 frames and falls back over the next 60. Phases 30 and 90 both give
    // 0.5, so y is 610; the ends are 460 and 760.
    const float t = static_cast<float>(phase < kSweepFrames / 2 ? phase : kSweepFrames - phase) /
                    static_cast<float>(kSweepFrames / 2);
    return {kListX, kListMiddleY - kSweep * 0.5f + kSweep * t};
}

}  // namespace

void HallScene::Build(engine::Runtime& runtime, int tableEntries) {
    GGame::Game::ForgetServices();
    const app::AppPaths paths = app::DefaultPaths();
    app::SetUpResources(runtime.Assets(), paths);
    app::GameFiles files;
    files.levelTable = WriteGrownTable(paths.assetDir + "/levels.json", tableEntries);
    if (files.levelTable.empty()) {
        engine::Log::Error("hall scene: cannot write a table of " + std::to_string(tableEntries) +
                           " entries");
        std::abort();
    }
    files.adSettings = paths.assetDir + "/settings/ThirdPartAsset.json";
    app::RegisterScenes(runtime.Scenes(), files);
    runtime.Scenes().LoadScene(app::kMainScene);
    // Sixty steps of 1/60 s give the scene a second of game time before GamePlay::Instance is
    // looked at.
    for (int i = 0; i < kLoadFrames; ++i) runtime.Frame(kDelta);
    if (GamePlay::Instance != nullptr) GamePlay::Instance->EnterHallState();
    for (int i = 0; i < 2; ++i) runtime.Frame(kDelta);
    runtime.Frame(kDelta, true, OnSweep(0));
}

void HallScene::Step(engine::Runtime& runtime, engine::DrawList& list, int frame) {
    runtime.Frame(kDelta, true, OnSweep(frame));
    engine::SceneRenderer::BuildDrawList(runtime, list);
}

}  // namespace bench
