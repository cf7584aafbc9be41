#pragma once
// The tagged event classes of the framework library, as a static table: the language has no run-time
// attributes to scan, so each class is listed once here with its tags and a way to make an instance.
#include <memory>
#include <span>
#include <string_view>

#include "framework/events/GEvent.h"

namespace framework {

struct EventClassEntry {
    std::string_view className;
    std::span<const GEventAttribute> tags;  // the class's own tags, not its bases'
    std::unique_ptr<EventClassObject> (*create)();
};

// Makes an entry for class T from its own `Tags`.
template <class T>
constexpr EventClassEntry EventClassOf(std::string_view className) {
    return {className, std::span<const GEventAttribute>(T::Tags),
            []() -> std::unique_ptr<EventClassObject> { return std::make_unique<T>(); }};
}

// The framework library's tagged classes (the game's own tagged classes are not among them).
std::span<const EventClassEntry> FrameworkEventClasses();

}  // namespace framework
