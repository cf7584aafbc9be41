/*
 * Checks that a component claiming a static instance pointer stays unique across scene loads. The
 * first copy to wake takes the pointer and is kept alive; a later copy destroys itself, and its
 * release must leave the pointer alone.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"

namespace engine {
namespace {

class Keeper : public Component {
public:
    static inline Keeper* Instance = nullptr;

protected:
    void Awake() override { ClaimSingleInstance(Instance, *this, InstanceLifetime::KeptAlive); }
    void OnDestroy() override { ReleaseSingleInstance(Instance, *this); }
};

TEST(SingleInstance, SecondCopyDestroysItselfAndTheFirstSurvivesSceneLoads) {
    {
        // The inner scope ends the runtime before the last check, so that destroying the surviving
        // component releases the static pointer.
        Runtime rt;
        rt.Scenes().RegisterScene("A", [](Scene&) { SceneObject::Create("First").AddComponent<Keeper>(); });
        rt.Scenes().RegisterScene("B", [](Scene&) { SceneObject::Create("Second").AddComponent<Keeper>(); });
        rt.Scenes().LoadScene("A");
        Keeper* first = Keeper::Instance;
        ASSERT_NE(first, nullptr);
        rt.Scenes().LoadScene("B");
        rt.Frame(1.f / 60);
        EXPECT_EQ(Keeper::Instance, first);  // the copy's destruction did not clear it
        EXPECT_NE(rt.Scenes().FindObject("/First"), nullptr);
        EXPECT_EQ(rt.Scenes().FindObject("/Second"), nullptr);
    }
    EXPECT_EQ(Keeper::Instance, nullptr);
}

}  // namespace
}  // namespace engine
