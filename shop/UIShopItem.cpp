/*
 * Fills a shop slot from a catalogue record and carries out what the player does with it. SetData
 * stores the record and calls Refresh, which sets the marks and the selection; selecting a slot
 * sets up the screen's shared buttons and equips an owned item not yet in use. Buy and WatchVideo
 * check the record again and do not rely on which button was showing. SetCurrent has two overloads
 * with very different effects: a bool only switches the mark, an int equips and saves.
 */
#include "shop/UIShopItem.h"

#include <string>

#include "analytics/GAWrapper.h"
#include "core/Game.h"
#include "core/User.h"
#include "engine/prefs/PrefsBatch.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/ShopData.h"
#include "shop/ShopPage.h"
#include "shop/ShopScreen.h"
#include "shop/ShopVideoUnlock.h"

namespace {

void Show(engine::Button* button, bool on) {
    if (button != nullptr) button->Object().SetActive(on);
}

void Show(engine::SceneObject* object, bool on) {
    if (object != nullptr) object->SetActive(on);
}

}  // namespace

// The car must not be null. m_ShopItemData points to the same record as the typed pointer and
// serves the code common to all kinds. A refill does not clear typed pointers left by another
// kind, so m_type decides which of them count.
void UIShopItem::SetData(ShopPage* page, ShopCars* cars, ShopCarData* car) {
    m_type = ShopType::Car;
    m_page = page;
    m_ShopData = m_ShopCars = cars;
    m_ShopItemData = m_ShopCarData = car;
    if (Icon != nullptr) {
        Icon->SetSprite(car->Icon);
        const ShopColourData* colour = car->CurrentColour();
        Icon->color = colour != nullptr ? colour->Mat1 : engine::Color::White();
    }
    Refresh();
}

void UIShopItem::SetData(ShopPage* page, ShopCars* cars, ShopCarData* car, ShopColourData* colour) {
    m_type = ShopType::Colour;
    m_page = page;
    m_ShopData = m_ShopCars = cars;
    m_ShopCarData = car;
    m_ShopItemData = m_ShopColourData = colour;
    if (Icon != nullptr) {
        Icon->SetSprite(colour->Icon);
        Icon->color = colour->Mat1;
    }
    Refresh();
}

void UIShopItem::SetData(ShopPage* page, ShopControls* controls, ShopControlData* control) {
    m_type = ShopType::Control;
    m_page = page;
    m_ShopData = m_ShopControls = controls;
    m_ShopItemData = m_ShopControlData = control;
    if (Icon != nullptr) {
        Icon->SetSprite(control->SteerWheel);
        Icon->color = engine::Color::White();
    }
    Refresh();
}

bool UIShopItem::Offered() const {
    if (m_ShopItemData == nullptr || m_ShopItemData->Placeholder) return false;
    if (m_type != ShopType::Colour) return true;
    return m_ShopCarData != nullptr && !m_ShopCarData->Lock && !m_ShopCarData->Placeholder;
}

void UIShopItem::Refresh() {
    if (m_ShopItemData == nullptr) return;
    const ShopItemData& item = *m_ShopItemData;
    if (Icon != nullptr) Icon->SetEnabled(!item.Placeholder);  // a placeholder has no picture
    SetCurrent(item.Used);
    // Compares the record's Index, not the slot's position, so the selection stays with its item
    // when paging refills the slots. For the selected item this call does more than draw: it
    // resets the shop's buttons and may equip.
    SetSelect(m_page != nullptr && m_page->SelectedItemIdx == item.Index);
    SetLock(item.Lock);
    Show(Ad, item.WatchVideo && item.Lock);
    if (AdText != nullptr)
        AdText->SetText(std::to_string(item.VideoWatched) + "/" + std::to_string(item.VideoCount));
}

void UIShopItem::SetCurrent(bool current) {
    Show(CurrentIcon, current);
}

void UIShopItem::RefreshCurrent() {
    if (m_ShopItemData != nullptr) SetCurrent(m_ShopItemData->Used);
}

void UIShopItem::SetLock(bool locked) {
    Show(Lock, locked);
    // Works one way only: locking again does not bring the video badge back; Refresh does that.
    if (!locked) Show(Ad, false);
}

