/*
 * Holds the tween manager to zero allocations per frame once its storage has grown. A warm-up runs
 * every kind of tween used here, then the same load runs again between Start and Stop of the
 * allocation counter.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// Goes back and forth for ever, each leg started from the previous one's callback.
struct Pinger {
    TweenManager* manager;
    SceneObject* object;
    int legs = 0;
    void Leg() {
        const float to = legs % 2 == 0 ? 100.f : 0.f;
        // The callback keeps a pointer to this object, so a Pinger must stay at its address while
        // the manager advances.
        manager->LocalMove(*object, Vec2{to, 0.f}, 0.2f).OnComplete([this] {
            ++legs;
            Leg();
        });
    }
};

TEST(TweenAllocationTest, WarmedUpFramesAllocateNothing) {
    Runtime rt;
    TweenManager manager;
    auto& a = SceneObject::Create("A");
    auto& b = SceneObject::Create("B");
    auto& image = b.AddComponent<Image>();
    float value = 0.f;
    Pinger pinger{&manager, &a};
    pinger.Leg();
    auto startSequence = [&] {
        manager.NewSequence()
            .Append(manager.Scale(b, Vec3{2.f, 2.f, 2.f}, 0.3f))
            .Join(manager.Fade(image, 0.f, 0.3f))
            .AppendInterval(0.1f)
            .AppendCallback([&value] { value += 1.f; })
            .Append(manager.Float(0.f, 1.f, 0.3f, [&value](float v) { value = v; }));
    };
    startSequence();
    for (int i = 0; i < 30; ++i) manager.Advance(0.05f, 0.05f);  // warm-up: every slot used once
    // Building the sequence happens before counting starts; only its playback is measured.
    startSequence();

    alloc_counter::Start();
    for (int i = 0; i < 60; ++i) manager.Advance(0.05f, 0.05f);
    EXPECT_EQ(alloc_counter::Stop(), 0u);
    // Warm-up lasts 1.5 s, room for at most seven legs of 0.2 s, so passing ten needs legs from
    // the counted frames.
    EXPECT_GT(pinger.legs, 10);  // legs started from callbacks inside the counted frames
    // The 0.7 s sequence is over by now; only the current leg remains.
    EXPECT_EQ(manager.ActiveCount(), 1u);
}

}  // namespace
}  // namespace engine
