/*
 * Decides which items the screen's shared slots show and which one is selected. Activating a page
 * takes the selected position from GetCurrent, sets itemStartIdx to the group of six that holds
 * it, then fills the slots; paging shifts itemStartIdx and fills them again. Slots, dots and title
 * belong to the screen, so refreshing a page that is not the current one would overwrite what the
 * current one shows. The colours page reads the car page's SelectedItemIdx when it is activated
 * and works from the car chosen then.
 */
#include "shop/ShopPage.h"

#include "engine/scene/SceneObject.h"
#include "engine/text/BoundTexts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/ShopData.h"
#include "shop/ShopScreen.h"
#include "shop/UIShopItem.h"

void ShopPage::Awake() {
    for (engine::SceneObject* node = Object().Parent(); node != nullptr && Shop == nullptr;
         node = node->Parent())
        Shop = node->GetComponent<ShopScreen>();
}

void ShopPage::OnClickTab() {
    if (Shop != nullptr) Shop->SetPage(this);
}

void ShopPage::SetActive() {
    if (Shop != nullptr && Shop->Title != nullptr) engine::SetTextKey(*Shop->Title, Name);
    if (TabBg != nullptr && Shop != nullptr && !Shop->TabBgColors.empty())
        TabBg->color = Shop->TabBgColors[0];
    // Must run before ItemCount: on the colours page GetCurrent also chooses the car whose colours
    // are counted.
    SelectedItemIdx = GetCurrent();
    // The first page of items that holds the selected one; stops once past the items.
    const int count = ItemCount();
    int start = 0;
    // Example: with 14 items and item 8 selected, start 0 covers 0 to 5 and fails, start 6 covers
    // 6 to 11 and is taken.
    for (;; start += kItemsPerPage) {
        if (start > count) break;
        if (SelectedItemIdx >= start && SelectedItemIdx < start + kItemsPerPage) break;
    }
    itemStartIdx = start;
    RefreshSelectPoint();
}

void ShopPage::SetInactive() {
    if (TabBg != nullptr && Shop != nullptr && Shop->TabBgColors.size() > 1)
        TabBg->color = Shop->TabBgColors[1];
}

void ShopPage::LastPage() {
    if (itemStartIdx <= 0) return;
    // Stops at 0 instead of going negative: from 12 it goes to 6, and from 6 (below 7) to 0.
    itemStartIdx = itemStartIdx < kItemsPerPage + 1 ? 0 : itemStartIdx - kItemsPerPage;
    RefreshPage();
    RefreshSelectPoint();
}

void ShopPage::NextPage() {
    // Refuses to move when the shown group reaches the end: 12 items at start 6 stay put, while 13
    // items move on to start 12.
    if (itemStartIdx + kItemsPerPage >= ItemCount()) return;
    itemStartIdx += kItemsPerPage;
    RefreshPage();
    RefreshSelectPoint();
}

void ShopPage::RefreshSelectPoint() {
    if (Shop == nullptr) return;
    // Rounds up, so 13 items give 18 / 6 = 3 pages and 6 items give 11 / 6 = 1, which shows no
    // dots.
    const int pages = (ItemCount() + kItemsPerPage - 1) / kItemsPerPage;
    for (size_t i = 0; i < Shop->PagePoints.size(); ++i)
        if (Shop->PagePoints[i] != nullptr)
            Shop->PagePoints[i]->SetActive(pages > 1 && static_cast<int>(i) < pages);
    for (size_t i = 0; i < Shop->PageSelectPoints.size(); ++i)
        if (Shop->PageSelectPoints[i] != nullptr)
            Shop->PageSelectPoints[i]->SetActive(static_cast<int>(i) == itemStartIdx / kItemsPerPage);
}

void ShopPage::OnSelect(UIShopItem* item) {
    if (Shop == nullptr) return;
    // Slots are numbered from 0 on each page, so the offset is added: slot 2 with itemStartIdx 6
    // is item 8. An item not among the slots leaves the index unchanged and deselects them all.
    for (size_t i = 0; i < Shop->ShopItems.size(); ++i)
        if (Shop->ShopItems[i] == item) SelectedItemIdx = itemStartIdx + static_cast<int>(i);
    for (UIShopItem* slot : Shop->ShopItems)
        if (slot != nullptr) slot->SetSelect(slot == item);
}

