#pragma once
// The notice the UI sends just before the canvases are drawn, at the start of building a frame's draw
// list: graphics that build their geometry late (baked particles) listen to it.
#include <functional>

namespace engine {

class CanvasRenderNotice {
public:
    // Adds a listener under `key` (one per key); the key removes it again.
    static void Register(const void* key, std::function<void()> listener);
    static void Unregister(const void* key);
    // Calls every listener in order of registration. Listeners may register and unregister meanwhile:
    // one added now is first called next time, one removed now is not called again.
    static void Send();
    static size_t Count();
};

}  // namespace engine
