#pragma once
// The page's input for the game: the primary pointer (mouse, pen or the first finger) in canvas units and
// its cancels, the back action (the browser's back button and Esc), the focus keys and the pause notice (the
// page hidden or shown again).
#include <optional>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/render/Letterbox.h"

namespace engine::web {

struct PointerSample {
    bool pressed = false;
    Vec2 position;           // canvas units, y up
    bool cancelled = false;  // the browser called the press before off (a system gesture, a call)
};

class WebInput {
public:
    WebInput();
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // The primary pointer now, through the canvas's letterbox; a cancel is reported once.
    PointerSample Pointer(const Letterbox& box) const;
    // Back actions asked for since the last call.
    int TakeBackActions();
    // The focus keys (arrows, Enter, Space, Tab) pressed since the last call.
    KeySet TakeFocusKeys();
    // True when the page went to the background, false when it came back, since the last call; nothing
    // when it did neither (or did both and ended where it was).
    std::optional<bool> TakePauseChange();

private:
    static int OnKey(int type, const void* event, void* self);
    static int OnVisibility(int type, const void* event, void* self);

    int escapes_ = 0;
    KeySet keys_;
    bool hidden_ = false;
    bool reportedHidden_ = false;
};

}  // namespace engine::web
