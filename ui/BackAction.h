#pragma once
// The back action: Esc on the desktop and the phone's back key (one key, engine::Key::Back).
//
// A screen or popup takes part by carrying a BackAction component whose Answer does what its own way out
// does (the game screen's back button, a popup's close or no-thanks). When the key goes down, the
// BackAction enabled most recently (the screen opened last, so the one on top) answers first; an Answer
// that returns false passes the action to the one enabled before it. One press is answered once: it is
// marked used, so nothing else reads it that frame. While a full-screen advert is shown the game sees no
// key at all.
#include <functional>

#include "engine/scene/Component.h"

class BackAction : public engine::Component {
public:
    // True when the press was answered (even by doing nothing on purpose); false passes it on.
    std::function<bool()> Answer;

    // The BackAction that would answer first now, or null.
    static BackAction* Topmost();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
