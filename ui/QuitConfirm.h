#pragma once
// The hall's question before the game ends: Quit ends the run, Stay (and the back action) closes it.
#include "ui/UIScreen.h"

class QuitConfirm : public UISingletonScreen<QuitConfirm> {
public:
    // Ends the run after this frame.
    void OnClickQuit();
    // Closes the question; the hall stays.
    void OnClickStay();
};
