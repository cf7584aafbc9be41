/*
 * Keeps one page of the shop current and routes input to it. Start opens the first page, and
 * SetPage makes the chosen page active, which fills the slots all pages share. Swipes turn the
 * current page's groups of items, while the buy and video buttons act on the slot marked as
 * selected. OnBought and RefreshShown bring the balance and slots up to date after a change. A
 * screen is listed in live_ from Awake until OnDestroy.
 */
#include "shop/ShopScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Game.h"
#include "core/User.h"
#include "device/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shop/ShopPage.h"
#include "shop/UIShopItem.h"
#include "ui/ScreenTransition.h"

void ShopScreen::Awake() {
    live_.push_back(this);
    // The handler captures this, so OnDestroy resets the subscription before the screen goes away.
    fingerUp_ =
        engine::Input::OnFingerUp([this](const engine::FingerRelease& finger) { OnFingerUp(finger); });
}

void ShopScreen::Start() {
    if (Balance != nullptr) Balance->SetText(std::to_string(GGame::Game::User().Coins.Value()));
    // Hidden before the first page opens, because a controls page in first place turns the preview
    // on again.
    HideControlsPreview();
    if (!Pages.empty()) SetPage(Pages[0]);
}

void ShopScreen::OnDestroy() {
    fingerUp_.Reset();
    live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end());
}

void ShopScreen::SetPage(ShopPage* page) {
    // Choosing the current tab again does nothing, so the group of items being viewed and the
    // selection stay.
    if (page == m_currentPage) return;
    m_currentPage = page;
    for (ShopPage* p : Pages) {
        if (p == nullptr) continue;
        if (p == page)
            p->SetActive();
        else
            p->SetInactive();
    }
}

void ShopScreen::ShowControlsPreview() {
    if (SteerWheelPreview != nullptr) SteerWheelPreview->SetActive(true);
    if (GearPreview != nullptr) GearPreview->SetActive(true);
    if (Anim != nullptr) Anim->SetBool("page_controls", true);
}

void ShopScreen::HideControlsPreview() {
    if (SteerWheelPreview != nullptr) SteerWheelPreview->SetActive(false);
    if (GearPreview != nullptr) GearPreview->SetActive(false);
    if (Anim != nullptr) Anim->SetBool("page_controls", false);
}

void ShopScreen::OnFingerUp(const engine::FingerRelease& finger) {
    // Where the finger went down decides whether the swipe counts; it may be lifted outside the
    // page area.
    if (PageRect == nullptr || !PageRect->Transform().WorldRect().Contains(finger.startScreenPosition))
        return;
    // The screen is stretched over the canvas: its rect is the screen's size in the input's units.
    const engine::Rect screen = Object().Transform().WorldRect();
    if (screen.width <= 0.f || screen.height <= 0.f) return;
    // Each axis is measured as a share of the screen, so the threshold does not depend on
    // resolution: 200 units across a width of 1000 is 0.2.
    const float dx = (finger.screenPosition.x - finger.startScreenPosition.x) / screen.width;
    const float dy = (finger.screenPosition.y - finger.startScreenPosition.y) / screen.height;
    if (std::sqrt(dx * dx + dy * dy) <= kSwipeShare || m_currentPage == nullptr) return;
    // Length uses both axes but direction only the horizontal one: dragging right goes back a
    // page.
    if (dx > 0.f)
        m_currentPage->LastPage();
    else
        m_currentPage->NextPage();
}

UIShopItem* ShopScreen::SelectedSlot() const {
    for (UIShopItem* slot : ShopItems)
        if (slot != nullptr && slot->IsSelect) return slot;
    return nullptr;
}

void ShopScreen::OnClickBuy() {
    if (UIShopItem* slot = SelectedSlot()) slot->Buy();
}

void ShopScreen::OnClickWatchVideo() {
    if (UIShopItem* slot = SelectedSlot()) slot->WatchVideo();
}

void ShopScreen::OnClickClose() {
    CloseScreen(Object());
}

void ShopScreen::OnBought(int coinsBefore) {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlaySound("Cash_Appear", 1.f);
    if (Balance == nullptr) return;
    // The coins must already be spent when this is called, since the count runs from coinsBefore
    // to the stored value.
    const int after = GGame::Game::User().Coins.Value();
    engine::Text* balance = Balance;
    engine::Tween::Float(static_cast<float>(coinsBefore), static_cast<float>(after), kCountDownSeconds,
                         [balance](float shown) { balance->SetText(std::to_string(std::lround(shown))); })
        .SetUpdate(true)
        .SetTarget(balance->Object());
}

void ShopScreen::RefreshShown(const ShopItemData* changed) {
    if (m_currentPage == nullptr) return;
    for (size_t i = 0; i < ShopItems.size(); ++i)
        if (ShopItems[i] != nullptr && ShopItems[i]->Object().ActiveSelf() &&
            ShopItems[i]->m_ShopItemData == changed)
            m_currentPage->SelectedItemIdx = m_currentPage->itemStartIdx + static_cast<int>(i);
    m_currentPage->RefreshPage();
}
