#pragma once
// The shop: three tab pages (cars, the selected car's colours, steering controls) over the catalogues,
// six item slots paged by swipe, the controls preview, and the buy, no-money and video buttons for the
// selected item; the coin balance counts down on a purchase.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "ui/UIScreen.h"

namespace engine {
class Animator;
class Button;
class Image;
class SceneObject;
class Text;
struct FingerRelease;
}  // namespace engine
class ShopItemData;
class ShopPage;
class UIShopItem;

class ShopScreen : public UIScreen {
public:
    static constexpr float kSwipeShare = 0.1f;  // of the screen, to count as a swipe
    static constexpr float kCountDownSeconds = 0.6f;

    engine::Animator* Anim = nullptr;
    engine::SceneObject* SteerWheelPreview = nullptr;
    engine::SceneObject* GearPreview = nullptr;
    engine::SceneObject* PageRect = nullptr;
    engine::Image* GearRailImg = nullptr;
    engine::Image* GearStickImg = nullptr;
    engine::Image* SteerWheelImg = nullptr;
    std::vector<ShopPage*> Pages;
    ShopPage* m_currentPage = nullptr;
    std::vector<engine::Color> TabBgColors;
    engine::Text* Title = nullptr;
    std::vector<UIShopItem*> ShopItems;
    std::vector<engine::SceneObject*> PagePoints;
    std::vector<engine::SceneObject*> PageSelectPoints;
    engine::Button* BtnBuy = nullptr;
    engine::Button* BtnBuyNoMoney = nullptr;
    engine::Button* BtnVideo = nullptr;
    std::vector<engine::Text*> BtnBuyCoinTexts;
    engine::Text* Balance = nullptr;  // the coin balance shown

    void SetPage(ShopPage* page);
    void ShowControlsPreview();
    void HideControlsPreview();
    // A swipe that starts on the page area pages the items: right for the previous page, else the next.
    void OnFingerUp(const engine::FingerRelease& finger);
    void OnClickBuy();
    // A rewarded video for the selected item.
    void OnClickWatchVideo();
    void OnClickClose();
    // The selected slot, or null.
    UIShopItem* SelectedSlot() const;
    // After a purchase: the balance counts down to the new one with the cash sound.
    void OnBought(int coinsBefore);
    // Refills the shown page from the catalogues after a video counted for `changed`; when it is shown,
    // it becomes the selected item, so that its buttons follow (and the refill equips nothing else).
    void RefreshShown(const ShopItemData* changed);

    // The live shop screens, so that a late video outcome finds the one still open.
    static const std::vector<ShopScreen*>& Live() { return live_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline std::vector<ShopScreen*> live_;
    engine::Connection fingerUp_;
};
