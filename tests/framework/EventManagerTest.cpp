/*
 * Drives an event manager that delivers named events to two kinds of receiver: component methods
 * listed with their tags by EventMethods(), and event objects found by a class table or added by
 * hand. Test owners append "label:what" to one calls list, so a comparison shows who ran and in
 * what order, while a captured log shows the sends that failed. Listeners are shared by the
 * managers, and building a new manager empties them, so a manager made at the start of a test also
 * clears what earlier tests left. A destroyed owner is gone only after the next frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "framework/events/EventManager.h"
#include "framework/events/EventName.h"

namespace framework {
namespace {

// An owner with the kinds of tagged methods a game component could have.
class Owner : public engine::Component {
public:
    // Not owned; while null, Record drops the entry.
    std::vector<std::string>* calls = nullptr;
    bool throws = false;
    std::string label = "owner";

    void OnCoin() { Record("coin"); }
    void OnTwoTags() { Record("two-tags"); }
    // An empty argument still runs the method and is recorded as "data none"; a value other than
    // an int would make any_cast throw.
    void OnData(const EventArg& a) {
        Record(a.has_value() ? "data " + std::to_string(std::any_cast<int>(a)) : std::string("data none"));
    }
    // Register passes over a method with two parameters despite its tag, so PurchaseOk keeps no
    // listener.
    void OnPair(const EventArg&, const EventArg&) { Record("pair"); }
    void OnFails() {
        if (throws) throw std::runtime_error("listener broke");
        Record("fails-not");
    }

    // Lists the tagged methods for Register. The arrays are static because the returned span only
    // points at them and is read after the call ends. Two tags on one method make a listener under
    // each name.
    static std::span<const EventMethod<Owner>> EventMethods() {
        static constexpr GEventMethodAttribute coin[] = {{EventName::CoinChanged}};
        static constexpr GEventMethodAttribute twoTags[] = {{EventName::GameStarted}, {EventName::GameOver}};
        static constexpr GEventMethodAttribute data[] = {{EventName::ItemSelectChanged}};
        static constexpr GEventMethodAttribute pair[] = {{EventName::PurchaseOk}};
        static constexpr GEventMethodAttribute fails[] = {{EventName::Relive}};
        static const EventMethod<Owner> methods[] = {
            EventMethod<Owner>::Of("OnCoin", &Owner::OnCoin, coin),
            EventMethod<Owner>::Of("OnTwoTags", &Owner::OnTwoTags, twoTags),
            EventMethod<Owner>::Of("OnData", &Owner::OnData, data),
            EventMethod<Owner>::Of("OnPair", &Owner::OnPair, pair),
            EventMethod<Owner>::Of("OnFails", &Owner::OnFails, fails),
        };
        return methods;
    }

private:
    void Record(const std::string& what) {
        if (calls != nullptr) calls->push_back(label + ":" + what);
    }
};

// An owner always made in the one slot, as an allocator hands a freed owner's memory to the next one.
alignas(std::max_align_t) unsigned char reusedSlot[1024];
class ReusedOwner : public Owner {
public:
    // Ignores the size and hands out the same slot each time, so at most one ReusedOwner may live
    // at once; the previous one must be destroyed, and a frame run, before the next is made.
    static void* operator new(std::size_t) { return reusedSlot; }
    static void operator delete(void*) {}
};
// operator new does not check the size, so this does.
static_assert(sizeof(ReusedOwner) <= sizeof(reusedSlot));

// A tagged class that is no event, and one with two tags.
class NotAnEvent final : public EventClassObject {
public:
    static constexpr GEventAttribute Tags[] = {{"Broken"}};
};
class Counted final : public AEvent<> {
public:
    static constexpr GEventAttribute Tags[] = {{"First"}, {"Second"}};
    // Static because the manager makes the event from the class table and the test never holds the
    // object.
    static inline int runs = 0;
    void Run() override { ++runs; }
};
class Typed final : public AEvent<int> {
public:
    static constexpr GEventAttribute Tags[] = {{"Typed"}};
    static inline std::vector<std::string> seen;
    void Run(const int* a) override { seen.push_back(a == nullptr ? "null" : std::to_string(*a)); }
};

class EventManagerTest : public ::testing::Test {
protected:
    Owner& MakeOwner(const std::string& label) {
        auto& owner = engine::SceneObject::Create(label).AddComponent<Owner>();
        owner.calls = &calls;
        owner.label = label;
        return owner;
    }
    engine::Runtime rt;
    std::vector<std::string> calls;
};

TEST_F(EventManagerTest, RegistrationRulesOfTaggedMethods) {
    EventManager manager;
    Owner& owner = MakeOwner("a");
    manager.Register(owner);
    manager.Register(owner);  // the same owner twice: each listener once per tag
    EXPECT_EQ(EventManager::ListenerCount(EventName::CoinChanged), 1u);
    EXPECT_EQ(EventManager::ListenerCount(EventName::GameStarted), 1u);
    EXPECT_EQ(EventManager::ListenerCount(EventName::GameOver), 1u);
    EXPECT_EQ(EventManager::ListenerCount(EventName::PurchaseOk), 0u) << "two parameters: never registered";

    manager.Send(EventName::GameStarted);
    manager.Send(EventName::GameOver);
    manager.Send(EventName::CoinChanged);
    manager.Send(EventName::PurchaseOk);
    // Registered twice, yet one coin entry; the two-tags method runs once for each of its names.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:two-tags", "a:two-tags", "a:coin"}));
}

TEST_F(EventManagerTest, SendsRunOnlyWhatIsRegisteredUnderTheExactType) {
    struct Case {
        std::string type;
        bool logsTest;
    };
    const Case cases[] = {{"EventName.Test", true}, {"Test", false}, {"Rate", false}, {"Nothing", false}};
    EventManager manager;
    for (const Case& c : cases) {
        // A fresh capture for each case keeps one send's output from counting for the next.
        engine::ScopedLogCapture log;
        manager.Send(c.type);
        EXPECT_EQ(log.Text().find("test") != std::string::npos, c.logsTest) << c.type;
        EXPECT_FALSE(log.Contains("failed")) << c.type;
    }
    EXPECT_EQ(manager.EventCount("EventName.Test"), 1u);
    EXPECT_EQ(manager.EventCount("Rate"), 0u) << "the game's event classes are outside the framework's table";
}

TEST_F(EventManagerTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    EventManager manager;
    Owner& first = MakeOwner("first");
    Owner& middle = MakeOwner("middle");
    Owner& last = MakeOwner("last");
    middle.throws = true;
    for (Owner* o : {&first, &middle, &last}) manager.Register(*o);
    engine::ScopedLogCapture log;
    manager.Send(EventName::Relive);
    // The middle owner throws before it records, so its absence shows the throw and "last" shows
    // the sending went on.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:fails-not", "last:fails-not"}));
    EXPECT_TRUE(log.Contains("listener broke"));
    // One newline means one log entry for the one failure.
    EXPECT_EQ(std::count(log.Text().begin(), log.Text().end(), '\n'), 1) << log.Text();
}

TEST_F(EventManagerTest, ArgumentsReachOnlyHandlersOfTheirKind) {
    EventManager manager;
    Owner& owner = MakeOwner("a");
    manager.Register(owner);
    {
        engine::ScopedLogCapture log;
        manager.Send(EventName::ItemSelectChanged, EventArg(7));
        manager.Send(EventName::ItemSelectChanged, EventArg());
        manager.Send(EventName::ItemSelectChanged);  // a one-parameter listener is not run without one
        EXPECT_TRUE(log.Contains("takes an argument"));
        manager.Send(EventName::CoinChanged, EventArg(1));  // and a parameterless one not with one
        EXPECT_TRUE(log.Contains("takes no argument"));
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"a:data 7", "a:data none"}));

    // Event objects: AEvent<> has no Handle(a); AEvent<T> takes a T, passes an empty one as null.
    Typed typed;
    manager.RegisterEvent("Typed", &typed);
    manager.RegisterEvent("Typed", &typed);  // the same object once
    engine::ScopedLogCapture log;
    manager.Send("Typed", EventArg(3));
    manager.Send("Typed", EventArg());
    // A string for an int event fails in the cast and is logged, not thrown to the sender; seen
    // stays as it was. The two spellings below cover the texts of different standard libraries.
    manager.Send("Typed", EventArg(std::string("text")));
    manager.Send("Typed");
    manager.Send("EventName.Test", EventArg(1));
    EXPECT_EQ(Typed::seen, (std::vector<std::string>{"3", "null"}));
    EXPECT_TRUE(log.Contains("bad any_cast") || log.Contains("bad_any_cast")) << log.Text();
    EXPECT_TRUE(log.Contains("not implemented"));
}

TEST_F(EventManagerTest, ClassTableScanRegistersEventsPerTagAndLogsOthers) {
    static const EventClassEntry table[] = {EventClassOf<NotAnEvent>("NotAnEvent"),
                                            EventClassOf<Counted>("Counted")};
    // Opened before the manager is built, as the constructor scans the table and logs then.
    engine::ScopedLogCapture log;
    EventManager manager(table);
    EXPECT_TRUE(log.Contains("NotAnEvent 没有继承IEvent"));
    EXPECT_EQ(manager.EventCount("Broken"), 0u);
    // The count is static, so it starts from zero here; the one class then answers to both tags,
    // giving 2.
    Counted::runs = 0;
    manager.Send("First");
    manager.Send("Second");
    EXPECT_EQ(Counted::runs, 2);
}

TEST_F(EventManagerTest, UnregisterAndNewManagersDropListeners) {
    EventManager first;
    Owner& a = MakeOwner("a");
    Owner& b = MakeOwner("b");
    first.Register(a);
    first.Register(b);
    first.Unregister(a);
    first.Send(EventName::CoinChanged);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:coin"}));

    // An owner destroyed without unregistering is skipped, and the next Unregister by anyone clears it.
    engine::Destroy(&b.Object());
    rt.Frame(1.f / 60);
    {
        engine::ScopedLogCapture log;
        first.Send(EventName::CoinChanged);
        EXPECT_TRUE(log.Contains("its owner is gone"));
    }
    Owner& c = MakeOwner("c");
    // c was never registered: its Unregister matters only for the sweep that drops entries whose
    // owner is gone, here b's.
    first.Unregister(c);
    EXPECT_EQ(EventManager::ListenerCount(EventName::CoinChanged), 0u);

    first.Register(c);
    EventManager second;  // a new manager empties the shared listeners
    EXPECT_EQ(EventManager::ListenerCount(EventName::CoinChanged), 0u);
    calls.clear();
    // c was registered through first, but the list is common to both managers, so first now finds
    // nothing to run.
    first.Send(EventName::CoinChanged);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventManagerTest, ANewOwnerWhereAFreedOneWasIsRegisteredAsItself) {
    EventManager manager;
    auto make = [this](const std::string& label) -> Owner& {
        auto& owner = engine::SceneObject::Create(label).AddComponent<ReusedOwner>();
        owner.calls = &calls;
        owner.label = label;
        return owner;
    };
    Owner& old = make("old");
    manager.Register(old);
    engine::Destroy(&old.Object());  // gone without Unregister
    rt.Frame(1.f / 60);
    Owner& fresh = make("fresh");
    // The test proves something only if both owners shared one address.
    ASSERT_EQ(static_cast<void*>(&fresh), static_cast<void*>(reusedSlot));
    manager.Register(fresh);
    manager.Send(EventName::CoinChanged);
    // Were listeners matched by address, the new owner would pass for the one already registered,
    // or be called through the old entry as well.
    EXPECT_EQ(calls, (std::vector<std::string>{"fresh:coin"}));

    // And the old owner's leftovers go with the next Unregister, not the new owner's listeners.
    Owner& bystander = MakeOwner("bystander");
    manager.Unregister(bystander);
    EXPECT_EQ(EventManager::ListenerCount(EventName::CoinChanged), 1u);
    manager.Unregister(fresh);
    EXPECT_EQ(EventManager::ListenerCount(EventName::CoinChanged), 0u);
    engine::Destroy(&fresh.Object());
    rt.Frame(1.f / 60);
}

TEST_F(EventManagerTest, EventNamesEqualTheirOwnNames) {
    // Pins the number of names and both ends of the list; adding a name means updating the 35.
    EXPECT_EQ(EventName::All.size(), 35u);
    EXPECT_EQ(EventName::All.front(), "None");
    EXPECT_EQ(EventName::All.back(), "HitBound");
    EXPECT_EQ(EventName::OnCubeColorChanged, "OnCubeColorChanged");
}

}  // namespace
}  // namespace framework
