/*
 * Keeps a one-entry table for TestEvent in static storage, so the returned span stays valid.
 */
#include "framework/events/EventClasses.h"

#include "framework/events/TestEvent.h"

namespace framework {

std::span<const EventClassEntry> FrameworkEventClasses() {
    static const EventClassEntry classes[] = {EventClassOf<TestEvent>("TestEvent")};
    return classes;
}

}  // namespace framework
