/*
 * Delivers events, named by a type string, to two kinds of receivers: event objects built from a
 * class table, and listeners added at run time. Both Send forms go through Dispatch, which calls
 * the event objects first and the listeners second, in the order they were added. A receiver that
 * throws is logged and the rest still run. The listener map is one static shared by all managers,
 * and Init, which the constructor runs, empties it, so listeners must be added after the manager
 * is built. Removal only marks a listener; marked entries are erased when no send is running.
 */
#include "framework/events/EventManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace framework {
namespace {

void LogFailure(std::string_view type, std::string_view receiver, const char* what) {
    engine::Log::Error("EventManager: " + std::string(receiver) + " of \"" + std::string(type) +
                       "\" failed: " + what);
}

}  // namespace

// `paramNum` chooses which delegate is compared: 1 for the one-argument form, 0 for the form
// without. With any other number nothing is equal, and a listener whose owner is gone does not
// even equal itself.
bool EventListener::IsEqual(const EventListener& l, int paramNum) const {
    // By the live owner, never by address alone: a new owner may be made where a freed one was.
    const engine::Component* owner = obj.Get();
    if (owner == nullptr || owner != l.obj.Get() || type != l.type) return false;
    if (paramNum == 1) return funcOneParamDelegate == l.funcOneParamDelegate;
    if (paramNum == 0) return funcDelegate == l.funcDelegate;
    return false;
}

EventManager::EventManager() : EventManager(FrameworkEventClasses()) {}

EventManager::EventManager(std::span<const EventClassEntry> classes) : classes_(classes) {
    Init();
}

// A function-local static is built on first use, so it is ready even for a caller running during
// static initialisation.
EventManager::ListenerMap& EventManager::listeners() {
    static ListenerMap map;
    return map;
}

void EventManager::Init() {
    // `allEvents` holds plain pointers to objects that `made_` owns, so the pointers are dropped
    // before the objects are freed.
    allEvents.clear();
    made_.clear();
    listeners().clear();
    for (const EventClassEntry& entry : classes_) {
        for (const GEventAttribute& tag : entry.tags) {
            // Each tag gets an instance of its own: a class with two tags yields two objects that
            // share no member state. One that is not an IEvent is logged and freed at the end of
            // this pass.
            std::unique_ptr<EventClassObject> instance = entry.create();
            auto* event = dynamic_cast<IEvent*>(instance.get());
            if (event == nullptr) {
                engine::Log::Error(std::string(entry.className) + " 没有继承IEvent");
                continue;
            }
            RegisterEvent(tag.Type, event);
            made_.push_back(std::move(instance));
        }
    }
}

// Registering the same pointer twice under a type keeps one entry. Ownership stays with the
// caller, so the object must live as long as it can still be sent to.
void EventManager::RegisterEvent(std::string_view eventType, IEvent* e) {
    auto it = allEvents.find(eventType);
    if (it == allEvents.end()) it = allEvents.emplace(std::string(eventType), std::vector<IEvent*>{}).first;
    if (std::find(it->second.begin(), it->second.end(), e) == it->second.end()) it->second.push_back(e);
}

void EventManager::AddListener(EventListener listener, int paramNum) {
    ListenerMap& map = listeners();
    auto it = map.find(listener.type);
    if (it == map.end()) it = map.emplace(listener.type, std::vector<EventListener>{}).first;
    // Marked entries do not count as duplicates, so a listener unregistered during a send can be
    // added again before that send ends.
    for (const EventListener& existing : it->second)
        if (!existing.cleared && existing.IsEqual(listener, paramNum)) return;
    it->second.push_back(std::move(listener));
}

// Goes through every type, and besides the listeners of `obj` also marks those whose owner is gone
// or being destroyed.
void EventManager::Unregister(const engine::Component& obj) {
    for (auto& [type, list] : listeners()) {
        for (EventListener& listener : list) {
            const engine::Component* owner = listener.obj.Get();
            if (listener.obj.Address() == &obj || owner == nullptr || owner->IsBeingDestroyed())
                listener.cleared = true;
        }
    }
    // Erasing during a send would shift the entries Dispatch is walking by index, so the last
    // Dispatch to finish does it instead.
    if (sending_ == 0) DropCleared();
}

