/*
 * Credits a fly-in's coins at the start and lets the counter catch up as the pictures land.
 * FlyCoin grants the total, holds it back on the counter and starts the throw; OnCoinFlyAnimEnd
 * then splits m_num into shares and launches one tween a picture, and each arrival releases one
 * coin plus its share. landing_ is what the counter has still to show, and it must reach zero by
 * the end of the fly-in. FlyCoinsCo is a separate path that credits after a wait and launches
 * nothing.
 */
#include "ui/CoinFly.h"

#include <algorithm>

#include "core/Game.h"
#include "core/User.h"
#include "device/AudioManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/Saturating.h"
#include "ui/CoinUI.h"

namespace {

constexpr const char* kThrowState = "CoinFly";
constexpr float kFlight = 0.3f;      // seconds from launch to arrival
constexpr float kLaunchGap = 0.05f;  // seconds between two launches
constexpr float kFade = 0.1f;        // the fade ends as the coin lands

void AddCoins(int amount) {
    GGame::Game::User().AddCoins(amount);
}

void PlayLandSound() {
    if (AudioManager::Instance == nullptr) {
        engine::Log::Warning("CoinFly: no sound player for \"coin_reward_open\"");
        return;
    }
    AudioManager::Instance->PlaySound("coin_reward_open", 1.f);
}

}  // namespace

std::vector<engine::SceneObject*> CoinFly::Pictures() const {
    std::vector<engine::SceneObject*> pictures;
    if (FlyCoinsAnim == nullptr) return pictures;
    const engine::SceneObject& root = FlyCoinsAnim->Object();
    pictures.reserve(root.ChildCount());
    for (size_t i = 0; i < root.ChildCount(); ++i) pictures.push_back(root.Child(i));
    return pictures;
}

// Looked up afresh on each call. Null is a normal answer that the callers check for, so a fly-in
// without a counter still credits its coins and ends.
CoinUI* CoinFly::Target() const {
    return m_coinui != nullptr ? m_coinui->GetComponent<CoinUI>() : nullptr;
}

bool CoinFly::PlayThrow() {
    if (FlyCoinsAnim == nullptr) {
        engine::Log::Warning("CoinFly on " + Object().Path() + ": no throw animator");
        return false;
    }
    // OnCoinFlyAnimEnd disables the animator, so it has to be enabled again before each throw.
    FlyCoinsAnim->SetEnabled(true);
    FlyCoinsAnim->Play(kThrowState, 0, 0.f);
    return true;
}

void CoinFly::FlyCoin(int coinNum) {
    m_coins.clear();
    m_num = coinNum;
    Grant();
    SetCoinVisible(true);
    // No throw would ever end: land on the next frame, so that the counter and the end event still come.
    if (!PlayThrow()) Invoke("OnCoinFlyAnimEnd", 0.f, [this] { OnCoinFlyAnimEnd(); });
}

void CoinFly::Grant() {
    Land(landing_);  // a fly-in started over the last one shows the last one's coins at once
    // One coin for each picture plus m_num: 8 pictures and 30 give 38. A negative m_num adds
    // nothing, and the saturating sum keeps a large one from overflowing.
    const int total = framework::SaturatingAdd(static_cast<int>(Pictures().size()), std::max(m_num, 0));
    // Held back before AddCoins, so that the counter does not show the new balance before the
    // coins land.
    if (CoinUI* target = Target()) target->HoldBack(total);
    landing_ = total;
    granted_ = true;
    AddCoins(total);
}

void CoinFly::Land(int coins) {
    // The clamp keeps the counter from being given more than was granted, however the shares add
    // up. landing_ goes down even when there is no counter.
    const int landed = std::clamp(coins, 0, landing_);
    landing_ -= landed;
    if (CoinUI* target = Target()) target->Release(landed);
}

void CoinFly::SetCoinVisible(bool b) {
    for (engine::SceneObject* picture : Pictures()) picture->SetActive(b);
}

