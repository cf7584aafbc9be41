/*
 * Offers a locked skin after a solved level and leads the player on to the next one.
 * OfferAfterLevel opens the popup and sets m_skinId, which Start needs to show the car. No thanks
 * goes straight to NextLevel; GET asks for a video, whose outcome reaches OnRewardVideo and, if
 * the popup is still there, OnSkinGranted, which starts the next level after the unlock effect.
 * The grant itself is made through the SkinManager, so it does not depend on the popup.
 */
#include "shop/SkinReward.h"

#include "ads/Ads.h"
#include "analytics/GAWrapper.h"
#include "core/Game.h"
#include "core/GamePlay.h"
#include "core/User.h"
#include "device/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/BoundTexts.h"
#include "engine/text/TextCatalogue.h"
#include "engine/ui/Text.h"
#include "framework/TransformExtension.h"
#include "shop/SkinManager.h"
#include "ui/UIManager.h"
#include "ui/VideoButton.h"

namespace {

// Gives 0 when there is no game flow, so the analytics calls need no check of their own.
int CurrentLevel() {
    return GamePlay::Instance != nullptr ? GamePlay::Instance->CurrentLevel : 0;
}

void PlayButtonSound() {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayButtonSound();
}

// The video's outcome may come after the popup is gone: the skin is granted all the same.
void OnRewardVideo(int skinId, int level, bool isShowSucc, bool isRewarded) {
    if (!(isShowSucc && isRewarded)) return;
    SkinManager& skins = GGame::Game::SkinManager();
    skins.UnlockSkin(skinId);
    // Set after the unlock, so that the current skin is not one the player has yet to own.
    skins.CurrentSkinId.SetValue(skinId);
    if (GAWrapper* analytics = GAWrapper::Instance) {
        analytics->PE_SKinRewardGet(level);
        analytics->RE_VideoSkin();
    }
    // By now another popup may be open with a different skin; only one that offers the skin just
    // granted plays the effect.
    if (SkinReward::Instance != nullptr && SkinReward::Instance->m_skinId == skinId)
        SkinReward::Instance->OnSkinGranted();
}

}  // namespace

bool SkinReward::OfferAfterLevel(int level) {
    SkinManager& skins = GGame::Game::SkinManager();
    if (!skins.IsRewardDue(level) || UIManager::Instance == nullptr) return false;
    const CarSkinInfo* skin = skins.GetRandVideoRewardSkin();
    if (skin == nullptr) return false;
    engine::SceneObject* popup = UIManager::Instance->ShowSkinReward();
    auto* reward = popup != nullptr ? popup->GetComponent<SkinReward>() : nullptr;
    // A popup without this component has nothing to lead the player on, so it is removed and false
    // lets play continue.
    if (reward == nullptr) {
        if (popup != nullptr) engine::Destroy(popup);
        return false;
    }
    reward->m_skinId = skin->SkinId;
    // Recorded once the popup is up, whatever the player then answers: a declined offer does not
    // return for this level, while a failed opening leaves it due.
    GGame::Game::User().LastSkinRewardLevel.SetValue(level);
    return true;
}

void SkinReward::Start() {
    if (TouchMask != nullptr) TouchMask->SetActive(false);
    if (BtnNoThank != nullptr) BtnNoThank->SetActive(false);
    if (CarSkinParent != nullptr) {
        framework::TransformExtension::DestroyChildren(*CarSkinParent);
        const CarSkinInfo* skin = GGame::Game::SkinManager().GetSkinInfo(m_skinId);
        const engine::Template* car = skin != nullptr ? skin->GetPrefab() : nullptr;
        if (car != nullptr) engine::Runtime::Current().Scenes().Instantiate(*car, CarSkinParent);
    }
    // Asked here, not read from the button: its own first frame may come after this one.
    if (VideoButton != nullptr) VideoButton->UpdateVideoButton(true);
    // Without a ready video GET does nothing, so the way out is shown at once; the delayed call
    // below then merely shows it again.
    if (VideoButton == nullptr || !VideoButton->IsEnable()) ShowNoThank();
    Invoke("ShowNoThank", kNoThankDelay, [this] { ShowNoThank(); });
}

void SkinReward::ShowNoThank() {
    if (BtnNoThank != nullptr) BtnNoThank->SetActive(true);
}

void SkinReward::OnClickGet() {
    PlayButtonSound();
    if (VideoButton == nullptr || !VideoButton->IsEnable()) return;
    const int level = CurrentLevel();
    if (GAWrapper::Instance != nullptr) GAWrapper::Instance->PE_SkinRewardClick(true, level);
    if (Ads::Instance == nullptr) {
        engine::Log::Warning("SkinReward: no ad scheduler for the skin video");
        return;
    }
    // The callback holds copies of the two numbers and not `this`, so it stays valid once the
    // popup is destroyed. The level is the one at the click, even if play has moved on when the
    // outcome arrives.
    const int skinId = m_skinId;
    Ads::Instance->ShowRewardedVideo(
        [skinId, level](bool isShowSucc, bool isRewarded, Advertiser) {
            OnRewardVideo(skinId, level, isShowSucc, isRewarded);
        },
        AdPlacement::Shop);
}

void SkinReward::OnClickNoThank() {
    PlayButtonSound();
    if (TouchMask != nullptr) TouchMask->SetActive(true);
    if (GAWrapper::Instance != nullptr) GAWrapper::Instance->PE_SkinRewardClick(false, CurrentLevel());
    // Leaving is the point of the button: a popup that cannot be left would stop the game here.
    NextLevel();
}

void SkinReward::OnSkinGranted() {
    // Play goes on by itself 1.4 s from here, so input stops first; a tap during the effect should
    // not start the next level as well.
    if (TouchMask != nullptr) TouchMask->SetActive(true);
    if (BtnNoThank != nullptr) BtnNoThank->SetActive(false);
    // Hiding the button is not enough: the call set up in Start may still be pending and would
    // bring it back over the unlock effect.
    CancelInvoke("ShowNoThank");
    if (VideoButton != nullptr) VideoButton->Object().SetActive(false);
    if (Caption != nullptr) engine::SetTextKey(*Caption, "skin.reward");
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayVoice("skin.reward");
    if (UnlockAnim != nullptr) {
        UnlockAnim->Object().SetActive(true);
        UnlockAnim->Play("Play", 0, 0.f);
    }
    Invoke("NextLevel", kUnlockedSeconds, [this] { NextLevel(); });
}

void SkinReward::NextLevel() {
    // With no game flow there is no next level to leave for, so the popup destroys itself instead
    // of staying up under its touch mask.
    if (GamePlay::Instance == nullptr) {
        engine::Log::Warning("SkinReward: no game flow to go on with");
        engine::Destroy(&Object());
        return;
    }
    GamePlay::Instance->NextLevel();
}
