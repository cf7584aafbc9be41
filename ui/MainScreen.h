#pragma once
// The hall's level list screen.
#include "engine/scene/Component.h"

class MainScreen : public engine::Component {
public:
    bool NeedClickToStart = false;  // not read

    // Opens the settings screen (no button sound).
    void ClickSetting();
    // Starts play when `lv` is open (not above the player's level): the reload, entry into play and a
    // fresh line board, so that lines of an attempt left half-way do not stay on the board.
    void OnClickLevel(int lv);
    // The back action in the hall: asks before the game ends.
    void OnClickBack();

    // Hooks of the template that carry no behaviour.
    void RefreshLevelList() {}
    void ShowLockLevelToast() {}
    void ToastEnd() {}
};
