/*
 * Plays particle effects frame by frame in a runtime and checks how many particles live, where
 * they are, how they look and which notices go out. Each test builds an Effect, which applies the
 * test's settings before the components wake, then steps the runtime and reads the system's live
 * particles or the meshes its renderer bakes. The expected numbers follow from frames of 1/60 s,
 * so 30 frames are half a second. Settings must be in place before the first frame, because a
 * burst at time 0 fires then.
 */
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "support/Frames.h"

namespace engine {
namespace {

using engine::testing::RunFrames;

struct Effect {
    Runtime rt;
    SceneObject* object = nullptr;
    ParticleSystem* system = nullptr;
    ParticleSystemRenderer* renderer = nullptr;

    // A plain function pointer takes only lambdas that capture nothing, so a test that needs its
    // own locals, such as a loop variable or sprites, sets them through `system` before the first
    // Frames call.
    explicit Effect(void (*setUp)(ParticleSystem&)) {
        BuildScope scope(rt);  // fields are set before Awake, as a scene builder does
        object = &SceneObject::Create("Effect");
        system = &object->AddComponent<ParticleSystem>();
        renderer = &object->AddComponent<ParticleSystemRenderer>();
        setUp(*system);
    }
    void Frames(int n) { RunFrames(rt, n); }
};

TEST(ParticleSystem, EmitsAtItsRateAndInBurstsAndLetsParticlesDie) {
    Effect e([](ParticleSystem& s) {
        s.emission.rateOverTime = 30.f;
        s.emission.bursts = {{0.f, 5}, {0.5f, 7}};
        s.main.startLifetime = 10.f;
    });
    e.Frames(28);  // 14 from the rate and the burst at 0; the one at 0.5 s not yet
    EXPECT_NEAR(e.system->particleCount(), 14 + 5, 1);
    // 32 frames in all are 0.533 s: 0.533 * 30 = 16 from the rate, and the burst at 0.5 s has
    // fired. The ten-second lifetime keeps the earlier particles alive.
    e.Frames(4);
    EXPECT_NEAR(e.system->particleCount(), 16 + 5 + 7, 1);

    Effect shortLived([](ParticleSystem& s) {
        s.emission.rateOverTime = 0.f;
        s.emission.bursts = {{0.f, 4}};
        s.main.startLifetime = 0.2f;
        s.main.loop = false;
    });
    shortLived.Frames(2);
    EXPECT_EQ(shortLived.system->particleCount(), 4);
    shortLived.Frames(13);
    EXPECT_EQ(shortLived.system->particleCount(), 0);
}

TEST(ParticleSystem, NeverHoldsMoreThanItsMaximumAndAllocatesOnlyOnce) {
    Effect e([](ParticleSystem& s) {
        s.main.maxParticles = 50;
        // 6000 per second is 100 per frame, twice the maximum, so the limit is met in the first
        // frame and the other four press against it.
        s.emission.rateOverTime = 6000.f;
    });
    e.Frames(5);
    EXPECT_EQ(e.system->particleCount(), 50);
    EXPECT_EQ(e.system->Particles().capacity(), 50u);
}

TEST(ParticleSystem, SpeedGravityAndTheLifetimeCurvesShapeEachParticle) {
    Effect e([](ParticleSystem& s) {
        s.emission.rateOverTime = 0.f;
        s.emission.bursts = {{0.f, 1}};
        s.shape.angle = 0.f;
        s.main.startSpeed = 60.f;
        s.main.startLifetime = 1.f;
        s.main.startSize = 10.f;
        // Ten times 9.81 gives the 98.1 used below, so after 0.5 s the height is 30 - 12.26 =
        // 17.74; the slack of 1.5 covers motion computed in whole frames.
        s.main.gravityModifier = 10.f;
        s.sizeOverLifetime = {true, 1.f, 0.f};
        s.colorOverLifetime = {true, Color::White(), Color::White().WithAlpha(0.f)};
    });
    e.Frames(31);  // emitted in the first frame, half a second old
    const Particle& p = e.system->Particles().front();
    EXPECT_NEAR(p.age, 0.5f, 1e-3f);
    // Up at 60 units per second, slowed by 98.1 per second squared.
    EXPECT_NEAR(p.position.y, 60.f * 0.5f - 0.5f * 98.1f * 0.25f, 1.5f);
    EXPECT_NEAR(e.system->SizeOf(p), 5.f, 0.1f);
    EXPECT_NEAR(e.system->ColorOf(p).a, 0.5f, 0.01f);
}

TEST(ParticleSystem, WorldParticlesStayWhereTheyWereEmittedLocalOnesMoveWithTheObject) {
    for (const auto space : {ParticleSystemSimulationSpace::Local, ParticleSystemSimulationSpace::World}) {
        Effect e([](ParticleSystem& s) {
            s.emission.rateOverTime = 0.f;
            s.emission.bursts = {{0.f, 1}};
            s.main.startSpeed = 0.f;
        });
        e.system->main.simulationSpace = space;
        e.object->Transform().SetPosition({100, 100, 0});
        e.Frames(1);
        // The move comes after the particle is out, so a world particle should still be at 100,
        // not at 300.
        e.object->Transform().SetPosition({300, 100, 0});
        e.Frames(1);
        ParticleSystemRenderer& r = *e.renderer;
        Mesh mesh;
        r.BakeMesh(mesh, nullptr, true);
        ASSERT_EQ(mesh.VertexCount(), 4u);
        const float centreX = (mesh.Vertices()[0].x + mesh.Vertices()[2].x) * 0.5f;
        // A local system bakes around its own position (0 here); a world one where it was emitted.
        EXPECT_NEAR(centreX, space == ParticleSystemSimulationSpace::World ? 100.f : 0.f, 1e-3f);
    }
}

// Records the stopped notice.
struct StopListener : Component {
    int stops = 0;
    void Awake() override {
        RegisterMessage(ParticleSystem::kStoppedMessage, [this] { ++stops; });
    }
};

TEST(ParticleSystem, StopLetsParticlesPlayOutThenSendsTheNoticeOnce) {
    Effect e([](ParticleSystem& s) {
        s.emission.rateOverTime = 60.f;
        s.main.startLifetime = 0.1f;
    });
    auto& listener = e.object->AddComponent<StopListener>();
    e.Frames(10);
    e.system->Stop();
    EXPECT_FALSE(e.system->isPlaying());
    EXPECT_GT(e.system->particleCount(), 0);
    // The youngest particle came out about when Stop was called: 3 frames are 0.05 s of its 0.1 s
    // life, and the 10 after them take it well past its end.
    e.Frames(3);
    EXPECT_EQ(listener.stops, 0) << "particles are still playing out";
    e.Frames(10);
    EXPECT_TRUE(e.system->isStopped());
    EXPECT_EQ(listener.stops, 1);
    e.system->Play();
    e.Frames(2);
    e.system->Clear();
    EXPECT_EQ(e.system->particleCount(), 0);
}

TEST(ParticleSystem, ReEnabledItPlaysAfreshAndAnUnplayedStopSendsNoNotice) {
    Effect e([](ParticleSystem& s) {
        s.main.loop = false;
        s.main.duration = 0.1f;
        s.main.startLifetime = 0.5f;
        s.emission.rateOverTime = 0.f;
        s.emission.bursts = {{0.f, 4}};
    });
    auto& listener = e.object->AddComponent<StopListener>();
    e.Frames(2);
    EXPECT_EQ(e.system->particleCount(), 4);
    // Put away mid-play: its particles go with it, and no stop was played out.
    e.object->SetActive(false);
    EXPECT_EQ(e.system->particleCount(), 0);
    e.object->SetActive(true);
    EXPECT_TRUE(e.system->isPlaying());
    e.Frames(2);
    EXPECT_EQ(e.system->particleCount(), 4) << "the burst fires again";
    // 40 frames are 0.67 s, longer than the 0.5 s lifetime, so this play ends by itself. A count
    // of 1 also shows that switching the object off earlier sent nothing.
    e.Frames(40);
    EXPECT_EQ(listener.stops, 1);
    e.object->SetActive(false);
    e.object->SetActive(true);
    e.Frames(40);
    EXPECT_EQ(listener.stops, 2) << "each life plays out to its own notice";
}

TEST(ParticleSystem, TrailsFollowTheParticleAndBakeIntoStrips) {
    Effect e([](ParticleSystem& s) {
        s.emission.rateOverTime = 0.f;
        s.emission.bursts = {{0.f, 1}};
        s.shape.angle = 0.f;
        s.main.startSpeed = 100.f;
        s.main.startLifetime = 2.f;
        s.trails.enabled = true;
        s.trails.lifetime = 0.1f;  // trail points last 0.2 s
        s.trails.minVertexDistance = 1.f;
    });
    e.Frames(30);
    const Particle& p = e.system->Particles().front();
    ASSERT_GE(p.trailCount, 2);
    // In 0.5 s the particle climbs about 50 units. With points kept for 0.2 s the oldest may lag
    // by 20, plus 2 for roughly one frame's travel (100 / 60 = 1.67).
    EXPECT_LE(p.position.y - p.trail[0].y, 100.f * 0.2f + 2.f) << "old points are dropped";
    Mesh strip;
    e.renderer->BakeTrailsMesh(strip, nullptr, true);
    // The strip has one row more than there are stored points, with 2 vertices to a row and 6
    // indices to a gap: 12 points would give 26 vertices and 72 indices.
    EXPECT_EQ(strip.VertexCount(), 2u * (p.trailCount + 1u));
    EXPECT_EQ(strip.IndexCount(), 6u * p.trailCount);
}

TEST(ParticleSystem, SpriteSheetStepsThroughItsSpritesOverALife) {
    // Declared before the effect so that they are destroyed after it, as the system holds pointers
    // to them.
    Sprite a{"a"}, b{"b"};
    Effect e([](ParticleSystem& s) {
        s.emission.rateOverTime = 0.f;
        s.emission.bursts = {{0.f, 1}};
        s.main.startLifetime = 1.f;
    });
    e.system->textureSheetAnimation.enabled = true;
    e.system->textureSheetAnimation.mode = ParticleSystem::AnimationMode::Sprites;
    e.system->textureSheetAnimation.sprites = {&a, &b};
    e.Frames(10);
    EXPECT_EQ(e.system->SpriteOf(e.system->Particles().front()), &a);
    // The particle is now 49/60 = 0.82 through its life, in the second sprite's half; after 10
    // frames it was at 0.15.
    e.Frames(40);
    EXPECT_EQ(e.system->SpriteOf(e.system->Particles().front()), &b);
}

}  // namespace
}  // namespace engine
