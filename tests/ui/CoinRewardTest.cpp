#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "ScreenFixture.h"
#include "engine/anim/ClipPlayer.h"
#include "ui/CoinFly.h"
#include "ui/CoinReward.h"
#include "ui/CoinRewardButton.h"
#include "ui/CoinUI.h"

namespace screens_test {
namespace {

using engine::SceneObject;
using ::testing::Contains;
using ::testing::Not;

// Serves the Coin placement's rewarded video; the test decides each outcome.
class CoinProvider : public AdProvider {
public:
    // The reference is to the fixture's own pointer, which Init fills in, so the fixture's member
    // must outlive the provider.
    explicit CoinProvider(ScriptedUnit*& unit) : unit_(unit) {}
    ::Advertiser Advertiser() const override { return Advertiser::TopOn; }
    engine::Routine Init(AdSdkParam) override {
        auto unit = std::make_unique<ScriptedUnit>();
        unit->Init("Coin", this);
        // Units takes ownership on the next line; the test keeps a plain pointer that is good for
        // as long as the provider holds the unit.
        unit_ = unit.get();
        Units[AdPlacement::Coin].push_back(std::move(unit));
        IsInited = true;
        co_return;
    }

private:
    ScriptedUnit*& unit_;
};

// The main scene of the screen tests plus the scene "CoinReward" with a popup of base reward 30 and a
// fly-in of ten coins; level 5 has just been solved and its success screen is open.
class CoinRewardTest : public ScreenTest {
protected:
    // Subclasses that need another level override this and call Solve themselves, so a level is
    // solved once per test.
    void SetUp() override { Solve(5); }

    void Solve(int level) {
        Build();
        // The provider and the popup's scene are registered before the first frame runs, and the
        // provider itself is made later, when the factory is called.
        ads->ProviderKinds.push_back([this] { return std::make_unique<CoinProvider>(coinVideo); });
        throwClip.Event(0.5f, "OnCoinFlyAnimEnd");
        throwController.AddState("Idle", nullptr).AddState("CoinFly", &throwClip);
        getController.AddState("Idle", nullptr).AddState("Get", nullptr);
        rt.Scenes().RegisterScene("CoinReward", [this](engine::Scene&) { BuildPopup(); });
        Frames();
        PlayLevel(level);
        flow->GameSuccess();
        Seconds(0.5f);
        Frames(2);
        // A fatal failure here, still within SetUp, keeps the test body from running, so the tests
        // can use the success screen without checking it again.
        ASSERT_NE(SuccScreen::Instance, nullptr);
    }

    // Runs when the scene CoinReward is loaded, not during Solve; until then reward is null.
    void BuildPopup() {
        SceneObject& root = SceneObject::Create("CoinRewardCanvas");
        root.AddComponent<engine::Canvas>().sortingOrder = 20;
        CoinReward& box = root.AddComponent<CoinReward>();
        reward = &box;
        box.LevelText = &SceneObject::Create("LevelText", &root).AddComponent<engine::Text>();
        box.CoinText = &SceneObject::Create("CoinText", &root).AddComponent<engine::Text>();
        box.BtnNoThank = &SceneObject::Create("BtnNoThank", &root);
        box.Anim = &SceneObject::Create("Reward", &root).AddComponent<engine::Animator>();
        box.Anim->SetController(&getController);
        SceneObject& counterObject = SceneObject::Create("CoinUI", &root);
        counterObject.Transform().Place({0.5f, 1.f}, {-60.f, -90.f}, {250.f, 76.f});
        box.CoinUI = &counterObject.AddComponent<CoinUI>();
        box.CoinUI->CoinNum = &SceneObject::Create("Num", &counterObject).AddComponent<engine::Text>();
        box.TouchMask = &SceneObject::Create("TouchMask", &root);

        SceneObject& flyObject = SceneObject::Create("CoinFly", &root);
        auto& throwAnim = flyObject.AddComponent<engine::Animator>();
        throwAnim.SetController(&throwController);
        CoinFly& fly = flyObject.AddComponent<CoinFly>();
        // The lambdas here capture references to components that belong to the scene, not to
        // locals, so they stay good after this function returns and until the popup is unloaded.
        throwAnim.RegisterMessage("OnCoinFlyAnimEnd", [&fly] { fly.OnCoinFlyAnimEnd(); });
        fly.FlyCoinsAnim = &throwAnim;
        fly.m_coinui = &counterObject;
        // The end of the flight is what tells the popup that it may go on, to an interstitial or
        // to the next level.
        fly.onCoinFlyEnd.Subscribe([&box] { box.CoinFlyEnd(); });
        box.CoinFly = &fly;
        for (int i = 0; i < 10; ++i) {
            SceneObject& coin = SceneObject::Create("Coin" + std::to_string(i), &flyObject);
            coin.AddComponent<engine::Image>();
            coin.SetActive(false);
        }
    }

