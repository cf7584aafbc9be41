#pragma once
// The player's ride as the hall, the success card and the skin screens show it: the equipped shop car in
// its colour with a skin's picture on it. Follows the equipped car, colour and skin as they change.
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

class RideBadge : public engine::Component {
public:
    engine::Image* Car = nullptr;
    engine::Image* Skin = nullptr;
    int SkinId = -1;  // the skin shown; -1 follows the current skin

    // Shows the ride as it is now.
    void Refresh();

protected:
    void OnEnable() override;
    void Update() override;

private:
    int shownCar_ = -1, shownColour_ = -1, shownSkin_ = -1, shownUnlocked_ = -1;
};
