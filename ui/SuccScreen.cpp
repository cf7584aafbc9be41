/*
 * Shows the result of a solved level and leads on to the next one. Start draws the grade as it
 * stood before the pass and, if the pass advanced it, runs AddGrade to animate the bar over
 * several frames. The next button hides itself, stores the coins, announces them and offers an
 * interstitial, whose continuation starts the next level. The balance read in Start is the base of
 * that credit, so Start must have run before the button's handler.
 */
#include "ui/SuccScreen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "ads/InterstitialOffer.h"
#include "analytics/GAWrapper.h"
#include "core/Game.h"
#include "core/GamePlay.h"
#include "core/User.h"
#include "device/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsBatch.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/BoundTexts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/RandomTools.h"
#include "framework/Saturating.h"
#include "shop/SkinReward.h"
#include "ui/GradeMan.h"

namespace {

constexpr int kBarSteps = 50;

// These helpers accept a missing widget, so the code below can fill the screen without testing
// each one.
void SetFill(engine::Image* bar, float amount) {
    if (bar != nullptr) bar->SetFillAmount(amount);
}
void SetText(engine::Text* widget, std::string value) {
    if (widget != nullptr) widget->SetText(std::move(value));
}
void SetGradeName(engine::Text* widget, const GradeMan& grades, int index) {
    if (widget != nullptr) engine::SetTextKey(*widget, grades.GradeKey(index));
}
void SetSprite(engine::Image* image, const engine::Sprite* sprite) {
    if (image != nullptr) image->SetSprite(sprite);
}
// Half-way values go to the even neighbour, as the bar's steps expect.
int RoundHalfEven(float v) {
    return static_cast<int>(std::nearbyint(v));
}

// The shared way on from this screen, called directly or as the interstitial's continuation. It is
// a free function that uses no screen state, so it does not need the screen to be alive.
void StartNextLevel() {
    if (GamePlay::Instance == nullptr) {
        engine::Log::Warning("SuccScreen: no game flow to start the next level");
        return;
    }
    // Now and then a skin is offered first; the popup goes on to the next level itself.
    if (SkinReward::OfferAfterLevel(GamePlay::Instance->CurrentLevel)) return;
    GamePlay::Instance->NextLevel();
}

}  // namespace

std::string SuccScreen::PercentText(float value) {
    char buffer[64];
    // Without a precision, to_chars gives the shortest digits that read back as the same float,
    // with a point in every locale. The buffer fits any finite float, the largest having 39
    // digits.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr) + "%";
}

void SuccScreen::Start() {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayVoice("succ.title");
    // Kept in a member because AddGrade uses the same ladder later.
    grades_ = GamePlay::Instance != nullptr ? GamePlay::Instance->GradeMan : nullptr;
    GradeMan* grades = grades_;
    if (grades == nullptr) engine::Log::Warning("SuccScreen: no grade ladder; the title is not shown");
    if (grades != nullptr) {
        // The pass has stored the new grade already; the screen shows where it stood and animates on.
        const GradeStep step = grades->TakeLastPass().value_or(GradeStep{grades->Idx, grades->NowGra, false});
        SetSprite(icon, grades->Icon(step.idx));
        SetGradeName(Name, *grades, step.idx);
        // The ladder counts in percent, the bar in 0..1: 45 fills 0.45.
        SetFill(jindu, step.nowGra / 100.f);
        SetText(text, PercentText(step.nowGra));
        jindunum = step.nowGra;
        jinduidx = step.idx;
        // Icon, name and bar already show the old position, and the routine continues from
        // jindunum and jinduidx. Without an advance the stored position simply stays.
        if (step.advanced) StartRoutine(AddGrade());
    }

    num = GGame::Game::User().Coins.Value();
    SetText(CoinSum, std::to_string(num));
    SetText(PassReward, "+" + std::to_string(GamePlay::kPassReward));

    if (Emoji != nullptr) Emoji->SetSprite(framework::RandomTools::PickRandomOne(EmojiSprites));
}

