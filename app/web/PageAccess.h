#pragma once
// The page's screen reader: the game's buttons and pictures mirrored as focusable elements over the
// canvas, where each is drawn, and a live region that says where the game's focus went and every line the
// game speaks (picture names, the level tip, the titles), even with Voice off. The page's focus and the
// game's are one: the element the player (or a screen reader) focuses takes the game's focus, and keys
// that move the game's focus move the page's. Activating an element presses it through the game's one
// pointer path.
//
// One call a browser frame: it asks the page what the layer did, and looks at the screen only after frames
// that drew something (see engine::AccessMirror); the page's elements change only with the screen.
#include "engine/render/Letterbox.h"
#include "engine/ui/AccessMirror.h"

class AudioManager;

namespace app {

class PageAccess final : public engine::AccessSink {
public:
    PageAccess();

    // After a browser frame: `drew` when it changed the canvas; `box` where the game lies on it.
    void Frame(bool drew, double now, const engine::Letterbox& box);

    void Layout(std::span<const engine::AccessItem> items, int generation) override;
    void Focus(int index) override;

private:
    void SayNewLines();

    engine::AccessMirror mirror_;
    engine::Letterbox box_;
    const AudioManager* lines_ = nullptr;  // identity only: the manager whose lines were counted
    unsigned linesSaid_ = 0;
};

}  // namespace app
