#pragma once
// A tab page of the shop: its title and tab, the selected item, and which six items the slots show.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}
class ShopCarData;
class ShopCars;
class ShopControls;
class ShopScreen;
class UIShopItem;

class ShopPage : public engine::Component {
public:
    static constexpr int kItemsPerPage = 6;

    std::string Name;
    engine::Image* TabBg = nullptr;
    ShopScreen* Shop = nullptr;  // found among the page's ancestors when it wakes
    int SelectedItemIdx = -1;
    int itemStartIdx = 0;

    virtual int ItemCount() const { return 0; }
    virtual int GetCurrent() { return 0; }
    virtual void SetActive();
    virtual void SetInactive();
    virtual void RefreshPage() {}
    virtual void LastPage();
    virtual void NextPage();

    void OnClickTab();
    // Page dots for the pages of items (none for a single page) and the marker on the shown one.
    void RefreshSelectPoint();
    void OnSelect(UIShopItem* item);
    void RefreshCurrent();

protected:
    void Awake() override;
};

class ShopPage_Car : public ShopPage {
public:
    ShopCars* Data = nullptr;
    int ItemCount() const override;
    int GetCurrent() override;
    void SetActive() override;
    void RefreshPage() override;
};

class ShopPage_Colours : public ShopPage {
public:
    ShopPage_Car* PageCar = nullptr;
    ShopCars* Data = nullptr;
    ::ShopCarData* m_ShopCarData = nullptr;
    ::ShopCarData* ShopCarData() const { return m_ShopCarData; }
    int ItemCount() const override;
    // Takes the car selected on the car page (the car in use when that one is locked) and returns its
    // current colour.
    int GetCurrent() override;
    void SetActive() override;
    void RefreshPage() override;
};

class ShopPage_Controls : public ShopPage {
public:
    ShopControls* Data = nullptr;
    int ItemCount() const override;
    int GetCurrent() override;
    void SetActive() override;
    void RefreshPage() override;
};
