#pragma once
// The success screen's way into the coin reward popup: a button that opens the scene "CoinReward" once.
#include "engine/scene/Component.h"

class CoinRewardButton : public engine::Component {
public:
    // The button's handler: hides the button and opens the coin reward popup through the game flow.
    void OnClickCoinReward();
};
