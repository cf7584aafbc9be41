/*
 * Keeps a coin number equal to the profile's balance less the coins counted in held_. Start paints
 * it once and then subscribes; balance changes, HoldBack and Release all repaint through
 * ShowBalance. ArrowNumTip stands apart: its SetNum picks the sign and the animation state, and
 * OnAnimEnd destroys the tip's object.
 */
#include "ui/CoinUI.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/Game.h"
#include "core/User.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/Saturating.h"
#include "framework/SceneExtension.h"

void CoinUI::Start() {
    ShowBalance();
    coinsChanged_ = GGame::Game::User().Coins.Connect([this](const int&) { ShowBalance(); });
}

void CoinUI::ShowBalance() {
    // With 100 coins and 30 held this shows 70; a balance that drops below the held amount shows 0
    // rather than a negative number.
    SetNum(std::max(0, framework::SaturatingAdd(GGame::Game::User().Coins.Value(), -held_)));
}

void CoinUI::HoldBack(int coins) {
    held_ = framework::SaturatingAdd(held_, std::max(coins, 0));
    ShowBalance();
}

void CoinUI::Release(int coins) {
    // Takes no more than is held, so held_ stays at zero or above: releasing 50 when 30 are held
    // leaves 0.
    held_ -= std::clamp(coins, 0, held_);
    ShowBalance();
}

void CoinUI::OnDestroy() {
    coinsChanged_.Reset();
}

void CoinUI::SetNum(int num) {
    std::string digits = std::to_string(num);
    if (CoinNum == nullptr) return;
    engine::RectTransform& rect = CoinNum->Transform();
    // Three digits give 2 * 20 + 160 = 200 units.
    const float width = static_cast<float>(std::max(static_cast<int>(digits.size()) - 1, 0)) * 20.f + 160.f;
    rect.SetSize({width, rect.Size().y});
    CoinNum->SetText(std::move(digits));
}

void CoinUI::PlayNumAnim() {
    if (Num != nullptr) framework::SceneExtension::PlayFromStart(*Num);
}

void CoinUI::StopNumAnim() {
    if (Num == nullptr) return;
    Num->Stop();
    framework::SceneExtension::MoveToNormalizedTime(*Num, 0.f);
    Num->SetEnabled(false);
    Num->Stop();
}

engine::Animator* CoinUI::IconAnimator() const {
    return Icon != nullptr ? Icon->Object().GetComponent<engine::Animator>() : nullptr;
}

void ArrowNumTip::SetNum(int v) {
    if (v > 0) {
        if (AddText != nullptr) AddText->SetText("+" + std::to_string(v));
        if (Anim != nullptr) Anim->Play("Add");
        return;
    }
    // Widened before abs, since the lowest int has no positive counterpart in int.
    if (SubText != nullptr) SubText->SetText("-" + std::to_string(std::abs(static_cast<long long>(v))));
    if (Anim != nullptr) Anim->Play("Sub");
}

void ArrowNumTip::OnAnimEnd() {
    engine::Destroy(&Object());
}
