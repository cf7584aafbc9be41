#pragma once
// The garage: the player's ride, and a button per skin; an owned skin is put on at a tap, a locked one
// says how it is won.
#include <vector>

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

protected:
    void Start() override;
};
