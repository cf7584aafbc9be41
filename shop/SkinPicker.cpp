/*
 * Lets the player choose a ride from the buttons in Items. Start hooks the buttons to OnClickSkin,
 * and Refresh pairs each with the skin at the same position in the SkinManager's list, hiding
 * buttons left over. A tap and a random pick both end in OnClickSkin, which sets CurrentSkinId;
 * picking_ keeps out taps and further picks while the highlight runs.
 */
#include "shop/SkinPicker.h"

#include "analytics/GAWrapper.h"
#include "core/Game.h"
#include "device/AudioManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/BoundTexts.h"
#include "engine/text/TextCatalogue.h"
#include "engine/ui/Text.h"
#include "framework/RandomTools.h"
#include "shop/CarSkinItemUI.h"
#include "shop/SkinManager.h"
#include "ui/ScreenTransition.h"

namespace {

// Shows a message of the picker and speaks it.
void ShowHint(engine::Text* hint, const char* key) {
    if (hint != nullptr) engine::SetTextKey(*hint, std::string(key));
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayVoice(key);
}

}  // namespace

void SkinPicker::Start() {
    for (CarSkinItemUI* item : Items)
        if (item != nullptr) item->onClick = [this](CarSkinItemUI& clicked) { OnClickSkin(clicked); };
    Refresh();
}

void SkinPicker::Refresh() {
    const std::vector<CarSkinInfo>& skins = GGame::Game::SkinManager().SkinList;
    for (size_t i = 0; i < Items.size(); ++i) {
        if (Items[i] == nullptr) continue;
        Items[i]->Object().SetActive(i < skins.size());
        if (i < skins.size()) Items[i]->Setup(skins[i]);
    }
}

void SkinPicker::OnClickSkin(CarSkinItemUI& item) {
    if (picking_) return;
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayButtonSound();
    SkinManager& skins = GGame::Game::SkinManager();
    // The button only supplies the number; the lock is judged by the manager's record. A number
    // with no skin behind it is treated as locked.
    const CarSkinInfo* skin = skins.GetSkinInfo(item.Data.SkinId);
    if (skin == nullptr || !skin->IsUnlock) {
        ShowHint(Hint, "shop.lock");
        return;
    }
    skins.CurrentSkinId.SetValue(skin->SkinId);
    if (GAWrapper::Instance != nullptr) GAWrapper::Instance->DE_ShopSelect(skin->SkinId);
    ShowHint(Hint, "shop.buy");
    // Comes after CurrentSkinId is set, so that the frame moves to the new skin.
    Refresh();
    item.PlayunlockAnim();
}

void SkinPicker::OnClickClose() {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayButtonSound();
    CloseScreen(Object());
}

void SkinPicker::OnClickRandom() {
    if (picking_) return;
    const int current = GGame::Game::SkinManager().CurrentSkinId.Value();
    std::vector<CarSkinItemUI*> owned, others;
    for (CarSkinItemUI* item : Items) {
        if (item == nullptr || !item->Object().ActiveSelf() || !item->Data.IsUnlock) continue;
        // The highlight may cross every skin in owned but stops on one from others. With 1, 2 and
        // 4 owned and 2 current, it hops over all three and ends on 1 or 4.
        owned.push_back(item);
        if (item->Data.SkinId != current) others.push_back(item);
    }
    if (others.empty()) {
        ShowHint(Hint, "shop.more");
        return;
    }
    if (GAWrapper::Instance != nullptr) GAWrapper::Instance->DE_ShopRandom();
    StartRoutine(RandomPick(std::move(owned), framework::RandomTools::PickRandomOne(others)));
}

// Takes the list by value, because the routine runs on after OnClickRandom has returned.
engine::Routine SkinPicker::RandomPick(std::vector<CarSkinItemUI*> owned, CarSkinItemUI* pick) {
    picking_ = true;
    CarSkinItemUI* lit = nullptr;
    for (int hop = 0; hop < kRandomHops; ++hop) {
        // Hops 0 to 10 light random owned buttons and hop 11 lights the pick, 12 x 0.08 = 0.96 s
        // in all. The same button may come twice running; putting the old one out before lighting
        // the next keeps it lit then.
        CarSkinItemUI* next = hop + 1 < kRandomHops ? framework::RandomTools::PickRandomOne(owned) : pick;
        if (lit != nullptr) lit->SetRandoming(false);
        next->SetRandoming(true);
        lit = next;
        co_await engine::WaitRealSeconds{kHopSeconds};
    }
    lit->SetRandoming(false);
    // Must be cleared first, as OnClickSkin returns at once while a pick runs.
    picking_ = false;
    OnClickSkin(*lit);
}
