/*
 * Drives a coin fly-in and its counter through simulated frames and checks the balance, the number
 * shown and the timing. The fixture builds a small canvas by hand and wires it as the game needs
 * it: the throw clip's event reaches CoinFly through an animator message, CoinFly launches the
 * coins at the counter, and its end signal bumps a count the tests wait on. Each test calls Build
 * once, runs a frame, then acts. The balance is a service reached through GGame::Game, so the
 * constructor resets the services before a test touches it. The last tests cover the counter alone
 * and the signed number tip.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/User.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/Frames.h"
#include "ui/CoinFly.h"
#include "ui/CoinUI.h"

namespace {

using engine::testing::RunFrames;

using engine::AnimProperty;
using engine::SceneObject;

// A counter at the top of a canvas and a fly-in of `pictures` coins whose throw lasts 0.5 s.
class CoinFlyTest : public ::testing::Test {
protected:
    CoinFlyTest() {
        engine::Log::SetConsole(false);
        GGame::Game::ForgetServices();
        // The event sits at the very end of the clip, and its name must match the message
        // registered in Build, or the coins would not be launched.
        throwClip.Event(0.5f, "OnCoinFlyAnimEnd");
        throwController.AddState("Idle", nullptr).AddState("CoinFly", &throwClip);
        flyClip.Key("", AnimProperty::Scale, 0.f, 1.2f);
        iconController.AddBool("Fly").AddState("Idle", nullptr).AddState("Fly", &flyClip);
        // The scale grows by 1 per second, so a pulse's age can be read straight from it: 1.5 is
        // half a second in.
        pulseClip.Key("", AnimProperty::Scale, 0.f, 1.f).Key("", AnimProperty::Scale, 1.f, 2.f);
    }
    // The console switch is static and would otherwise stay off for the tests that follow.
    ~CoinFlyTest() override { engine::Log::SetConsole(true); }

    void Build(int pictures = 10) {
        engine::BuildScope scope(rt);
        SceneObject& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();

        SceneObject& counterObject = SceneObject::Create("Counter", &canvas);
        counterObject.Transform().Place({0.5f, 1.f}, {-60.f, -90.f}, {250.f, 76.f});
        counter = &counterObject.AddComponent<CoinUI>();
        SceneObject& icon = SceneObject::Create("Icon", &counterObject);
        counter->Icon = &icon.AddComponent<engine::ClipPlayer>();
        counter->Icon->playAutomatically = false;
        iconAnimator = &icon.AddComponent<engine::Animator>();
        iconAnimator->SetController(&iconController);
        SceneObject& num = SceneObject::Create("Num", &counterObject);
        num.Transform().sizeDelta = {100.f, 60.f};
        counter->CoinNum = &num.AddComponent<engine::Text>();
        counter->Num = &num.AddComponent<engine::ClipPlayer>();
        counter->Num->clip = &pulseClip;
        // Without autoplay the number keeps a scale of 1 until a test calls PlayNumAnim.
        counter->Num->playAutomatically = false;

        SceneObject& flyObject = SceneObject::Create("CoinFly", &canvas);
        throwAnimator = &flyObject.AddComponent<engine::Animator>();
        throwAnimator->SetController(&throwController);
        fly = &flyObject.AddComponent<CoinFly>();
        fly->FlyCoinsAnim = throwAnimator;
        fly->m_coinui = &counterObject;
        // The shares are copied right after the launch, because the list is expected to be empty
        // again once the flight is over.
        throwAnimator->RegisterMessage("OnCoinFlyAnimEnd", [this] {
            fly->OnCoinFlyAnimEnd();
            sharesAtLaunch = fly->m_coinGets;
        });
        fly->onCoinFlyEnd.Subscribe([this] {
            ++ends;
            endFrame = engine::Time::FrameCount();
        });
        for (int i = 0; i < pictures; ++i) {
            SceneObject& coin = SceneObject::Create("Coin" + std::to_string(i), &flyObject);
            coin.Transform().Place({0.5f, 0.5f}, {static_cast<float>(i) * 20.f, 0.f}, {64.f, 64.f});
            coin.AddComponent<engine::Image>();
            // The pictures start hidden; FlyCoin is expected to switch them on.
            coin.SetActive(false);
        }
    }

    void Frames(int count = 1) { RunFrames(rt, count); }
    int Coins() { return GGame::Game::User().Coins.Value(); }

    // The clips and controllers are declared before the runtime and so outlive it. The controllers
    // are given pointers to the clips, and the animators in the scene pointers to the controllers.
    engine::AnimationClip throwClip{"CoinFly", 0.5f};
    engine::AnimatorController throwController;
    engine::AnimationClip flyClip{"IconFly", 0.2f, true};
    engine::AnimatorController iconController;
    engine::AnimationClip pulseClip{"Pulse", 1.f};
    engine::Runtime rt;

    CoinUI* counter = nullptr;
    engine::Animator* iconAnimator = nullptr;
    engine::Animator* throwAnimator = nullptr;
    CoinFly* fly = nullptr;
    std::vector<int> sharesAtLaunch;
    int ends = 0;
    uint64_t endFrame = 0;
};

struct FlyCase {
    const char* name;
    int coins;
    int pictures;
    // What each picture carries, adding up to the coins thrown; empty when there is nothing to
    // share out.
    std::vector<int> shares;
    int credited;  // one per picture plus the coins when positive
};

class CoinFlySharesTest : public CoinFlyTest, public ::testing::WithParamInterface<FlyCase> {};

TEST_P(CoinFlySharesTest, SpreadsTheCoinsAndCreditsEachArrival) {
    const FlyCase& c = GetParam();
    Build(c.pictures);
    // Starting from 100 shows that the reward is added to the balance, and that a negative throw
    // takes nothing away: -4 coins over ten pictures still end at 110.
    GGame::Game::User().Coins.SetValue(100);
    Frames();
    fly->FlyCoin(c.coins);
    // The limit of 120 frames is two seconds, well past the 1.35 s a ten-coin flight takes, so a
    // flight that never ends fails the check on ends instead of hanging.
    for (int i = 0; i < 120 && ends == 0; ++i) Frames();

    EXPECT_EQ(sharesAtLaunch, c.shares);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Coins(), 100 + c.credited);
    EXPECT_TRUE(fly->m_coins.empty());
    EXPECT_TRUE(fly->m_coinGets.empty());
    // Another half second would bring out a second end signal or a late credit.
    Frames(30);
    EXPECT_EQ(ends, 1) << "the end is raised once";
    EXPECT_EQ(Coins(), 100 + c.credited);
}

// The last picture takes what is left over. For 31 coins nine pictures carry 3 and the last 4; for
// 5 coins the first four carry 1, the next five none and the last 1. The credit adds one per
// picture: 5 + 10 = 15.
INSTANTIATE_TEST_SUITE_P(
    Shares, CoinFlySharesTest,
    ::testing::Values(FlyCase{"ThirtyOverTen", 30, 10, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 40},
                      FlyCase{"FiveOverTen", 5, 10, {1, 1, 1, 1, 0, 0, 0, 0, 0, 1}, 15},
                      FlyCase{"ThirtyOneOverTen", 31, 10, {3, 3, 3, 3, 3, 3, 3, 3, 3, 4}, 41},
                      FlyCase{"ZeroOverTen", 0, 10, {}, 10}, FlyCase{"NegativeOverTen", -4, 10, {}, 10},
                      FlyCase{"NinetyOverThree", 90, 3, {30, 30, 30}, 93}),
    [](const ::testing::TestParamInfo<FlyCase>& param) { return std::string(param.param.name); });

TEST_F(CoinFlyTest, CoinsLandOnTheCounterOneByOneAndTheCounterCountsUp) {
    Build();
    Frames();
    fly->FlyCoin(30);
    for (size_t i = 0; i < 10; ++i) EXPECT_TRUE(fly->FlyCoinsAnim->Object().Child(i)->ActiveSelf());
    // Every coin is in the balance before the first one flies; the counter waits for them to land.
    EXPECT_EQ(Coins(), 40);
    // The stored preference must already agree with the balance, before any coin has landed.
    EXPECT_EQ(rt.Prefs().GetInt("Coins"), 40);
    EXPECT_EQ(fly->Landing(), 40);
    // The list opens with the text before the flight and grows only when the text changes.
    // Arrivals are 0.05 s, or three frames, apart, so a look after every frame catches each step.
    std::vector<std::string> shown{counter->CoinNum->GetText()};
    bool iconFlew = false;
    for (int i = 0; i < 120 && ends == 0; ++i) {
        Frames();
        iconFlew = iconFlew || iconAnimator->GetBool("Fly");
        if (shown.back() != counter->CoinNum->GetText()) shown.push_back(counter->CoinNum->GetText());
    }
    ASSERT_EQ(ends, 1);
    // 0.5 s throw, then ten coins 0.05 s apart, each 0.3 s in flight, and 0.1 s after the last.
    EXPECT_NEAR(static_cast<double>(endFrame) / 60.0, 0.5 + 0.45 + 0.3 + 0.1, 3.0 / 60.0);
    // One step per arrival: 0, then 4 (1 + 3) up to 40.
    ASSERT_EQ(shown.size(), 11u);
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], std::to_string(4 * i));
    EXPECT_EQ(counter->Held(), 0);
    EXPECT_TRUE(iconFlew);
    EXPECT_FALSE(iconAnimator->GetBool("Fly")) << "the last arrival ends the icon's flight";
    EXPECT_FALSE(throwAnimator->Enabled()) << "the throw no longer drives the coins";
    // The landed coins must rest on the counter's own position and be fully transparent, though
    // their objects are still there to be read.
    const engine::Vec3 target = counter->Transform().Position();
    for (size_t i = 0; i < 10; ++i) {
        const SceneObject& coin = *fly->FlyCoinsAnim->Object().Child(i);
        EXPECT_NEAR(coin.Transform().Position().x, target.x, 0.01f);
        EXPECT_NEAR(coin.Transform().Position().y, target.y, 0.01f);
        EXPECT_FLOAT_EQ(coin.GetComponent<engine::Image>()->Alpha(), 0.f);
    }
}

// With no picture to land there is no bonus either: 25 coins credit exactly 25. The 60 frames
// leave half a second beyond the throw.
TEST_F(CoinFlyTest, WithoutPicturesTheCoinsAreCreditedAtOnce) {
    Build(0);
    Frames();
    fly->FlyCoin(25);
    for (int i = 0; i < 60 && ends == 0; ++i) Frames();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Coins(), 25);
}

TEST_F(CoinFlyTest, CoroutineCreditsAfterTheThrow) {
    Build(0);  // without pictures the throw's end launches nothing
    Frames();
    fly->StartRoutine(fly->FlyCoinsCo(12));
    // After 50 frames, about 0.83 s, the 0.5 s throw is over but nothing is credited yet; by frame
    // 60, one full second, the coins are in.
    Frames(50);
    EXPECT_EQ(Coins(), 0);
    Frames(10);
    EXPECT_EQ(Coins(), 12);
}

struct WidthCase {
    int num;
    const char* text;
    float width;
};

class CoinUIWidthTest : public CoinFlyTest, public ::testing::WithParamInterface<WidthCase> {};

// One character gives 160 and each further one adds 20, so 1234 is 160 + 3 x 20 = 220. A minus
// sign counts as a character: -5 is as wide as any two digits. The height stays at the 60 set in
// Build.
TEST_P(CoinUIWidthTest, WidensTwentyUnitsPerCharacterPastTheFirst) {
    Build();
    counter->SetNum(GetParam().num);
    EXPECT_EQ(counter->CoinNum->GetText(), GetParam().text);
    EXPECT_FLOAT_EQ(counter->CoinNum->Transform().Size().x, GetParam().width);
    EXPECT_FLOAT_EQ(counter->CoinNum->Transform().Size().y, 60.f);
}

INSTANTIATE_TEST_SUITE_P(Widths, CoinUIWidthTest,
                         ::testing::Values(WidthCase{7, "7", 160.f}, WidthCase{0, "0", 160.f},
                                           WidthCase{1234, "1234", 220.f}, WidthCase{-5, "-5", 180.f}));

TEST_F(CoinFlyTest, CounterFollowsTheBalanceUntilDestroyed) {
    // The balance is set before the counter exists, so the 55 below shows that the counter reads
    // the current value and does not wait for a change.
    GGame::Game::User().Coins.SetValue(55);
    Build();
    Frames();
    EXPECT_EQ(counter->CoinNum->GetText(), "55");
    GGame::Game::User().Coins.SetValue(60);
    // No frame runs in between: the change must reach the text at once.
    EXPECT_EQ(counter->CoinNum->GetText(), "60");
    engine::Destroy(&counter->Object());
    Frames();
    EXPECT_EQ(GGame::Game::User().Coins.onChanged.Count(), 0u);
    // With the subscription gone, this change must not reach the destroyed counter; getting
    // through the call is the check.
    GGame::Game::User().Coins.SetValue(61);
}

TEST_F(CoinFlyTest, NumberPulseRestartsAndStopsAtItsFirstPose) {
    Build();
    Frames();
    SceneObject& num = counter->CoinNum->Object();
    counter->PlayNumAnim();
    Frames(30);
    // Thirty frames are half of the one-second pulse; the tolerance of 0.05 is worth three frames.
    EXPECT_NEAR(num.Transform().localScale.x, 1.5f, 0.05f);
    counter->StopNumAnim();
    EXPECT_FLOAT_EQ(num.Transform().localScale.x, 1.f);
    EXPECT_FALSE(counter->Num->Enabled());
    EXPECT_FALSE(counter->Num->IsPlaying());
    // More frames show that the stopped player no longer writes the scale.
    Frames(10);
    EXPECT_FLOAT_EQ(num.Transform().localScale.x, 1.f);
    counter->PlayNumAnim();
    EXPECT_TRUE(counter->Num->Enabled());
    Frames(15);
    // Fifteen frames from the start give 1.25. A pulse resumed where it was stopped would be near
    // 1.75.
    EXPECT_NEAR(num.Transform().localScale.x, 1.25f, 0.05f);
}

struct TipCase {
    int value;
    const char* add;
    const char* sub;
    const char* state;
};

class ArrowNumTipTest : public CoinFlyTest, public ::testing::WithParamInterface<TipCase> {};

// The number goes to one of the two texts and the other stays empty. Zero takes the Sub side and
// reads -0.
TEST_P(ArrowNumTipTest, ShowsTheSignedNumberThroughItsState) {
    engine::AnimatorController tips;
    tips.AddState("Idle", nullptr).AddState("Add", nullptr).AddState("Sub", nullptr);
    ArrowNumTip* tip = nullptr;
    {
        engine::BuildScope scope(rt);
        SceneObject& root = SceneObject::Create("Tip");
        tip = &root.AddComponent<ArrowNumTip>();
        tip->Anim = &root.AddComponent<engine::Animator>();
        tip->Anim->SetController(&tips);
        tip->AddText = &SceneObject::Create("Add", &root).AddComponent<engine::Text>();
        tip->SubText = &SceneObject::Create("Sub", &root).AddComponent<engine::Text>();
    }
    tip->SetNum(GetParam().value);
    EXPECT_EQ(tip->AddText->GetText(), GetParam().add);
    EXPECT_EQ(tip->SubText->GetText(), GetParam().sub);
    // The state is read without running a frame, so SetNum must switch it immediately.
    EXPECT_EQ(tip->Anim->GetCurrentStateName(), GetParam().state);
    // Called by hand, since the states have no clip that could raise an event.
    tip->OnAnimEnd();
    EXPECT_TRUE(tip->Object().IsMarkedForDestruction());
}

INSTANTIATE_TEST_SUITE_P(Tips, ArrowNumTipTest,
                         ::testing::Values(TipCase{5, "+5", "", "Add"}, TipCase{0, "", "-0", "Sub"},
                                           TipCase{-7, "", "-7", "Sub"}));

}  // namespace