    // Opens the popup and runs its first frame and the one after.
    CoinReward& Open() {
        flow->ShowCoinReward();
        Frames(2);
        EXPECT_NE(reward, nullptr);
        return *reward;
    }
    // Asked of the scene list and not of reward, which keeps its old address after the popup is
    // gone.
    bool PopupLoaded() { return rt.Scenes().GetScene("CoinReward") != nullptr; }
    int Coins() { return Profile().Coins.Value(); }
    // The popup is gone, the screens are back and level 6 is being played.
    void ExpectNextLevelStarted() {
        EXPECT_FALSE(PopupLoaded());
        EXPECT_TRUE(ui->Object().ActiveSelf());
        EXPECT_EQ(flow->GameState, GameState::Gaming);
        EXPECT_EQ(flow->CurrentLevel, 6);
        EXPECT_EQ(SuccScreen::Instance, nullptr);
    }

    ScriptedUnit* coinVideo = nullptr;
    CoinReward* reward = nullptr;
    engine::AnimationClip throwClip{"CoinFly", 0.5f};
    engine::AnimatorController throwController;
    engine::AnimatorController getController;
};

TEST_F(CoinRewardTest, TheSuccessScreenButtonOpensThePopupOverHiddenScreens) {
    CoinRewardButton* opener = nullptr;
    {
        engine::BuildScope scope(rt);
        // The button is added under the live success screen, so it is hidden along with the other
        // screens when the popup opens.
        opener = &SceneObject::Create("BtnCoinReward", &SuccScreen::Instance->Object())
                      .AddComponent<CoinRewardButton>();
    }
    opener->OnClickCoinReward();
    // These checks come before any frame: the press itself must hide the button, load the popup
    // and hide the screens. The texts are read one frame later.
    EXPECT_FALSE(opener->Object().ActiveSelf()) << "a second press must not load the popup twice";
    EXPECT_TRUE(PopupLoaded());
    EXPECT_FALSE(ui->Object().ActiveSelf());
    ASSERT_NE(reward, nullptr);
    Frames();
    EXPECT_EQ(reward->LevelText->GetText(), "Level 5");
    EXPECT_EQ(reward->CoinText->GetText(), "+30");
    EXPECT_FALSE(reward->TouchMask->ActiveSelf());
    EXPECT_TRUE(reward->BtnNoThank->ActiveSelf());
    EXPECT_EQ(reward->CoinUI->CoinNum->GetText(), "0");
}

TEST_F(CoinRewardTest, TheVideoTriplesTheGrantAndNoInterstitialFollows) {
    AllowInterstitials();
    // The video has to be ready before the button is pressed for it to be shown.
    coinVideo->ready = true;
    CoinReward& box = Open();
    box.OnClickGet();
    Frames();
    ASSERT_EQ(coinVideo->shows, 1);
    // The first flag says the video was shown, the second that it earned the reward.
    ASSERT_TRUE(coinVideo->Finish(true, true));
    Frames(2);
    // Once the reward is earned, the decline button goes and the mask comes up, so the grant
    // cannot be asked for twice.
    EXPECT_FALSE(box.BtnNoThank->ActiveSelf());
    EXPECT_TRUE(box.TouchMask->ActiveSelf());
    EXPECT_EQ(ads->LastRewardVideoLevel, 5);
    EXPECT_THAT(Events(), Contains("complete mcoin_get/rewardVideo/people"));

    int lastShown = 0;
    for (int i = 0; i < 240 && PopupLoaded(); ++i) {
        Frames();
        // The frame just run may have unloaded the popup and its counter with it, so the popup is
        // looked up again before the text is read. The last value seen is the final count.
        if (PopupLoaded()) lastShown = std::stoi(box.CoinUI->CoinNum->GetText());
    }
    // Ten pictures credit one each on top of 3 x 30; the success screen's 10 are not added.
    EXPECT_EQ(lastShown, 100);
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(network.interstitial->shows, 0);
    ExpectNextLevelStarted();
}

struct DeclineCase {
    const char* name;
    int level;
    bool asked;  // the pacing allows an interstitial
    bool shown;  // the interstitial was shown
};

class CoinRewardDeclineTest : public CoinRewardTest, public ::testing::WithParamInterface<DeclineCase> {
protected:
    // The level comes from the case, because whether an interstitial is allowed depends on it.
    void SetUp() override { Solve(GetParam().level); }
};

TEST_P(CoinRewardDeclineTest, NoThanksGrantsTheBaseThenOffersAnInterstitialOnceTheCoinsLanded) {
    const DeclineCase& c = GetParam();
    AllowInterstitials();
    network.interstitial->ready = true;
    CoinReward& box = Open();
    box.OnClickNoThank();
    EXPECT_TRUE(box.TouchMask->ActiveSelf());
    EXPECT_TRUE(box.m_playAds);
    box.OnClickNoThank();  // the mask would have caught it; a second grant is refused anyway

    // Stays at -1 unless an interstitial is shown.
    int coinsWhenAsked = -1;
    // Stops at the first interstitial or when the popup closes, and after 240 frames, four
    // seconds, at the latest.
    for (int i = 0; i < 240 && PopupLoaded() && network.interstitial->shows == 0; ++i) {
        Frames();
        if (network.interstitial->shows > 0) coinsWhenAsked = Coins();
    }
    // The base of 30 plus one for each of ten pictures; a second grant would have taken it past
    // 40.
    EXPECT_EQ(Coins(), 40);
    if (c.asked) {
        ASSERT_EQ(network.interstitial->shows, 1);
        EXPECT_EQ(coinsWhenAsked, 40) << "the interstitial waits for the coins";
        EXPECT_TRUE(PopupLoaded());
        EXPECT_FALSE(box.TouchMask->ActiveSelf());
        // The popup waits under the interstitial until it reports back. Both outcomes must let the
        // flow continue, and the two frames give the popup time to close.
        ASSERT_TRUE(network.interstitial->Finish(c.shown, false));
        Frames(2);
    }
    EXPECT_EQ(network.interstitial->shows, c.asked ? 1 : 0);
    // An interstitial that was asked for but not shown must leave no trace: no level recorded and
    // no completion event.
    EXPECT_EQ(ads->m_lastInterstitialLevel, c.shown ? c.level : -100);
    EXPECT_EQ(CountEvents("complete ReplayPage/carry/" + std::to_string(c.level)), c.shown ? 1 : 0);
    EXPECT_THAT(Events(), Not(Contains("complete mcoin_get/rewardVideo/people")));
    EXPECT_FALSE(PopupLoaded());
    EXPECT_EQ(flow->GameState, GameState::Gaming);
    // Whichever way the popup closed, the next level is being played.
    EXPECT_EQ(flow->CurrentLevel, c.level + 1);
}

// The two cases at level 5 differ only in how the interstitial ends. At level 1 it is ready too,
// but is not asked for, and the popup closes by itself.
INSTANTIATE_TEST_SUITE_P(Decline, CoinRewardDeclineTest,
                         ::testing::Values(DeclineCase{"InterstitialShown", 5, true, true},
                                           DeclineCase{"InterstitialNotShown", 5, true, false},
                                           DeclineCase{"BelowTheStartLevel", 1, false, false}),
                         [](const ::testing::TestParamInfo<DeclineCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(CoinRewardTest, TheGrantIsInTheBalanceAsTheFlightStartsAndTakesThePlaceOfThePassReward) {
    EXPECT_EQ(Profile().PendingReward(), GamePlay::kPassReward);
    CoinReward& box = Open();
    box.OnClickNoThank();
    // About 0.47 s in, the 0.5 s throw is not over, so no coin can have landed: the balance is
    // already full while the counter still shows 0.
    Seconds(0.45f);
    Frames();
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(Profile().PendingReward(), 0);
    EXPECT_EQ(box.CoinUI->CoinNum->GetText(), "0") << "the counter counts up as the coins land";
    Seconds(3.f);
    // Unchanged after the landing: the arrivals move the counter and do not credit the coins
    // again.
    EXPECT_EQ(Coins(), 40);
    ExpectNextLevelStarted();
}

TEST_F(CoinRewardTest, AVideoWithoutRewardLeavesBothButtonsUsable) {
    coinVideo->ready = true;
    CoinReward& box = Open();
    // The first round is a video watched without earning the reward, the second one that was not
    // shown. Both use the same popup, so the second press also proves that the button still works
    // after the first.
    for (bool shown : {true, false}) {
        box.OnClickGet();
        Frames();
        ASSERT_TRUE(coinVideo->Finish(shown, false));
        Frames(3);
        EXPECT_TRUE(box.BtnNoThank->ActiveSelf());
        EXPECT_FALSE(box.TouchMask->ActiveSelf());
        EXPECT_FALSE(box.IsGranting());
        EXPECT_EQ(Coins(), 0);
    }
    // A video without reward must not be recorded as this level's rewarded one.
    EXPECT_EQ(ads->LastRewardVideoLevel, 0);
    // The decline path still pays its normal 40 after two failed videos.
    box.OnClickNoThank();
    Seconds(3.f);
    EXPECT_EQ(Coins(), 40);
    ExpectNextLevelStarted();
}

}  // namespace
}  // namespace screens_test
