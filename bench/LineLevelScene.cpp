/*
 * Starts the game's main scene and leads a held pointer round a circle in it for timing. Build
 * prepares the files, loads the scene, lets it run and ends with a press; Step keeps the pointer
 * down while it moves, so the runtime sees an unbroken drag, then builds the draw list.
 */
#include "LineLevelScene.h"

#include <cmath>

#include "GrownTable.h"
#include "app/Application.h"
#include "app/Scenes.h"
#include "core/Game.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/SceneObject.h"

namespace bench {
namespace {

constexpr float kDelta = 1.f / 60.f;
constexpr int kLoadFrames = 60;
const engine::Vec2 kCircleCentre{360.f, 635.f};
constexpr float kRadius = 150.f;

engine::Vec2 OnCircle(int frame) {
    // A turn takes 120 frames; frame 30 is a quarter turn and puts the pointer at (360, 785).
    const float angle = static_cast<float>(frame % 120) / 120.f * 6.2831853f;
    return {kCircleCentre.x + kRadius * std::cos(angle), kCircleCentre.y + kRadius * std::sin(angle)};
}

}  // namespace

void LineLevelScene::Build(engine::Runtime& runtime, int tableEntries) {
    // The profile and services of an earlier runtime in this process must not leak in.
    GGame::Game::ForgetServices();
    const app::AppPaths paths = app::DefaultPaths();
    app::SetUpResources(runtime.Assets(), paths);
    app::GameFiles files;
    files.levelTable = paths.assetDir + "/levels.json";
    if (tableEntries > 0) files.levelTable = WriteGrownTable(files.levelTable, tableEntries);
    files.adSettings = paths.assetDir + "/settings/ThirdPartAsset.json";
    app::RegisterScenes(runtime.Scenes(), files);
    runtime.Scenes().LoadScene(app::kMainScene);
    for (int i = 0; i < kLoadFrames; ++i) runtime.Frame(kDelta);
    engine::SceneObject* cell = runtime.Scenes().FindObject("/Canvas/GameAr0/Left0/Cell");
    // If no object has this path, the press falls on the circle's first point, (510, 635).
    const engine::Vec2 press = cell != nullptr ? cell->Transform().WorldCenter() : OnCircle(0);
    runtime.Frame(kDelta, true, press);
}

void LineLevelScene::Step(engine::Runtime& runtime, engine::DrawList& list, int frame) {
    runtime.Frame(kDelta, true, OnCircle(frame));
    engine::SceneRenderer::BuildDrawList(runtime, list);
}

}  // namespace bench
