// The yard's track driven as a player would, at full throttle: off the ledge the car lands hard (the camera
// shakes, a pooled dust puff flies at the contact and hands itself back), and it can drive back over the
// ledge and land hard again with the same puff.
#include <gtest/gtest.h>

#include <algorithm>

#include "YardScene.h"
#include "device/CameraShake.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "yard/YardCar.h"

namespace {

constexpr float kDelta = 1.f / 60.f;
constexpr engine::Vec2 kPress{220.f, 500.f};  // where the yard scene's builder pressed
constexpr float kFullDeflection = 150.f;

struct Landing {
    bool shook = false;
    int puffParticles = 0;  // the most seen at once
};

class YardDrive : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        bench::YardScene::Build(runtime);
        car = runtime.Scenes().FindObject("/YardWorld/Car")->GetComponent<YardCar>();
        shake = runtime.Scenes().FindObject("/YardCamera")->GetComponent<CameraShake>();
        pool = runtime.Scenes().FindObject("/YardWorld")->GetComponent<engine::ObjectPool>();
        ASSERT_NE(car, nullptr);
    }
    void TearDown() override { engine::Log::SetConsole(true); }

    // Holds the joystick one way (+1 right, -1 left) for some seconds; what the hard landings showed.
    Landing Drive(float way, float seconds) {
        Landing seen;
        for (int frame = 0; frame < static_cast<int>(seconds / kDelta); ++frame) {
            runtime.Frame(kDelta, true, {kPress.x + way * kFullDeflection, kPress.y});
            seen.shook = seen.shook || shake->isRunning;
            if (engine::SceneObject* puff = runtime.Scenes().FindObject("/YardWorld/DustPuff");
                puff != nullptr && puff->ActiveSelf())
                seen.puffParticles = std::max(seen.puffParticles,
                                              puff->GetComponent<engine::ParticleSystem>()->particleCount());
        }
        return seen;
    }
    float CarX() const { return car->Transform().Position().x; }

    engine::Runtime runtime;
    YardCar* car = nullptr;
    CameraShake* shake = nullptr;
    engine::ObjectPool* pool = nullptr;
};

TEST_F(YardDrive, FullThrottleOffTheLedgeLandsHardAndTheWayBackLeadsToAnotherLanding) {
    const float start = CarX();
    const Landing first = Drive(1.f, 5.f);
    ASSERT_GE(car->HardLandings(), 1) << "the car drove " << CarX() - start << " m";
    EXPECT_TRUE(first.shook);
    EXPECT_GT(first.puffParticles, 5);
    Drive(0.f, 1.5f);
    const size_t made = pool->LiveCount();
    EXPECT_GE(made, 1u);
    EXPECT_EQ(pool->FreeCount(*car->DustPuff), made) << "every puff played out and came back";

    // Back over the drop and the ledge, then once more to the right.
    Drive(-1.f, 6.f);
    EXPECT_LT(CarX(), start + 10.f) << "the car climbed back over the ledge";
    const int before = car->HardLandings();
    const Landing second = Drive(1.f, 5.f);
    EXPECT_GT(car->HardLandings(), before);
    EXPECT_TRUE(second.shook);
    EXPECT_GT(second.puffParticles, 5) << "the pooled puffs play again";
    Drive(0.f, 1.5f);
    // Puffs come back once played out and serve later landings: the pool holds no more than the most
    // that were out at once.
    EXPECT_LT(pool->LiveCount(), static_cast<size_t>(car->HardLandings())) << "puffs were reused";
    EXPECT_EQ(pool->FreeCount(*car->DustPuff), pool->LiveCount()) << "every puff came back";
}

}  // namespace