engine::Routine SuccScreen::AddGrade() {
    GradeMan* grades = grades_;
    if (grades == nullptr) co_return;
    // The grade's entry is the whole gain in percent, split over the steps: an entry of 25 adds
    // 0.5 per step, taking 75 to 100 after 50 steps. It is read once, before jinduidx can change.
    const float step = grades->num[static_cast<size_t>(jinduidx)] / static_cast<float>(kBarSteps);
    co_await engine::WaitSeconds{0.5f};
    for (int i = 0; i < kBarSteps; ++i) {
        jindunum += step;
        // Only the displayed value is rounded; jindunum keeps its fraction, or steps below one
        // percent would be lost.
        const int k = RoundHalfEven(jindunum);
        SetFill(jindu, static_cast<float>(k) / 100.f);
        SetText(text, std::to_string(k) + "%");
        co_await engine::WaitSeconds{0.01f};
    }
    // Rounding absorbs the error of 50 float additions, so 99.99999 still counts as full. From
    // index 4 on there is no further title, and the bar stays at 100.
    if (RoundHalfEven(jindunum) == 100 && jinduidx <= 3) {
        if (Part != nullptr) Part->SetActive(true);
        jindunum = 0.f;
        jinduidx += 1;
        SetFill(jindu, 0.f);
        SetText(text, "0%");
        SetSprite(icon, grades->Icon(jinduidx));
        if (icon != nullptr) {
            engine::SceneObject* iconObject = &icon->Object();
            // The icon swells to 1.2 and returns to 1, 0.3 s each way. The pointer is captured by
            // value because this routine may have finished before the first tween completes.
            engine::Tween::Scale(*iconObject, 1.2f, 0.3f).OnComplete([iconObject] {
                engine::Tween::Scale(*iconObject, 1.f, 0.3f);
            });
        }
        SetGradeName(Name, *grades, jinduidx);
    }
}

void SuccScreen::ClickNextLevel() {
    // Hidden first, so a second tap cannot run the credit and the move to the next level again.
    if (BtnNext != nullptr) BtnNext->SetActive(false);
    OnCoinFlyEndNext();
    if (GAWrapper::Instance != nullptr && GamePlay::Instance != nullptr)
        GAWrapper::Instance->PE_ClickNextPeople(GamePlay::Instance->CurrentLevel);
}

void SuccScreen::OnCoinFlyEndNext() {
    // The balance read at opening, whatever changed it meanwhile.
    const int credited = std::max(0, framework::SaturatingAdd(num, GamePlay::kPassReward));
    User& user = GGame::Game::User();
    {
        engine::PrefsBatch batch;  // the credit and the settled debt commit together
        // Writes a total, not an increment: an opening balance of 120 with a reward of 10 stores
        // 130, and a repeated call would store 130 again.
        user.Coins.SetValue(credited);
        user.SetPendingReward(0);
    }
    // Outside the block, so the batch has ended before the flush, and the flush comes before an ad
    // or the next level.
    engine::Prefs::Flush();
    SetText(CoinSum, std::to_string(credited));
    if (PassReward != nullptr) PassReward->Object().SetActive(false);  // now in the balance
    // Listeners receive the amount paid, not the new balance, and hear of it before the screen
    // moves on.
    onCoinsCredited.Invoke(GamePlay::kPassReward);
    NextInterLevel();
}

void SuccScreen::NextInterLevel() {
    if (GamePlay::Instance == nullptr) {
        engine::Log::Warning("SuccScreen: no game flow to read the level from");
        return;
    }
    // Copied, so the report names the solved level even if the game flow has moved on when the ad
    // is shown.
    const int level = GamePlay::Instance->CurrentLevel;
    OfferInterstitial({.level = level,
                       .onShown =
                           [level] {
                               if (GAWrapper::Instance != nullptr)
                                   GAWrapper::Instance->PE_SuccessPageInterstitialOnClickNext(level);
                           },
                       .goOn = StartNextLevel});
}

void SuccScreen::NextLevel() {
    StartNextLevel();
}

// Like NextLevel, this goes straight on, with no credit and no interstitial.
void SuccScreen::CoinFlyEnd() {
    StartNextLevel();
}
