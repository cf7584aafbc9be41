#include "ui/SkipButton.h"

#include "core/GamePlay.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

void SkipButton::Hide() {
    if (Button != nullptr) Button->SetActive(false);
}

void SkipButton::OnClickSkip() {
    m_lastClickSkipTime = static_cast<float>(engine::Time::GameTime());
    Hide();
}

void SkipButton::Update() {
    if (GamePlay::Instance == nullptr || !GamePlay::Instance->IsGameState()) return;
    const auto now = static_cast<float>(engine::Time::GameTime());
    if (now - m_lastClickSkipTime > 2.f && now - m_lastCheckVideoTime > 0.5f) {
        m_lastCheckVideoTime = now;
        UpdateSkipButton();
    }
}
