#pragma once
// The framework's publish/subscribe hub, keyed by event-type strings. Two kinds of receiver hang on a type:
// event objects (one instance of each tagged event class of the framework, made by the manager itself)
// and listeners (tagged handler methods of owner components, added with Register and removed with
// Unregister). Send runs the event objects and then the listeners of a type, in registration order; a
// receiver that throws is logged and the others still run.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "framework/events/EventClasses.h"
#include "framework/events/EventMethods.h"
#include "framework/events/GEvent.h"

namespace framework {

// A handler without parameter bound to an owner and a method; equal when both are the same.
struct EventDelegate {
    const void* owner = nullptr;
    const void* method = nullptr;
    std::function<void()> call;
    bool operator==(const EventDelegate& other) const {
        return owner == other.owner && method == other.method;
    }
};
// A handler with one parameter, likewise.
struct EventOneParamDelegate {
    const void* owner = nullptr;
    const void* method = nullptr;
    std::function<void(const EventArg&)> call;
    bool operator==(const EventOneParamDelegate& other) const {
        return owner == other.owner && method == other.method;
    }
};

struct EventListener {
    engine::ComponentRef<engine::Component> obj;  // the owner; Get() is null once it has been freed
    std::string type;
    std::optional<EventDelegate> funcDelegate;                  // set for a method without parameters
    std::optional<EventOneParamDelegate> funcOneParamDelegate;  // set for a method with one parameter
    bool cleared = false;  // removed by Unregister during a send; dropped when the send ends

    // Same live owner, same type and, for `paramNum` 0 or 1, the same handler of that kind; false otherwise
    // (a listener whose owner is gone equals nothing).
    bool IsEqual(const EventListener& l, int paramNum) const;
};

class EventManager {
public:
    // A manager over the framework's own event classes.
    EventManager();
    // A manager over another class table (tests use one holding faulty classes).
    explicit EventManager(std::span<const EventClassEntry> classes);
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // Clears the event objects and every listener of every manager, then makes and registers one instance
    // per tag of each class of the table.
    void Init();
    // Adds `e` (borrowed; it must outlive the manager) under `eventType` unless that list holds it already.
    void RegisterEvent(std::string_view eventType, IEvent* e);

    // Adds a listener for each tag of each method of T's table (T::EventMethods()): methods with none or
    // one parameter; those with more are skipped. The same owner, method and tag is added once.
    template <class T>
    void Register(T& obj);
    // Clears the listeners of `obj`, and those whose owner is gone or being destroyed.
    void Unregister(const engine::Component& obj);

    // Runs Handle() on the event objects of `type`, then the parameterless listeners.
    void Send(std::string_view type);
    // Runs Handle(a) on the event objects of `type`, then the one-parameter listeners.
    void Send(std::string_view type, const EventArg& a);

    size_t EventCount(std::string_view type) const;
    // Listeners of `type` in the shared map, cleared ones not counted.
    static size_t ListenerCount(std::string_view type);

private:
    using ListenerMap = std::map<std::string, std::vector<EventListener>, std::less<>>;
    // Shared by every manager, as listeners are registered with whichever manager an owner reaches.
    static ListenerMap& listeners();
    static void AddListener(EventListener listener, int paramNum);
    template <class Call>
    void Dispatch(std::string_view type, bool withArgument, const Call& callEvent,
                  const std::function<void(EventListener&)>& callListener);
    static void DropCleared();

    std::span<const EventClassEntry> classes_;
    std::map<std::string, std::vector<IEvent*>, std::less<>> allEvents;
    std::vector<std::unique_ptr<EventClassObject>> made_;  // the instances Init made
    static inline int sending_ = 0;
};

template <class T>
void EventManager::Register(T& obj) {
    static_assert(std::is_base_of_v<engine::Component, T>, "event listeners are scene components");
    for (const EventMethod<T>& method : T::EventMethods()) {
        if (method.paramCount > 1) continue;  // only none or one parameter make a handler
        EventListener prototype;
        prototype.obj = engine::ComponentRef<engine::Component>(obj);
        if (method.paramCount == 1 && method.oneParam != nullptr) {
            auto handler = method.oneParam;
            prototype.funcOneParamDelegate = EventOneParamDelegate{
                &obj, &method, [&obj, handler](const EventArg& a) { (obj.*handler)(a); }};
        } else if (method.paramCount == 0 && method.noParam != nullptr) {
            auto handler = method.noParam;
            prototype.funcDelegate = EventDelegate{&obj, &method, [&obj, handler] { (obj.*handler)(); }};
        } else {
            continue;  // the handler cannot be made
        }
        for (const GEventMethodAttribute& tag : method.tags) {
            EventListener listener = prototype;
            listener.type = std::string(tag.Type);
            AddListener(std::move(listener), method.paramCount);
        }
    }
}

}  // namespace framework
