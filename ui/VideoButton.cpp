/*
 * Keeps a button's look in step with whether a rewarded video is ready for Placement. Start
 * applies the first look and Update polls afterwards; both go through UpdateVideoButton, whose
 * Enable or Disable reaches Apply only on a change or when forced.
 */
#include "ui/VideoButton.h"

#include <string>

#include "ads/Ads.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void VideoButton::SetNum(int num) {
    if (NumText != nullptr) NumText->SetText("+" + std::to_string(num));
}

void VideoButton::Start() {
    // Forced because m_enable starts false: unforced, Disable would return early and the loading
    // look would not be applied.
    UpdateVideoButton(true);
}

void VideoButton::Update() {
    const auto now = static_cast<float>(engine::Time::GameTime());
    if (now - m_lastCheckVideoTime > kPollInterval) {
        UpdateVideoButton(false);
        m_lastCheckVideoTime = now;
    }
}

void VideoButton::UpdateVideoButton(bool force) {
    // Without an Ads instance the video counts as not ready.
    if (Ads::Instance != nullptr && Ads::Instance->IsRewardedVideoReady(Placement)) {
        Enable(force);
    } else {
        Disable(force);
    }
}

void VideoButton::Enable(bool force) {
    if (m_enable && !force) return;
    Apply(true);
}

void VideoButton::Disable(bool force) {
    if (!m_enable && !force) return;
    Apply(false);
}

void VideoButton::Apply(bool enabled) {
    m_enable = enabled;
    if (Shine != nullptr) Shine->SetActive(enabled);
    if (Loading != nullptr) Loading->SetActive(!enabled);
    if (Button == nullptr) return;
    Button->interactable = enabled;
    if (auto* animator = Button->Object().GetComponent<engine::Animator>()) animator->SetEnabled(enabled);
}
