/*
 * Runs the popup from the player's choice to the next level. Both buttons lead to Grant, which
 * lets one grant through and starts FlyCoinsCo; that clears the pending reward, hands the coins to
 * the fly-in and leaves the rest to its end event. CoinFlyEnd then either goes on directly, after
 * a rewarded video, or offers an interstitial first, after a refusal. Both ways finish in
 * CloseAndGoOn.
 */
#include "ui/CoinReward.h"

#include <string>

#include "ads/Ads.h"
#include "ads/InterstitialOffer.h"
#include "analytics/GAWrapper.h"
#include "core/Game.h"
#include "core/GamePlay.h"
#include "core/User.h"
#include "device/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsBatch.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/BoundTexts.h"
#include "engine/ui/Text.h"
#include "ui/CoinFly.h"

namespace {

int CurrentLevel() {
    return GamePlay::Instance != nullptr ? GamePlay::Instance->CurrentLevel : 0;
}

void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

void ButtonSound() {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayButtonSound();
}

// A free function, so that it can be handed to the interstitial offer without a pointer to the
// popup.
void CloseAndGoOn() {
    if (GamePlay::Instance == nullptr) {
        engine::Log::Warning("CoinReward: no game flow to close the coin reward");
        return;
    }
    GamePlay::Instance->CloseCoinReward();
}

}  // namespace

void CoinReward::Start() {
    if (LevelText != nullptr) engine::SetTextKey(*LevelText, "coin.level", {std::to_string(CurrentLevel())});
    if (CoinText != nullptr) CoinText->SetText("+" + std::to_string(m_coin));
    SetActive(TouchMask, false);
    SetActive(BtnNoThank, false);
    // The button comes through a timer even with no delay, under the name by which OnClickGet can
    // cancel it.
    Invoke("ShowNoThank", 0.f, [this] { ShowNoThank(); });
}

void CoinReward::OnDestroy() {
    *alive_ = false;
}

void CoinReward::ShowNoThank() {
    SetActive(BtnNoThank, true);
}

void CoinReward::OnOpenAnimFinish() {
    if (ScreenAnim != nullptr) ScreenAnim->SetEnabled(false);
}

void CoinReward::OnClickGet() {
    ButtonSound();
    if (Ads::Instance == nullptr) {
        engine::Log::Warning("CoinReward: no ad scheduler for the coin video");
        return;
    }
    // The callback holds only a weak reference, so a waiting advert does not keep the flag alive.
    std::weak_ptr<bool> alive = alive_;
    Ads::Instance->ShowRewardedVideo(
        [this, alive](bool isShowSucc, bool isRewarded, Advertiser) {
            const auto live = alive.lock();
            // The two tests of the flag must stay first: granting_ is read through `this`, which
            // may be gone by then. An advert that was not shown or not rewarded changes nothing,
            // so the player can try again or decline. granting_ is tested because the no-thanks
            // button may have been pressed in the meantime.
            if (!live || !*live || !isShowSucc || !isRewarded || granting_) return;
            const int level = CurrentLevel();
            if (Ads::Instance != nullptr) Ads::Instance->LastRewardVideoLevel = level;
            if (GAWrapper::Instance != nullptr) GAWrapper::Instance->PE_GoldClick(level);
            // Otherwise a ShowNoThank still waiting would bring back the button hidden on the next
            // line.
            CancelInvoke("ShowNoThank");
            SetActive(BtnNoThank, false);
            SetActive(TouchMask, true);
            // With the default base of 30 this grants 90.
            Grant(3 * m_coin);
        },
        AdPlacement::Coin);
}

void CoinReward::OnClickNoThank() {
    ButtonSound();
    if (granting_) return;
    SetActive(TouchMask, true);
    // CoinFlyEnd reads this once the coins have landed; the video path leaves it false and so gets
    // no interstitial.
    m_playAds = true;
    Grant(m_coin);
}

bool CoinReward::Grant(int coin) {
    if (granting_) return false;
    // Never cleared again, so a popup grants once in its life, whichever button comes first.
    granting_ = true;
    StartRoutine(FlyCoinsCo(coin));
    return true;
}

engine::Routine CoinReward::FlyCoinsCo(int coin) {
    if (Anim != nullptr) Anim->Play("Get");
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlaySound("Cash_Appear", 1.f);
    co_await engine::WaitSeconds{0.45f};
    User& user = GGame::Game::User();
    if (CoinFly == nullptr) {
        // Without the fly-in the coins are still owed: credit them at once.
        engine::Log::Warning("CoinReward: no coin fly-in; coins credited at once");
        {
            engine::PrefsBatch batch;
            user.AddCoins(coin);
            user.SetPendingReward(0);
        }
        engine::Prefs::Flush();
        // No fly-in means no end event, so the next step is called directly; without it the touch
        // mask would stay up and the popup would not close.
        CoinFlyEnd();
        co_return;
    }
    {
        // The popup's coins take the place of what the pass owes: both in the fly-in's one write.
        engine::PrefsBatch batch;
        user.SetPendingReward(0);
        // FlyCoin credits the balance before it returns, so the credit falls inside the batch. The
        // flush after the block then stores it while the coins are still in the air.
        CoinFly->FlyCoin(coin);
    }
    engine::Prefs::Flush();
}

void CoinReward::CoinFlyEnd() {
    SetActive(TouchMask, false);
    if (m_playAds) {
        OnCloseWithAds();
    } else {
        NextLevel();
    }
}

void CoinReward::OnCloseWithAds() {
    // Read once and captured by value, so the report carries the level this popup was for, and
    // neither callback needs the popup to be alive.
    const int level = CurrentLevel();
    OfferInterstitial({.level = level,
                       .announce = "Play ads",
                       .onShown =
                           [level] {
                               if (GAWrapper::Instance != nullptr)
                                   GAWrapper::Instance->PE_SuccessPageInterstitialOnClickNext(level);
                           },
                       .goOn = CloseAndGoOn});
}

void CoinReward::NextLevel() {
    CloseAndGoOn();
}
