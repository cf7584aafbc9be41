/*
 * Shows one skin's state and forwards clicks through onClick. Setup copies the record, so a later
 * change to the skin shows only after Setup runs again, or after Data is updated and RefreshIcon
 * called. The scene references may each be null.
 */
#include "shop/CarSkinItemUI.h"

#include "core/Game.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "shop/SkinManager.h"

void CarSkinItemUI::Start() {
    if (Anim != nullptr) Anim->Object().SetActive(false);
}

void CarSkinItemUI::Setup(const CarSkinInfo& data) {
    Data = data;
    RefreshIcon();
    SetSelect(data.SkinId == GGame::Game::SkinManager().CurrentSkinId.Value());
    SetRandoming(false);
}

void CarSkinItemUI::RefreshIcon() {
    if (Icon != nullptr) Icon->SetSprite(Data.IsUnlock ? Data.GetIconprite() : UnlockSprite);
}

void CarSkinItemUI::SetSelect(bool sel) {
    if (BgSelect != nullptr) BgSelect->SetActive(sel);
}

void CarSkinItemUI::SetRandoming(bool b) {
    if (BgRandoming != nullptr) BgRandoming->SetActive(b);
}

void CarSkinItemUI::PlayunlockAnim() {
    if (Anim == nullptr) return;
    // Start hid the effect's object, so it is activated before the animation is played.
    Anim->Object().SetActive(true);
    Anim->Play("Play", 0, 0.f);
}

void CarSkinItemUI::OnClick() {
    if (onClick) onClick(*this);
}
