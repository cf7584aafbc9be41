// A pooled particle object through several rounds of use: it plays, hands itself back once its particles
// have played out, and comes back alive for the next round, to the pool that made it.
#include <gtest/gtest.h>

#include "device/PooledItem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "support/Frames.h"

namespace {

using engine::SceneObject;
using engine::testing::RunFrames;

// A short puff: one burst, then it stops and its particles die within a quarter of a second.
SceneObject& Puff(SceneObject* parent) {
    SceneObject& puff = SceneObject::Create("Puff", parent);
    auto& system = puff.AddComponent<engine::ParticleSystem>();
    system.main.duration = 0.1f;
    system.main.loop = false;
    system.main.startLifetime = 0.15f;
    system.emission.rateOverTime = 0.f;
    system.emission.bursts = {{0.f, 6}};
    puff.AddComponent<PooledItem>();
    return puff;
}

struct Pools {
    engine::Runtime rt;
    const engine::Template puff = Puff;
    engine::ObjectPool& first = SceneObject::Create("First").AddComponent<engine::ObjectPool>();
    engine::ObjectPool& second = SceneObject::Create("Second").AddComponent<engine::ObjectPool>();
};

TEST(PooledItem, EachRoundThePuffPlaysAndComesBackAndThePoolDoesNotGrow) {
    Pools s;
    SceneObject* first = nullptr;
    for (int round = 0; round < 3; ++round) {
        SceneObject& puff = s.first.Spawn(s.puff);
        if (round == 0) first = &puff;
        EXPECT_EQ(&puff, first) << "round " << round << " reuses the one copy";
        RunFrames(s.rt, 2);
        EXPECT_GT(puff.GetComponent<engine::ParticleSystem>()->particleCount(), 0) << "round " << round;
        EXPECT_FALSE(puff.GetComponent<PooledItem>()->IsDespawned());
        RunFrames(s.rt, 30);
        EXPECT_FALSE(puff.ActiveSelf()) << "round " << round << " handed itself back";
        EXPECT_TRUE(puff.GetComponent<PooledItem>()->IsDespawned());
        EXPECT_EQ(s.first.FreeCount(s.puff), 1u);
    }
    EXPECT_EQ(s.first.LiveCount(), 1u);
}

TEST(PooledItem, GoesBackToThePoolThatMadeItNotTheFirstPool) {
    Pools s;
    SceneObject& puff = s.second.Spawn(s.puff);
    RunFrames(s.rt, 30);
    EXPECT_FALSE(puff.IsMarkedForDestruction());
    EXPECT_EQ(s.second.FreeCount(s.puff), 1u);
    EXPECT_EQ(s.first.FreeCount(s.puff), 0u);
    EXPECT_EQ(&s.second.Spawn(s.puff), &puff);

    // An object no pool made has nothing to go back to.
    const auto strayAlive = Puff(nullptr).GetComponent<PooledItem>()->LifeFlag();
    RunFrames(s.rt, 30);
    EXPECT_FALSE(*strayAlive);
}

}  // namespace