void UIShopItem::SetSelect(bool sel) {
    IsSelect = sel;
    Show(SelectFrame, sel);
    // The buttons and the controls preview are shared by the whole screen and describe the
    // selected item, so a slot losing its selection must leave them alone.
    if (!sel || m_ShopItemData == nullptr) return;
    ShopScreen* shop = m_page != nullptr ? m_page->Shop : nullptr;
    if (shop == nullptr) return;
    if (m_type == ShopType::Control && m_ShopControlData != nullptr) {
        if (shop->GearRailImg != nullptr) shop->GearRailImg->SetSprite(m_ShopControlData->GearRail);
        if (shop->GearStickImg != nullptr) shop->GearStickImg->SetSprite(m_ShopControlData->GearStick);
        if (shop->SteerWheelImg != nullptr) shop->SteerWheelImg->SetSprite(m_ShopControlData->SteerWheel);
    }
    // Hidden first because the two early returns below deal only with the other two buttons.
    Show(shop->BtnBuyNoMoney, false);
    const ShopItemData& item = *m_ShopItemData;
    if (!item.Lock || !Offered()) {
        Show(shop->BtnBuy, false);
        Show(shop->BtnVideo, false);
        // Equipping saves, so only an item not yet in use is equipped (a page refill reselects it).
        if (!item.Lock && !item.Used) SetCurrent(item.Index);
        return;
    }
    if (item.WatchVideo) {
        Show(shop->BtnBuy, false);
        Show(shop->BtnVideo, true);
        return;
    }
    Show(shop->BtnVideo, false);
    for (engine::Text* label : shop->BtnBuyCoinTexts)
        if (label != nullptr) label->SetText(std::to_string(item.Coin));
    // The same limit as in Buy: a balance of 100 is enough for a price of 100. Exactly one of the
    // two buttons is shown.
    const bool affordable = GGame::Game::User().Coins.Value() >= item.Coin;
    Show(shop->BtnBuy, affordable);
    Show(shop->BtnBuyNoMoney, !affordable);
}

// The argument is ignored and only selects this overload; the index comes from the slot's record.
void UIShopItem::SetCurrent(int) {
    if (!Offered()) return;
    // The record says what is in use as soon as CarSkin does: both in one commit.
    engine::PrefsBatch batch;
    // A colour is equipped on the car the page shows, not in a catalogue of its own. Its
    // m_ShopData is the cars catalogue, which is the one saved below.
    if (m_type == ShopType::Colour) {
        auto* colours = dynamic_cast<ShopPage_Colours*>(m_page);
        if (colours != nullptr && colours->ShopCarData() != nullptr)
            colours->ShopCarData()->SetCurrentColour(m_ShopItemData->Index);
    } else if (m_ShopData != nullptr) {
        m_ShopData->SetCurrent(m_ShopItemData->Index);
    }
    if (m_ShopData != nullptr) m_ShopData->Save();
    // The item in use until now may sit in another slot, so the whole page redraws its marks.
    if (m_page != nullptr) m_page->RefreshCurrent();
}

void UIShopItem::OnClick() {
    // The page holds SelectedItemIdx, so a tap goes through it and the slot does not select
    // itself.
    if (m_page != nullptr) m_page->OnSelect(this);
}

void UIShopItem::Buy() {
    if (!Offered() || m_ShopData == nullptr) return;
    ShopItemData& item = *m_ShopItemData;
    // Video items are not sold for coins; they unlock through WatchVideo.
    if (!item.Lock || item.WatchVideo) return;
    User& user = GGame::Game::User();
    const int before = user.Coins.Value();
    if (before < item.Coin) return;
    {
        // The coins, the unlock and the equip (record and CarSkin) are one commit: a kill keeps all or none.
        engine::PrefsBatch batch;
        user.Coins.SetValue(before - item.Coin);
        // Must come before SetCurrent, whose Save writes the catalogue: the other way round, the
        // saved record would still have the item locked after the coins were spent.
        item.Lock = false;
        SetCurrent(item.Index);
    }
    // Placed after the block, so that the batch has closed and its writes are there to flush.
    engine::Prefs::Flush();  // paid for: the purchase must outlast a power cut
    SetLock(false);
    ShopScreen* shop = m_page != nullptr ? m_page->Shop : nullptr;
    if (shop != nullptr) {
        Show(shop->BtnBuyNoMoney, false);
        Show(shop->BtnBuy, false);
        Show(shop->BtnVideo, false);
        // Takes the old balance because Coins already holds the new one: from 500 with a price of
        // 200, the display counts down from 500 to 300.
        shop->OnBought(before);
    }
    // Reporting comes last, so a missing analytics object skips the reports and nothing of the
    // purchase.
    GAWrapper* analytics = GAWrapper::Instance;
    if (analytics == nullptr) return;
    switch (m_type) {
        case ShopType::Car:
            analytics->PE_ShopGetCar(item.Index);
            break;
        case ShopType::Control:
            analytics->PE_ShopGetControl(item.Index);
            analytics->RE_ShopGoldBuySteerWheel(item.Index, item.Coin);
            break;
        case ShopType::Colour:
            analytics->PE_ShopGetColor(m_ShopCarData != nullptr ? m_ShopCarData->Index : 0, item.Index);
            break;
    }
}

void UIShopItem::WatchVideo() {
    if (!Offered() || m_ShopData == nullptr) return;
    if (!m_ShopItemData->Lock || !m_ShopItemData->WatchVideo) return;
    // The request names the records and not this slot, which may show another item, or be gone,
    // when the video ends.
    ShopVideoUnlock unlock;
    unlock.kind = static_cast<int>(m_type);
    unlock.catalogue = m_ShopData;
    // For a control this may be null or a car left from an earlier fill; OnUnlockVideo uses it
    // only for a colour.
    unlock.car = m_ShopCarData;
    unlock.item = m_ShopItemData;
    RequestVideoUnlock(unlock);
}