void CoinFly::OnCoinFlyAnimEnd() {
    m_coins.clear();
    m_coinGets.clear();
    if (!granted_) Grant();  // a throw not started by FlyCoin still credits what it stands for
    const std::vector<engine::SceneObject*> pictures = Pictures();
    const int count = static_cast<int>(pictures.size());
    int left = m_num;
    // This has to return before the division by count below. No tween will run to finish the
    // fly-in, so the end is raised from here.
    if (count == 0) {
        engine::Log::Warning("CoinFly on " + Object().Path() + ": no coin pictures; coins shown at once");
        Land(landing_);
        granted_ = false;
        OnCoinFlyEnd();
        return;
    }
    const int per = std::max(left / count, 1);

    const CoinUI* target = Target();
    if (target == nullptr)
        engine::Log::Warning("CoinFly on " + Object().Path() + ": no coin counter to fly to");
    // Without a counter the coins fly to this object's own position, so that the tweens still
    // complete and the end event still comes.
    const engine::Vec3 to = target != nullptr ? target->Transform().Position() : Transform().Position();

    m_coins.reserve(pictures.size());
    m_coinGets.reserve(pictures.size());
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& picture = *pictures[static_cast<size_t>(i)];
        m_coins.push_back(&picture.Transform());
        if (left > 0) {
            if (i == count - 1) {
                m_coinGets.push_back(left);
            } else {
                // At least `per` is kept back for the last picture, which takes all that is left.
                // With 30 over 8 pictures, seven get 3 and the last gets 9; with 3 over 5, the
                // shares are 1, 1, 0, 0, 1.
                const int share = std::min(per, left - per);
                m_coinGets.push_back(share);
                left -= share;
            }
        }
        Invoke("StartAnim", kFlight, [this] { StartAnim(); });
        const float delay = static_cast<float>(i) * kLaunchGap;
        // Every flight takes equally long, so coins arrive in launch order. The fifth coin (i = 4)
        // leaves at 0.2 s, starts to fade at 0.4 s and lands at 0.5 s.
        engine::Tween::Move(picture, to, kFlight).SetDelay(delay).OnComplete([this] { OnOneCoinFlyEnd(); });
        if (auto* image = picture.GetComponent<engine::Image>())
            engine::Tween::Fade(*image, 0.f, kFade)
                .SetDelay(delay + kFlight - kFade)
                .SetEase(engine::Ease::Linear);
    }
    if (FlyCoinsAnim != nullptr) FlyCoinsAnim->SetEnabled(false);
}

void CoinFly::SetIconFly(bool fly) {
    const CoinUI* target = Target();
    engine::Animator* animator = target != nullptr ? target->IconAnimator() : nullptr;
    if (animator != nullptr) animator->SetBool("Fly", fly);
}

void CoinFly::StartAnim() {
    SetIconFly(true);
}

void CoinFly::OnOneCoinFlyEnd() {
    // The picture's own coin, which counts even when m_num was zero and there are no shares.
    int landed = 1;
    SetIconFly(false);
    if (!m_coinGets.empty()) {
        landed = framework::SaturatingAdd(landed, m_coinGets.front());
        m_coinGets.erase(m_coinGets.begin());
    }
    Land(landed);
    // The arriving coin is the front one because arrivals keep the launch order; the list running
    // empty is what marks the last arrival.
    if (!m_coins.empty()) m_coins.erase(m_coins.begin());
    if (m_coins.empty()) {
        // Releases whatever the shares did not cover, so the counter ends level with the balance.
        Land(landing_);
        granted_ = false;
        PlayLandSound();
        Invoke("OnCoinFlyEnd", 0.1f, [this] { OnCoinFlyEnd(); });
    }
}

void CoinFly::OnCoinFlyEnd() {
    onCoinFlyEnd.Invoke();
}

// Goes past Grant: `coinNum` alone is credited, with no extra coin a picture and nothing held back
// on the counter. The balance does not change until the wait is over.
engine::Routine CoinFly::FlyCoinsCo(int coinNum) {
    PlayThrow();
    co_await engine::WaitSeconds{0.9f};
    AddCoins(coinNum);
    engine::Prefs::Flush();
    PlayLandSound();
}
