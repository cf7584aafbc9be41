#pragma once
// The tutorial overlay; its hooks carry no behaviour yet.
#include "ui/UIScreen.h"

class GuideScreen : public UISingletonScreen<GuideScreen> {
public:
    // Does nothing.
    void OnStartGame() {}
    // Does nothing.
    void OnGameFinish() {}
};
