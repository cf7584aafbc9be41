/*
 * Collects what the browser reports between frames and hands it to the game when asked. Key and
 * visibility events arrive through callbacks that only record state in the object; the Take
 * methods return what has gathered and reset it, so each report is given once. The pointer and the
 * back requests are instead fetched from the page at the moment of the call.
 */
#include "backends/web/WebInput.h"

#include <emscripten/html5.h>

#include <cstring>

#include "backends/web/WebBindings.h"

namespace engine::web {

// The browser keeps this as the callbacks' user data, so the object must stay at its address until
// the destructor clears them. The lambdas only adapt the return type to EM_BOOL.
WebInput::WebInput() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                    [](int type, const EmscriptenKeyboardEvent* event, void* self) {
                                        return static_cast<EM_BOOL>(OnKey(type, event, self));
                                    });
    emscripten_set_visibilitychange_callback(
        this, true, [](int type, const EmscriptenVisibilityChangeEvent* event, void* self) {
            return static_cast<EM_BOOL>(OnVisibility(type, event, self));
        });
}

WebInput::~WebInput() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
}

namespace {

// The page's names (KeyboardEvent.key) of the keys that move and use the game's focus.
struct PageKey {
    const char* name;
    Key key;
};
constexpr PageKey kFocusKeys[] = {{"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},
                                  {"ArrowDown", Key::Down}, {"Enter", Key::Return},     {" ", Key::Space},
                                  {"Tab", Key::Tab}};

}  // namespace

int WebInput::OnKey(int, const void* event, void* self) {
    const auto* key = static_cast<const EmscriptenKeyboardEvent*>(event);
    if (key->repeat) return 0;
    auto& input = *static_cast<WebInput*>(self);
    if (std::strcmp(key->key, "Escape") == 0) {
        input.escapes_++;
        return 1;  // the browser does nothing of its own with it (no leaving full screen half-way)
    }
    for (const PageKey& entry : kFocusKeys) {
        if (std::strcmp(key->key, entry.name) != 0) continue;
        input.keys_.Add(entry.key);
        return 1;  // the game's focus, not the page's: no scrolling, no moving off the canvas
    }
    // Zero leaves the key to the browser, so its own shortcuts keep working.
    return 0;
}

KeySet WebInput::TakeFocusKeys() {
    const KeySet keys = keys_;
    keys_.Clear();
    return keys;
}

int WebInput::OnVisibility(int, const void* event, void* self) {
    static_cast<WebInput*>(self)->hidden_ =
        static_cast<const EmscriptenVisibilityChangeEvent*>(event)->hidden;
    return 0;
}

PointerSample WebInput::Pointer(const Letterbox& box) const {
    // The page fills in pressed, x, y and cancelled, in that order, with x and y in pixels until
    // the letterbox converts them.
    float raw[4] = {0.f, 0.f, 0.f, 0.f};
    pl_pointer(raw);
    return {raw[0] != 0.f, box.ToCanvas({raw[1], raw[2]}), raw[3] != 0.f};
}

int WebInput::TakeBackActions() {
    // Esc presses counted here and back requests held by the page add up: two presses and one
    // request give 3.
    const int count = escapes_ + pl_take_back_requests();
    escapes_ = 0;
    return count;
}

std::optional<bool> WebInput::TakePauseChange() {
    // Compares with the last state reported, not with the last event, so repeated events for one
    // state give one notice.
    if (hidden_ == reportedHidden_) return std::nullopt;
    reportedHidden_ = hidden_;
    return hidden_;
}

}  // namespace engine::web
