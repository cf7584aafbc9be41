#pragma once
// One item slot of the shop's page area: the item's icon, the selection frame, the equipped mark, the
// lock badge and the video badge with its progress; selecting it equips an owned item or offers it.
#include "engine/scene/Component.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine
class ShopCarData;
class ShopCars;
class ShopColourData;
class ShopControlData;
class ShopControls;
class ShopData;
class ShopItemData;
class ShopPage;

class UIShopItem : public engine::Component {
public:
    enum class ShopType { Car = 0, Control = 1, Colour = 2 };

    engine::Image* Icon = nullptr;
    engine::SceneObject* SelectFrame = nullptr;
    engine::SceneObject* CurrentIcon = nullptr;
    engine::SceneObject* Ad = nullptr;
    engine::SceneObject* Lock = nullptr;
    engine::Text* AdText = nullptr;
    ShopCars* m_ShopCars = nullptr;
    ShopCarData* m_ShopCarData = nullptr;
    ShopControls* m_ShopControls = nullptr;
    ShopControlData* m_ShopControlData = nullptr;
    ShopColourData* m_ShopColourData = nullptr;
    ShopType m_type = ShopType::Car;
    ShopPage* m_page = nullptr;
    ShopItemData* m_ShopItemData = nullptr;
    bool IsSelect = false;
    ShopData* m_ShopData = nullptr;

    // Fills the slot with a car, a colour of a car, or a control, then refreshes it.
    void SetData(ShopPage* page, ShopCars* cars, ShopCarData* car);
    void SetData(ShopPage* page, ShopCars* cars, ShopCarData* car, ShopColourData* colour);
    void SetData(ShopPage* page, ShopControls* controls, ShopControlData* control);
    // Marks, badges and progress from the item's state.
    void Refresh();
    void SetCurrent(bool current);
    void RefreshCurrent();
    void SetLock(bool locked);
    // Frames the slot; a selected owned item is equipped, a locked one offered (buy, no money, video)
    // unless it cannot be had (a placeholder, or a colour of a car the player does not own).
    void SetSelect(bool sel);
    // Equips the item in its catalogue (a colour on its car) and saves the record with CarSkin in one
    // commit, then refreshes the page's marks.
    void SetCurrent(int idx);
    void OnClick();
    // Spends the price: unlocks, equips and saves in one commit, then reports; nothing for an owned or
    // video item, a placeholder, or a colour of a locked car.
    void Buy();
    // Asks for a rewarded video for a locked video item; see ShopVideoUnlock.
    void WatchVideo();

private:
    // A real item and, for a colour, one on a car the player owns: it can be bought or equipped.
    bool Offered() const;
};
