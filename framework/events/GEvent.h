#pragma once
// Event objects of the event manager: the handler interface, its two abstract bases (without and with a
// typed argument), the tags that name event types, and the argument carriers.
#include <any>
#include <stdexcept>
#include <string_view>

namespace framework {

// The argument of an event sent with one: any value, or empty for none.
using EventArg = std::any;

// Raised by a handler that has no body for the way it was called.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The root of the classes the event manager can make from its class table; only IEvent ones register.
class EventClassObject {
public:
    virtual ~EventClassObject() = default;
};

// Names the event type under which the manager registers one instance of a class.
struct GEventAttribute {
    std::string_view Type;
};
// Names an event type on which an owner's method is called; a method may carry several.
struct GEventMethodAttribute {
    std::string_view Type;
};

class IEvent : public EventClassObject {
public:
    // An event sent without argument.
    virtual void Handle() = 0;
    // An event sent with an argument.
    virtual void Handle(const EventArg& a) = 0;
};

template <class T = void>
class AEvent;

// An event without argument: Handle() runs Run(); Handle(a) is not implemented.
template <>
class AEvent<void> : public IEvent {
public:
    void Handle() override { Run(); }
    void Handle(const EventArg&) override {
        throw NotImplementedError("this event takes no argument: Handle(a) is not implemented");
    }
    virtual void Run() = 0;
};

// An event with an argument of type T: Handle(a) runs Run(a) (nullptr for an empty argument; an argument
// of another type raises std::bad_any_cast); Handle() is not implemented.
template <class T>
class AEvent : public IEvent {
public:
    void Handle() override {
        throw NotImplementedError("this event needs an argument: Handle() is not implemented");
    }
    void Handle(const EventArg& a) override {
        if (!a.has_value()) {
            Run(nullptr);
            return;
        }
        const T* value = std::any_cast<T>(&a);
        if (value == nullptr) throw std::bad_any_cast();
        Run(value);
    }
    virtual void Run(const T* a) = 0;
};

// The empty base of event arguments.
struct EventData {
    virtual ~EventData() = default;
};
struct RechargeEventData : EventData {
    std::string_view identifier;
};

}  // namespace framework
