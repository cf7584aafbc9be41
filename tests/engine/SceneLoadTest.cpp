/*
 * Registers small scenes as builder functions and checks what loading, unloading, instantiating
 * and destroying do to the objects in them. A load changes the active scene at once, while the
 * removal of old objects is checked after a frame has run. A counting component records how often
 * objects wake and are destroyed, which tells a real destruction from an object that merely can't
 * be found.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Tallies are static, so they span all instances and would carry over between tests if SetUp did
// not zero them.
class Counter : public Component {
public:
    static inline int destroyed = 0;
    static inline int awake = 0;
    SceneObject* sibling = nullptr;  // set by the builder after creation
    bool sawSiblingAtAwake = false;

protected:
    void Awake() override {
        ++awake;
        // Records the state at the moment of waking; reading the pointer later could not show
        // whether it was set in time.
        sawSiblingAtAwake = sibling != nullptr;
    }
    void OnDestroy() override { ++destroyed; }
};

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Counter::destroyed = 0;
        Counter::awake = 0;
        rt.Scenes().RegisterScene("First", [](Scene&) {
            SceneObject::Create("Keep").AddComponent<Counter>();
            SceneObject::Create("Gone").AddComponent<Counter>();
        });
        rt.Scenes().RegisterScene("Second", [](Scene&) {
            auto& a = SceneObject::Create("A");
            auto& counter = a.AddComponent<Counter>();
            counter.sibling = &SceneObject::Create("B");  // wired after creation, before waking
        });
    }
    Runtime rt;
};

// Two objects are built and one is marked to be kept, so exactly one destruction is expected. The
// kept object stays findable by its path even though its scene, First, no longer exists.
TEST_F(SceneLoadTest, ReplacingLoadKeepsOnlyKeptAliveObjects) {
    rt.Scenes().LoadScene("First");
    DontDestroyOnLoad(*rt.Scenes().FindObject("/Keep"));
    rt.Frame(1.f / 60);
    rt.Scenes().LoadScene("Second");
    EXPECT_EQ(rt.Scenes().ActiveScene()->Name(), "Second");
    rt.Frame(1.f / 60);
    EXPECT_NE(rt.Scenes().FindObject("/Keep"), nullptr);
    EXPECT_EQ(rt.Scenes().FindObject("/Gone"), nullptr);
    EXPECT_NE(rt.Scenes().FindObject("/A"), nullptr);
    EXPECT_EQ(Counter::destroyed, 1);
    EXPECT_EQ(rt.Scenes().GetScene("First"), nullptr);
}

// No frame runs here: the objects are already awake when LoadScene returns, yet the sibling was
// wired first.
TEST_F(SceneLoadTest, BuilderWiresFieldsBeforeObjectsWake) {
    rt.Scenes().LoadScene("Second");
    auto* counter = rt.Scenes().FindObject("/A")->GetComponent<Counter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->sawSiblingAtAwake);
}

// An additive load leaves First active and its objects alive. Unloading Second returns true while
// it is loaded and false once it has gone.
TEST_F(SceneLoadTest, AdditiveLoadAndBackgroundUnload) {
    rt.Scenes().LoadScene("First");
    rt.Scenes().LoadScene("Second", LoadSceneMode::Additive);
    EXPECT_EQ(rt.Scenes().ActiveScene()->Name(), "First");
    rt.Frame(1.f / 60);
    EXPECT_NE(rt.Scenes().FindObject("/Gone"), nullptr);
    EXPECT_NE(rt.Scenes().FindObject("/A"), nullptr);
    EXPECT_TRUE(rt.Scenes().UnloadSceneAsync("Second"));
    EXPECT_NE(rt.Scenes().GetScene("First"), nullptr);
    rt.Frame(1.f / 60);
    EXPECT_EQ(rt.Scenes().FindObject("/A"), nullptr);
    EXPECT_NE(rt.Scenes().FindObject("/Gone"), nullptr);
    EXPECT_FALSE(rt.Scenes().UnloadSceneAsync("Second"));
}

TEST_F(SceneLoadTest, UnknownSceneIsLoggedAndSkipped) {
    EXPECT_EQ(rt.Scenes().LoadScene("Nope"), nullptr);
}

// The template receives the parent and passes it to Create, so the new root sits under it at once,
// and its component has woken exactly once without a frame.
TEST_F(SceneLoadTest, TemplatesBuildUnderAParent) {
    auto& parent = SceneObject::Create("Parent");
    Template tmpl = [](SceneObject* p) -> SceneObject& {
        auto& root = SceneObject::Create("Screen", p);
        root.AddComponent<Counter>();
        SceneObject::Create("Child", &root);
        return root;
    };
    SceneObject& made = rt.Scenes().Instantiate(tmpl, &parent);
    EXPECT_EQ(made.Parent(), &parent);
    EXPECT_EQ(made.Path(), "/Parent/Screen");
    EXPECT_NE(parent.Find("Screen/Child"), nullptr);
    EXPECT_EQ(Counter::awake, 1);
}

// Destroying A queues B from inside A's destruction hook. One frame must clear both, so requests
// made during destruction are handled in that same frame and not left for the next.
TEST_F(SceneLoadTest, ObjectsDestroyedByDestructionHooksGoTheSameFrame) {
    struct Chain : Component {
        SceneObject* next = nullptr;
        void OnDestroy() override { Destroy(next); }
    };
    auto& a = SceneObject::Create("A");
    auto& b = SceneObject::Create("B");
    a.AddComponent<Chain>().next = &b;
    Destroy(&a);
    rt.Frame(1.f / 60);
    EXPECT_EQ(rt.Scenes().FindObject("/A"), nullptr);
    EXPECT_EQ(rt.Scenes().FindObject("/B"), nullptr);
}

}  // namespace
}  // namespace engine
