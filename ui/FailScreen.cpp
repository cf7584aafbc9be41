/*
 * Takes a failed level to one of two ends: play resumed through EnterGameState, or the level
 * restarted. Awake wires the countdown's events to the handlers, and both buttons call
 * StopCountdown first, so a countdown that ends later does not restart the level on top of the
 * player's choice. Both ways out finish in free functions that look the game flow up again instead
 * of relying on this screen.
 */
#include "ui/FailScreen.h"

#include "ads/Ads.h"
#include "ads/InterstitialOffer.h"
#include "analytics/GAWrapper.h"
#include "core/Game.h"
#include "core/GamePlay.h"
#include "core/User.h"
#include "device/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/RandomTools.h"

namespace {

int CurrentLevel() {
    return GamePlay::Instance != nullptr ? GamePlay::Instance->CurrentLevel : 0;
}

void RestartLevel() {
    if (GamePlay::Instance == nullptr) {
        engine::Log::Warning("FailScreen: no game flow to restart");
        return;
    }
    GamePlay::Instance->Restart();
}

// The revive video's outcome; it may arrive after this screen is gone, so it holds nothing of it.
void OnReviveVideo(bool isShowSucc, bool isRewarded) {
    // Both flags must hold: a video that was shown but not rewarded restarts the level, just like
    // one that was never shown.
    if (!(isShowSucc && isRewarded)) {
        RestartLevel();
        return;
    }
    const int level = CurrentLevel();
    if (GAWrapper::Instance != nullptr) {
        GAWrapper::Instance->PE_VideoRevive(level);
        GAWrapper::Instance->RE_VideRevive();
    }
    if (GamePlay::Instance == nullptr) {
        engine::Log::Warning("FailScreen: no game flow to resume");
        return;
    }
    GamePlay::Instance->EnterGameState();
}

}  // namespace

void FailScreen::Awake() {
    UISingletonScreen<FailScreen>::Awake();
    // These two serve an animator on this very object, which is why the test below leaves that
    // case out.
    RegisterMessage("ShowNoThank", [this] { ShowNoThank(); });
    RegisterMessage("OnCountDownFinish", [this] { OnCountDownFinish(); });
    // Animation events reach the animated object only: when the countdown animator sits on a child,
    // the handlers are registered there too (a descendant dies with this screen).
    if (CountdownAnim != nullptr && &CountdownAnim->Object() != &Object() &&
        CountdownAnim->Object().IsChildOf(Object())) {
        CountdownAnim->RegisterMessage("ShowNoThank", [this] { ShowNoThank(); });
        CountdownAnim->RegisterMessage("OnCountDownFinish", [this] { OnCountDownFinish(); });
    }
}

void FailScreen::Start() {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayVoice("fail.title");
    if (Emoji != nullptr) Emoji->SetSprite(framework::RandomTools::PickRandomOne(EmojiSprites));
}

void FailScreen::ShowNoThank() {
    if (BtnNoThank != nullptr) BtnNoThank->SetActive(true);
}

void FailScreen::OnCountDownFinish() {
    if (!m_break) Restart(true);
}

void FailScreen::StopCountdown() {
    // Nothing here stops the countdown animator, so its end event can still arrive; this flag is
    // what makes OnCountDownFinish ignore it.
    m_break = true;
    m_seq.Kill(false);
}

void FailScreen::OnClickVideoRevive() {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayButtonSound();
    StopCountdown();
    if (GAWrapper::Instance != nullptr) GAWrapper::Instance->PE_VideoReviveClick(true, CurrentLevel());
    if (Ads::Instance == nullptr) {
        // With the countdown stopped the player would be stuck: treat it as a video not shown.
        engine::Log::Warning("FailScreen: no ad scheduler for the revive video");
        OnReviveVideo(false, false);
        return;
    }
    Ads::Instance->ShowRewardedVideo(
        [](bool isShowSucc, bool isRewarded, Advertiser) { OnReviveVideo(isShowSucc, isRewarded); },
        AdPlacement::Revive);
}

void FailScreen::OnClickNoThanks() {
    StopCountdown();
    const int level = CurrentLevel();
    if (GAWrapper::Instance != nullptr) GAWrapper::Instance->PE_ClickRetryTimes(level);
    engine::Log::Info("time111");
    User& user = GGame::Game::User();
    // Reports a level once, and only when it is the player's current one. At player level 7 the
    // first retry of 7 stores 7 and is reported; pressing again on 7, or retrying level 5, adds
    // only to the count of times above.
    if (level == user.LevelNum() && level != user.LevelRetryNew.Value()) {
        user.LevelRetryNew.SetValue(level);
        if (GAWrapper::Instance != nullptr) GAWrapper::Instance->PE_ClickRetryPeople(level);
        engine::Log::Info("people111");
    }
    // Level 3 restarts at once; level 4 is the first to go through the offer.
    Restart(level > 3);
}

void FailScreen::Restart(bool needAds) {
    const int level = CurrentLevel();
    // Zeroed ahead of both branches, so the score is already 0 while an advert is offered.
    if (GamePlay::Instance != nullptr) GamePlay::Instance->Score = 0;
    if (!needAds) {
        RestartLevel();
        return;
    }
    // The callbacks hold the level by value and no pointer to this screen, so they stay valid
    // after it is destroyed.
    OfferInterstitial({.level = level,
                       .announce = "Play ads",
                       .onShown =
                           [level] {
                               if (GAWrapper::Instance != nullptr)
                                   GAWrapper::Instance->PE_FailPageInterstitialOnClickRestart(level);
                           },
                       .goOn = RestartLevel});
}
