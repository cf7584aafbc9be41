/*
 * Pins down the order in which component hooks run: on creation, in frames, on activation, on
 * destruction and inside a build scope. A recording component appends its label and the hook's
 * name to one shared list, which the tests compare whole, so a missing, extra or misplaced call
 * fails. Where a test has several phases, it clears the list in between to look at one phase at a
 * time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Points at the running test's list and is null between tests. Recorder uses it unchecked, so its
// hooks must not run after TearDown; each test keeps its Runtime local, which ends it before that.
std::vector<std::string>* g_events = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    std::string label_;
    int updates = 0;

protected:
    void Awake() override { Log("awake"); }
    void OnEnable() override { Log("enable"); }
    void Start() override { Log("start"); }
    void Update() override {
        ++updates;
        Log("update");
    }
    void LateUpdate() override { Log("late"); }
    void OnDisable() override { Log("disable"); }
    void OnDestroy() override { Log("destroy"); }

private:
    void Log(const char* what) { g_events->push_back(label_ + ":" + what); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
    std::vector<std::string> events;
};

TEST_F(LifecycleTest, CreationHooksRunAtOnceAndStartPrecedesFirstUpdate) {
    Runtime rt;
    auto& obj = SceneObject::Create("A");
    obj.AddComponent<Recorder>("a");
    EXPECT_EQ(events, (std::vector<std::string>{"a:awake", "a:enable"}));
    events.clear();
    rt.Frame(1.f / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"a:start", "a:update", "a:late"}));
    events.clear();
    // The second frame shows that Start runs once and is not repeated with each update.
    rt.Frame(1.f / 60);
    EXPECT_EQ(events, (std::vector<std::string>{"a:update", "a:late"}));
    events.clear();
}

TEST_F(LifecycleTest, DestructionHappensAtEndOfFrameChildrenFirst) {
    Runtime rt;
    auto& parent = SceneObject::Create("P");
    parent.AddComponent<Recorder>("p");
    auto& child = SceneObject::Create("C", &parent);
    child.AddComponent<Recorder>("c");
    rt.Frame(1.f / 60);
    events.clear();
    // Only marks the parent and, through it, the child; the hooks wait for the end of the next
    // frame.
    Destroy(&parent);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(child.IsMarkedForDestruction());
    rt.Frame(1.f / 60);
    // There are no update or late entries, so objects marked for destruction are already passed
    // over by that frame's walks.
    EXPECT_EQ(events, (std::vector<std::string>{"c:disable", "c:destroy", "p:disable", "p:destroy"}));
    EXPECT_EQ(rt.Scenes().FindObject("/P"), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    Runtime rt;
    auto& obj = SceneObject::Create("A");
    obj.SetActive(false);
    // On an inactive object even Awake is withheld, and running a frame does not bring it on.
    obj.AddComponent<Recorder>("a");
    EXPECT_TRUE(events.empty());
    rt.Frame(1.f / 60);
    EXPECT_TRUE(events.empty());
    // The held-back hooks run inside this call, without waiting for a frame.
    obj.SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"a:awake", "a:enable"}));
    obj.SetActive(false);
    EXPECT_EQ(events.back(), "a:disable");
}

TEST_F(LifecycleTest, BuildScopeWakesTheWholeTreeTogether) {
    Runtime rt;
    {
        // The inner braces matter: leaving them ends the scope, and that is what releases the
        // held-back hooks.
        BuildScope build(rt);
        auto& a = SceneObject::Create("A");
        a.AddComponent<Recorder>("a");
        auto& b = SceneObject::Create("B", &a);
        b.AddComponent<Recorder>("b");
        EXPECT_TRUE(events.empty());
    }
    // The parent comes before the child, and each component gets Awake and OnEnable together; it
    // is not all the Awakes first.
    EXPECT_EQ(events, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable"}));
}

// The update walks visit only live components: a thousand inactive items cost nothing, and one that
// comes back takes its place in creation order, in the same frame when it comes after the one waking it.
TEST_F(LifecycleTest, UpdateWalksSkipInactiveObjectsAndKeepCreationOrder) {
    class Waker : public Component {
    public:
        SceneObject* target = nullptr;

    protected:
        void Update() override {
            g_events->push_back("waker:update");
            // Activates the target in the middle of the update walk, so the set of live components
            // changes while it is being walked.
            if (target != nullptr) target->SetActive(true);
        }
    };
    Runtime rt;
    auto& first = SceneObject::Create("First");
    first.AddComponent<Recorder>("first");
    auto& waker = SceneObject::Create("Waker").AddComponent<Waker>();
    auto& list = SceneObject::Create("List");
    SceneObject* items[1000];
    for (SceneObject*& item : items) {
        item = &SceneObject::Create("Item", &list);
        item->AddComponent<Recorder>("item");
    }
    // Lets every Start run while all objects are active, so no start entries turn up in the final
    // list.
    rt.Frame(1.f / 60);
    for (SceneObject* item : items) item->SetActive(false);
    first.SetActive(false);
    rt.Frame(1.f / 60);
    // The one left is the waker; the first object and all the items are off.
    EXPECT_EQ(rt.LiveComponentCount(), 1u);

    // The enable entry this records is wiped by the clear below, so the list covers just the
    // frame.
    first.SetActive(true);
    waker.target = items[500];
    events.clear();
    rt.Frame(1.f / 60);
    EXPECT_EQ(rt.LiveComponentCount(), 3u);
    // The item wakes inside the waker's update and was created after it, so the same walk still
    // reaches it. The waker has no LateUpdate of its own, hence two late entries for three live
    // components.
    EXPECT_EQ(events, (std::vector<std::string>{"first:update", "waker:update", "item:enable", "item:update",
                                                "first:late", "item:late"}));
}

}  // namespace
}  // namespace engine
