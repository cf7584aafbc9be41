/*
 * Exercises the pool through real scene objects: Spawn hands out a copy built by a template,
 * Despawn switches it off and keeps it, and a later Spawn with the same template returns that very
 * object. The tests compare addresses to tell reuse from a new build, and use FreeCount and
 * LiveCount to see which side holds a copy.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "support/Frames.h"

namespace engine {
namespace {

using engine::testing::RunFrames;

// Counts its enable hooks, so reuse shows.
struct Counter : Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
};

struct PoolScene {
    // Members are constructed in this order, so the runtime exists before the constructor body
    // creates objects and is destroyed last.
    Runtime rt;
    ObjectPool* pool = nullptr;
    SceneObject* holder = nullptr;
    Template spark = [](SceneObject* parent) -> SceneObject& {
        SceneObject& o = SceneObject::Create("Spark", parent);
        o.AddComponent<Counter>();
        return o;
    };
    PoolScene() {
        pool = &SceneObject::Create("Pool").AddComponent<ObjectPool>();
        holder = &SceneObject::Create("Holder");
    }
};

TEST(ObjectPool, ADespawnedCopyComesBackForItsTemplateOnly) {
    PoolScene s;
    SceneObject& first = s.pool->Spawn(s.spark, s.holder);
    EXPECT_EQ(first.Parent(), s.holder);
    s.pool->Despawn(first);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_EQ(s.pool->FreeCount(s.spark), 1u);

    Template other = [](SceneObject* parent) -> SceneObject& { return SceneObject::Create("Other", parent); };
    // The free copy belongs to spark, so another template must build its own object.
    EXPECT_NE(&s.pool->Spawn(other, s.holder), &first);
    SceneObject& again = s.pool->Spawn(s.spark, s.holder);
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.ActiveSelf());
    // Enabled once when built and once on reuse; a rebuilt copy would show 1.
    EXPECT_EQ(again.GetComponent<Counter>()->enables, 2);
    EXPECT_EQ(s.pool->LiveCount(), 2u);
}

TEST(ObjectPool, DelayedDespawnWaitsInGameTimeAndAForeignObjectIsDestroyed) {
    PoolScene s;
    SceneObject& spark = s.pool->Spawn(s.spark, s.holder);
    // The 0.1 s must run out after the fourth frame and by the eighth.
    s.pool->Despawn(spark, 0.1f);
    RunFrames(s.rt, 4);
    EXPECT_TRUE(spark.ActiveSelf());
    RunFrames(s.rt, 4);
    EXPECT_FALSE(spark.ActiveSelf());

    SceneObject& stranger = SceneObject::Create("Stranger");
    s.pool->Despawn(stranger);
    EXPECT_TRUE(stranger.IsMarkedForDestruction());
}

TEST(ObjectPool, ACopyDestroyedWhileOutOrWaitingIsForgotten) {
    PoolScene s;
    SceneObject& spark = s.pool->Spawn(s.spark, s.holder);
    s.pool->Despawn(spark, 0.1f);
    // The copy is a child of the holder and goes with it while its despawn is still pending.
    Destroy(s.holder);
    RunFrames(s.rt, 10);  // the due despawn finds nothing to touch
    EXPECT_EQ(s.pool->LiveCount(), 0u);
    EXPECT_EQ(s.pool->FreeCount(s.spark), 0u);
    SceneObject& fresh = s.pool->Spawn(s.spark);
    EXPECT_TRUE(fresh.ActiveSelf());
}

}  // namespace
}  // namespace engine
