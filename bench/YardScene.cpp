#include "YardScene.h"

#include "app/Application.h"
#include "app/Scenes.h"
#include "app/game/YardScene.h"
#include "core/Game.h"
#include "engine/render/SceneRenderer.h"

namespace bench {
namespace {

constexpr float kDelta = 1.f / 60.f;
constexpr int kSettleFrames = 30;
constexpr engine::Vec2 kPress{220.f, 500.f};
// Half a second of throttle each way keeps the car rolling to and fro over the first bumps, away from
// the ramp and the cones (a landing or a collision is an event, not a steady frame).
constexpr int kFramesEachWay = 60;
constexpr float kDeflection = 50.f;

}  // namespace

void YardScene::Build(engine::Runtime& runtime) {
    GGame::Game::ForgetServices();
    const app::AppPaths paths = app::DefaultPaths();
    app::SetUpResources(runtime.Assets(), paths);
    app::GameFiles files;
    files.levelTable = paths.assetDir + "/levels.json";
    files.adSettings = paths.assetDir + "/settings/ThirdPartAsset.json";
    files.shopFolder = paths.assetDir + "/shop";
    app::RegisterScenes(runtime.Scenes(), files);
    runtime.Scenes().LoadScene(app::game::kYardSceneName);
    for (int i = 0; i < kSettleFrames; ++i) runtime.Frame(kDelta);
    runtime.Frame(kDelta, true, kPress);
}

void YardScene::Step(engine::Runtime& runtime, engine::DrawList& list, int frame) {
    const float way = (frame / kFramesEachWay) % 2 == 0 ? 1.f : -1.f;
    runtime.Frame(kDelta, true, {kPress.x + way * kDeflection, kPress.y});
    engine::SceneRenderer::BuildDrawList(runtime, list);
}

}  // namespace bench