void EventManager::DropCleared() {
    // Empty lists and their keys stay.
    for (auto& [type, list] : listeners())
        std::erase_if(list, [](const EventListener& listener) { return listener.cleared; });
}

template <class Call>
void EventManager::Dispatch(std::string_view type, bool withArgument, const Call& callEvent,
                            const std::function<void(EventListener&)>& callListener) {
    // A counter rather than a flag, because a receiver may send again: the inner send takes it
    // from 2 to 1 and leaves the erasing to the outer one.
    ++sending_;
    if (auto events = allEvents.find(type); events != allEvents.end()) {
        // By index over a count taken first: a receiver may register more (they run from the next send).
        const size_t count = events->second.size();
        for (size_t i = 0; i < count; ++i) {
            IEvent* event = events->second[i];
            if (event == nullptr) continue;
            try {
                callEvent(*event);
            } catch (const std::exception& e) {
                LogFailure(type, "an event object", e.what());
            } catch (...) {
                LogFailure(type, "an event object", "an unknown failure");
            }
        }
    }
    if (auto found = listeners().find(type); found != listeners().end()) {
        std::vector<EventListener>& list = found->second;
        // Listeners added during this send lie beyond the count: with two listeners, one that adds
        // a third still leaves the walk at two.
        const size_t count = list.size();
        for (size_t i = 0; i < count; ++i) {
            EventListener& listener = list[i];
            // An earlier receiver of this same send may have unregistered this one.
            if (listener.cleared) continue;
            if (listener.obj.Get() == nullptr) {
                // Its owner was freed without Unregister: calling it would touch freed memory.
                engine::Log::Error("EventManager: a listener of \"" + std::string(type) +
                                   "\" was skipped: its owner is gone");
                continue;
            }
            // Both forms can be stored under one type, but a send runs just the listeners whose
            // delegate matches it; the others are logged.
            const bool runnable =
                withArgument ? listener.funcOneParamDelegate.has_value() : listener.funcDelegate.has_value();
            if (!runnable) {
                engine::Log::Error("EventManager: a listener of \"" + std::string(type) + "\" takes " +
                                   (withArgument ? "no argument" : "an argument") + " and was not run");
                continue;
            }
            try {
                // The list may grow during the call, which would move `listener`: call a copy.
                callListener(listener);
            } catch (const std::exception& e) {
                LogFailure(type, "a listener", e.what());
            } catch (...) {
                LogFailure(type, "a listener", "an unknown failure");
            }
        }
    }
    if (--sending_ == 0) DropCleared();
}

void EventManager::Send(std::string_view type) {
    Dispatch(
        type, false, [](IEvent& event) { event.Handle(); },
        [](EventListener& listener) {
            // Dispatch has already checked that this delegate is set, so the optional can be
            // dereferenced.
            std::function<void()> call = listener.funcDelegate->call;
            call();
        });
}

// All receivers get a reference to the caller's own argument, so one that needs it after the send
// must copy it.
void EventManager::Send(std::string_view type, const EventArg& a) {
    Dispatch(
        type, true, [&a](IEvent& event) { event.Handle(a); },
        [&a](EventListener& listener) {
            std::function<void(const EventArg&)> call = listener.funcOneParamDelegate->call;
            call(a);
        });
}

size_t EventManager::EventCount(std::string_view type) const {
    auto it = allEvents.find(type);
    return it == allEvents.end() ? 0 : it->second.size();
}

// Entries marked during a send are still in the list and are left out here. One whose owner is
// gone counts until Unregister marks it.
size_t EventManager::ListenerCount(std::string_view type) {
    auto it = listeners().find(type);
    if (it == listeners().end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(),
                                             [](const EventListener& l) { return !l.cleared; }));
}

}  // namespace framework
