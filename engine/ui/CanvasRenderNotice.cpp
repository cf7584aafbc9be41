/*
 * Holds one program-wide list of keyed listeners and calls them in turn, allowing the list to
 * change from inside a call. Removal only blanks the key, and the holes are swept out once no Send
 * is running, so that indices stay valid during the walk.
 */
#include "engine/ui/CanvasRenderNotice.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Listener {
    const void* key = nullptr;
    std::function<void()> call;
};

std::vector<Listener>& Listeners() {
    static std::vector<Listener> listeners;
    return listeners;
}
bool& HasHoles() {
    static bool holes = false;
    return holes;
}
// A depth and not a flag, because a listener may itself call Send; only the outermost one may
// sweep.
int& Sending() {
    static int depth = 0;
    return depth;
}

void Compact() {
    if (!HasHoles() || Sending() > 0) return;
    std::erase_if(Listeners(), [](const Listener& l) { return l.key == nullptr; });
    HasHoles() = false;
}

}  // namespace

void CanvasRenderNotice::Register(const void* key, std::function<void()> listener) {
    // Registering a key again replaces its listener and moves it to the end. The key must not be
    // null, as null marks a hole.
    Unregister(key);
    Listeners().push_back({key, std::move(listener)});
}

void CanvasRenderNotice::Unregister(const void* key) {
    for (Listener& l : Listeners()) {
        if (l.key != key) continue;
        l.key = nullptr;
        HasHoles() = true;
    }
    Compact();
}

void CanvasRenderNotice::Send() {
    ++Sending();
    // Fixed before the walk, so listeners added by a call wait for the next Send.
    const size_t count = Listeners().size();
    for (size_t i = 0; i < count; ++i) {
        if (Listeners()[i].key == nullptr) continue;
        // A copy (small captures stay in place, no allocation): the call may register more listeners,
        // which can move the storage under it.
        const std::function<void()> call = Listeners()[i].call;
        call();
    }
    --Sending();
    Compact();
}

size_t CanvasRenderNotice::Count() {
    size_t n = 0;
    for (const Listener& l : Listeners())
        if (l.key != nullptr) ++n;
    return n;
}

}  // namespace engine
