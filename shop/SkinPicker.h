#pragma once
// "My ride": the player's ride, and a button per skin; an owned skin is put on at a tap, a locked one
// says how it is won. "Surprise me" runs a highlight over the owned skins and puts on where it stops.
#include <vector>

#include "engine/routine/Routine.h"
#include "ui/UIScreen.h"

namespace engine {
class Text;
}
class CarSkinItemUI;

class SkinPicker : public UIScreen {
public:
    std::vector<CarSkinItemUI*> Items;  // as many as there are skins, or fewer
    engine::Text* Hint = nullptr;

    // Fills the buttons from the skin list, the current skin framed.
    void Refresh();
    // Puts on an owned skin with the button's burst; for a locked one, the hint says how to win it.
    void OnClickSkin(CarSkinItemUI& item);
    void OnClickClose();
    // A random pick among the owned skins other than the current one, shown as a highlight hopping over
    // the owned ones; nothing without another owned skin or while a pick runs.
    void OnClickRandom();

    static constexpr int kRandomHops = 12;
    static constexpr float kHopSeconds = 0.08f;  // real time, so that it runs over anything

protected:
    void Start() override;

private:
    engine::Routine RandomPick(std::vector<CarSkinItemUI*> owned, CarSkinItemUI* pick);
    bool picking_ = false;
};