void ShopPage::RefreshCurrent() {
    if (Shop == nullptr) return;
    for (UIShopItem* slot : Shop->ShopItems)
        if (slot != nullptr) slot->RefreshCurrent();
}

namespace {

// Shows the slots that have an item at start + i, filled by `fill`, and hides the rest.
template <class Fill>
void FillSlots(ShopScreen* shop, int start, int count, Fill fill) {
    if (shop == nullptr) return;
    for (size_t i = 0; i < shop->ShopItems.size(); ++i) {
        UIShopItem* slot = shop->ShopItems[i];
        if (slot == nullptr) continue;
        // With 8 items and start 6, slots 0 and 1 get items 6 and 7 and the others are hidden. A
        // hidden slot is not refilled, so it may still refer to the item it showed before.
        const int idx = start + static_cast<int>(i);
        slot->Object().SetActive(idx < count);
        if (idx < count) fill(*slot, static_cast<size_t>(idx));
    }
}

}  // namespace

int ShopPage_Car::ItemCount() const {
    return Data != nullptr ? Data->Count() : 0;
}

int ShopPage_Car::GetCurrent() {
    return Data != nullptr ? Data->GetCurrent() : 0;
}

void ShopPage_Car::SetActive() {
    // The base call comes first because it sets the itemStartIdx that RefreshPage fills from.
    ShopPage::SetActive();
    if (Shop != nullptr) Shop->HideControlsPreview();
    RefreshPage();
}

void ShopPage_Car::RefreshPage() {
    // Data needs no null test inside the lambda: without it ItemCount is 0 and no slot is filled.
    FillSlots(Shop, itemStartIdx, ItemCount(),
              [this](UIShopItem& slot, size_t idx) { slot.SetData(this, Data, &Data->DataList[idx]); });
}

int ShopPage_Colours::ItemCount() const {
    return m_ShopCarData != nullptr ? static_cast<int>(m_ShopCarData->Colours.size()) : 0;
}

int ShopPage_Colours::GetCurrent() {
    // Cleared up front so that each early return leaves the page with no car and therefore no
    // items, not with the car of the previous visit.
    m_ShopCarData = nullptr;
    if (Data == nullptr || PageCar == nullptr) return 0;
    // Paint is for a car the player has: with a locked car selected, the page shows the car in use (the
    // one the car page marks and opens on) rather than paint that could not be put on anything.
    int car = PageCar->SelectedItemIdx;
    // IsLock is true for an index out of range, including the initial -1, so the list is indexed
    // only with a valid position.
    if (Data->IsLock(car) || Data->DataList[static_cast<size_t>(car)].Placeholder) car = Data->GetCurrent();
    // Catches the empty catalogue, where GetCurrent returns 0 although there is no item 0.
    if (car < 0 || car >= Data->Count()) return 0;
    m_ShopCarData = &Data->DataList[static_cast<size_t>(car)];
    return m_ShopCarData->GetCurrentColour();
}

void ShopPage_Colours::SetActive() {
    ShopPage::SetActive();
    if (Shop != nullptr) Shop->HideControlsPreview();
    RefreshPage();
}

void ShopPage_Colours::RefreshPage() {
    FillSlots(Shop, itemStartIdx, ItemCount(), [this](UIShopItem& slot, size_t idx) {
        slot.SetData(this, Data, m_ShopCarData, &m_ShopCarData->Colours[idx]);
    });
}

int ShopPage_Controls::ItemCount() const {
    return Data != nullptr ? Data->Count() : 0;
}

int ShopPage_Controls::GetCurrent() {
    return Data != nullptr ? Data->GetCurrent() : 0;
}

// Only this page turns the controls preview on; the car and colours pages turn it off when they
// are activated, so no page has to clean up on leaving.
void ShopPage_Controls::SetActive() {
    ShopPage::SetActive();
    if (Shop != nullptr) Shop->ShowControlsPreview();
    RefreshPage();
}

void ShopPage_Controls::RefreshPage() {
    FillSlots(Shop, itemStartIdx, ItemCount(),
              [this](UIShopItem& slot, size_t idx) { slot.SetData(this, Data, &Data->DataList[idx]); });
}
