#pragma once
// The analytics event catalogue: the one place that knows the game's event names. Every other part
// reports through one named operation here, which becomes one event of the analytics service. It also
// starts the service, assigns the A/B group and reads the service's remote settings.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ads/ThirdPartAsset.h"
#include "analytics/ABTest.h"
#include "engine/core/Bounds.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "framework/AttrValue.h"

class GAWrapper : public engine::Component {
public:
    static inline GAWrapper* Instance = nullptr;
    static inline bool Inited = false;  // the catalogue has started
    std::unique_ptr<::ABTest> ABTest;
    framework::BoolAttrValue IsLastRemoteABTest_A{"IsLastRemoteABTest_A", true};
    std::string currentRewardedVideoPlacement;  // the running reward timer's name, empty when none

    // Ad design events.
    void Ad_Interstitial_Trigger();
    void Ad_Interstitial_Show_Succ();
    static void Ad_Banner_Req_Times();
    static void Ad_Banner_Loaded_Times(std::string_view advertiser);
    static void Ad_Banner_Show_Times(std::string_view advertiser);
    static void Ad_Banner_Click_Times(std::string_view advertiser);
    static void Ad_Inter_Req_Times();
    static void Ad_Inter_Loaded_Times(std::string_view advertiser);
    static void Ad_Inter_Show_Times(std::string_view advertiser);
    static void Ad_Inter_Show_Times(std::string_view advertiser, int level);
    static void Ad_Inter_Click_Times(std::string_view advertiser);
    static void Ad_Reward_Req_Times();
    static void Ad_Reward_Loaded_Times(std::string_view advertiser);
    static void Ad_Reward_Show_Times(std::string_view advertiser);
    static void Ad_Reward_Click_Times(std::string_view advertiser);

    // Other design events.
    void DE_Attribution_Connect();
    void DE_Attribution_Connect_Old();
    void DE_Attribution_On_MainPage();
    void DE_Attribution_Deeplink(std::string_view data);
    void DE_Enter();
    void DE_Sound();
    void DE_Vibrate();
    void DE_Shop();
    void DE_ShopRandom();
    void DE_ShopSelect(int id);
    void DE_PushEnter();
    void HomePageGamePageLevelRepeatDead(int level, int dead);
    void OnUserEnterMainPageClickButtonDesignEvent();

    // Progression events.
    void OnProgressionStart(int levelNumber);
    void OnProgressionComplete(int levelNumber);
    void OnProgressionFailScore(int levelNumber);
    void OnProgressionClickNextLevel(int levelNumber);
    void PE_StartGameTimes(int level);
    void PE_StartGamePeople(int level);
    void PE_CompleteGamePeople(int level);
    void PE_FailGameTimes(int level);
    void PE_FailGamePeople(int level);
    void PE_ResetClickCount(int level, int count);
    void PE_ResetClick(int level);
    void PE_CompleteReplaypageTimes(int level);
    void PE_ClickShop(int level);
    void PE_ClickNextPeople(int level);
    void PE_SuccessPageInterstitialOnClickNext(int level);
    void PE_ClickRetryTimes(int level);
    void PE_ClickRetryPeople(int level);
    void PE_VideoReviveClick(bool b, int level);
    void PE_VideoRevive(int level);
    void PE_FailPageInterstitialOnClickRestart(int level);
    void PE_GoldClick(int level);
    void PE_ShopGetCar(int carId);
    void PE_ShopGetControl(int controlId);
    void PE_ShopGetColor(int carId, int colorId);
    void Guide1_Straight();
    void Guide2_Right();
    void Guide3_Left();
    void Guide4_Shift();
    void Guide5_Revers();
    void PE_HeartHitTimes(int level);
    void PE_UndoClick(int level);
    void PE_ClickHintTimes(int level);
    void PE_SkinRewardClick(bool b, int level);
    void PE_SKinRewardGet(int level);
    void PE_CoinReviveClick(bool b, int level);
    void PE_DoubleCoinClick(bool b, int level);
    void PE_TreasureClick(bool b, int level);
    void PE_DoubleCoinGet(int level);
    void PE_TreasureGet(int level);
    void PE_CoinReive(int level);
    void PE_SkipClick(int level);
    void PE_CarSkinClick(int level);
    void PE_Skip(int level);
    void PE_ReviveTimeClick(bool b, int level);
    void PE_ReviveTime(int level);
    void PE_ChallengeFail(int level, bool isTimeout);

    // Resource events.
    void RE_ShopGoldBuySteerWheel(int steerId, int coin);
    void RE_VideRevive();
    void RE_ShopVideoGotSteerWheel(int steerId);
    void RE_ShopVideoGotCar(int carId);
    void RE_ShopVideoGotColor(int carId, int colorId);
    void RE_VideoSkin();
    void RE_TimeRevive();
    void RE_ShopBuySkin(int skinid, int cost);
    void RE_VideoDoubleCoin();
    void RE_VideoTwoKey();
    void RE_ShopVideoSkin();
    void RE_CoinRevive();
    void RE_VideoSkip();

    // Purchase reports: accepted, nothing is sent.
    void NewBusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                          std::string_view productId, std::string_view cardType, std::string_view receipt,
                          std::string_view signature);
    void NewBusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                          std::string_view productId, std::string_view cardType, std::string_view receipt);

    // Whether the player is in the remote A/B group A; the last remote answer while settings are not ready.
    bool IsRemoteABTest_A();
    // Starts the service's timer named `adid` and remembers it as the running reward timer.
    void StartRewardTimer(const std::string& adid);
    // Stops the timer named `adid`, forgets the running one and returns its elapsed milliseconds.
    int64_t StopRewardTimer(const std::string& adid);
    // The game went to the background (true) or came back (false): the reward timer pauses or resumes.
    void OnApplicationPause(bool paused);
    // The service's remote settings were updated.
    void onCommandCenterUpdate();

    // Remote settings: the integer under `key` once ready and when it parses within `range`, else the
    // default (a value outside the range is logged once).
    static int GetRemoteInt(std::string_view key, int defaultValue, engine::IntRange range = {});
    // The remote integer (stored for later runs) != 0 once ready; else the stored one.
    static bool GetRemoteBool(std::string_view key, bool defaultValue);
    // The remote text once ready, else the default.
    static std::string GetRemoteString(std::string_view key, std::string_view defaultValue);

    static bool ShowAd() { return GetRemoteInt("show_ad", 1) != 0; }
    static int InterstitialRuler() { return GetRemoteInt("in_ruler", 0); }
    static int InterstitialStartLevel() { return GetRemoteInt("in_startlv", 3, kInterstitialStartLevels); }
    static int InterstitialInterval() {
        return GetRemoteInt("in_interval", 15, kInterstitialIntervalSeconds);
    }
    static int InterstitialLevel() { return GetRemoteInt("in_played", 1, kInterstitialLevelSteps); }
    static int InterstitialOrderRuler() { return GetRemoteInt("in_order", 0); }
    static int revive_ruler() { return GetRemoteInt("revive_ruler", 0); }
    static bool IsShowUIBanner() { return GetRemoteInt("banner", 0) == 1; }
    static bool IsShowTempTheme() { return GetRemoteInt("temp_theme", 1) == 1; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InitABTest();

    engine::Connection remoteConfigsUpdated_;
};
