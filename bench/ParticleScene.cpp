/*
 * Sets up a confetti effect in code, without a scene file, and steps it at a fixed 60 frames a
 * second. Build makes the camera, the canvas and the emitter under it; each Step then advances the
 * runtime and builds the draw list from the result. LiveParticles finds the emitter again by its
 * path, so no pointer is kept between calls.
 */
#include "ParticleScene.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "framework/UIParticleTest.h"

namespace bench {

void ParticleScene::Build(engine::Runtime& runtime) {
    engine::BuildScope scope(runtime);
    engine::SceneObject& eye = engine::SceneObject::Create("Main Camera");
    eye.SetTag(engine::Camera::kMainTag);
    eye.AddComponent<engine::Camera>();
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& effect = engine::SceneObject::Create("Confetti", &canvas);
    effect.Transform().Place({0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    auto& system = effect.AddComponent<engine::ParticleSystem>();
    // One second of life at 200 a second: 200 alive once warm.
    system.main.startLifetime = 1.f;
    system.main.startSpeed = {200.f, 500.f};
    system.main.startSize = {10.f, 18.f};
    system.main.startRotation = {0.f, 360.f};
    system.main.gravityModifier = 60.f;
    system.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // The 20 spare slots keep the cap from cutting emission if the count briefly passes 200 × 1 s
    // = 200.
    system.main.maxParticles = kLiveParticles + 20;
    system.emission.rateOverTime = static_cast<float>(kLiveParticles);
    system.shape.angle = 60.f;
    system.colorOverLifetime.enabled = true;
    system.colorOverLifetime.end = engine::Color::White().WithAlpha(0.f);
    system.trails.enabled = true;
    system.trails.minVertexDistance = 4.f;
    system.trails.lifetime = 0.1f;
    effect.AddComponent<engine::ParticleSystemRenderer>();
    effect.AddComponent<UIParticleTest>();
}

void ParticleScene::Step(engine::Runtime& runtime, engine::DrawList& list, int /*frame*/) {
    runtime.Frame(1.f / 60.f);
    engine::SceneRenderer::BuildDrawList(runtime, list);
}

// The path has to match the object names given in Build; if the object or its particle system is
// not found, the count is 0.
int ParticleScene::LiveParticles(engine::Runtime& runtime) {
    engine::SceneObject* effect = runtime.Scenes().FindObject("/Canvas/Confetti");
    const auto* system = effect != nullptr ? effect->GetComponent<engine::ParticleSystem>() : nullptr;
    return system != nullptr ? system->particleCount() : 0;
}

}  // namespace bench
