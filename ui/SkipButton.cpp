/*
 * Polls in game time to decide whether the skip button may be seen, and turns a tap into a
 * rewarded video whose callback skips the level. Two timestamps link the paths: the tap's holds
 * polling off for a while, the last check's spaces the polls.
 */
#include "ui/SkipButton.h"

#include "ads/Ads.h"
#include "core/GamePlay.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

void SkipButton::Start() {
    UpdateSkipButton();
}

void SkipButton::Hide() {
    if (Button != nullptr) Button->SetActive(false);
}

void SkipButton::OnClickSkip() {
    // Stamped with the tap so that Update does not bring the button straight back while a video is
    // still reported ready.
    m_lastClickSkipTime = static_cast<float>(engine::Time::GameTime());
    Hide();
    GamePlay* flow = GamePlay::Instance;
    if (Ads::Instance == nullptr || flow == nullptr) {
        engine::Log::Warning("SkipButton: no ad scheduler or game flow; no skip");
        return;
    }
    // The level the video was asked for: the player may have left it by the time the video ends.
    const int level = flow->CurrentLevel;
    Ads::Instance->ShowRewardedVideo(
        [level](bool, bool isRewarded, Advertiser) {
            // The flow is looked up again because the one seen at the tap may be gone when the
            // video ends.
            if (isRewarded && GamePlay::Instance != nullptr) GamePlay::Instance->SkipLevel(level);
        },
        AdPlacement::Skip);
}

void SkipButton::UpdateSkipButton() {
    const GamePlay* flow = GamePlay::Instance;
    const bool offered = EnableSkip && flow != nullptr && flow->IsGameState() &&
                         flow->CurrentLevel >= StartShowLevel && Ads::Instance != nullptr &&
                         Ads::Instance->IsRewardedVideoReady(AdPlacement::Skip);
    if (Button != nullptr && Button->ActiveSelf() != offered) Button->SetActive(offered);
}

void SkipButton::Update() {
    if (GamePlay::Instance == nullptr || !GamePlay::Instance->IsGameState()) return;
    const auto now = static_cast<float>(engine::Time::GameTime());
    // Both gaps must have passed: after a tap at 10.0 with the last check at 9.8, the next check
    // comes just after 12.0.
    if (now - m_lastClickSkipTime > 2.f && now - m_lastCheckVideoTime > 0.5f) {
        m_lastCheckVideoTime = now;
        UpdateSkipButton();
    }
}
