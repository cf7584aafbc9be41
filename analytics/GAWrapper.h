#pragma once
// The analytics event catalogue: the one place that knows the game's event names. Every other part
// reports through one named operation here, which becomes one event of the analytics service. It also
// starts the service, assigns the A/B group and reads the service's remote settings.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ads/ThirdPartAsset.h"
#include "analytics/ABTest.h"
#include "analytics/EventFormats.h"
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
    void Ad_Interstitial_Trigger() { Send<"Ad_Interstitial_Trigger">(); }
    void Ad_Interstitial_Show_Succ() { Send<"Ad_Interstitial_Show_Succ">(); }
    static void Ad_Banner_Req_Times() { Send<"Ad_Banner_Req_Times">(); }
    static void Ad_Banner_Loaded_Times(std::string_view advertiser) {
        Send<"Ad_Banner_Loaded_Times">(advertiser);
    }
    static void Ad_Banner_Show_Times(std::string_view advertiser) {
        Send<"Ad_Banner_Show_Times">(advertiser);
    }
    static void Ad_Banner_Click_Times(std::string_view advertiser) {
        Send<"Ad_Banner_Click_Times">(advertiser);
    }
    static void Ad_Inter_Req_Times() { Send<"Ad_Inter_Req_Times">(); }
    static void Ad_Inter_Loaded_Times(std::string_view advertiser) {
        Send<"Ad_Inter_Loaded_Times">(advertiser);
    }
    static void Ad_Inter_Show_Times(std::string_view advertiser) { Send<"Ad_Inter_Show_Times">(advertiser); }
    static void Ad_Inter_Show_Times(std::string_view advertiser, int level) {
        Send<"Ad_Inter_Show_Times with level">(advertiser, level);
    }
    static void Ad_Inter_Click_Times(std::string_view advertiser) {
        Send<"Ad_Inter_Click_Times">(advertiser);
    }
    static void Ad_Reward_Req_Times() { Send<"Ad_Reward_Req_Times">(); }
    static void Ad_Reward_Loaded_Times(std::string_view advertiser) {
        Send<"Ad_Reward_Loaded_Times">(advertiser);
    }
    static void Ad_Reward_Show_Times(std::string_view advertiser) {
        Send<"Ad_Reward_Show_Times">(advertiser);
    }
    static void Ad_Reward_Click_Times(std::string_view advertiser) {
        Send<"Ad_Reward_Click_Times">(advertiser);
    }

    // Other design events.
    void DE_Attribution_Connect() { Send<"DE_Attribution_Connect">(); }
    void DE_Attribution_Connect_Old() { Send<"DE_Attribution_Connect_Old">(); }
    void DE_Attribution_On_MainPage() { Send<"DE_Attribution_On_MainPage">(); }
    void DE_Attribution_Deeplink(std::string_view data) { Send<"DE_Attribution_Deeplink">(data); }
    void DE_Enter() { Send<"DE_Enter">(); }
    void DE_Sound() { Send<"DE_Sound">(); }
    void DE_Vibrate() { Send<"DE_Vibrate">(); }
    void DE_Shop() { Send<"DE_Shop">(); }
    void DE_ShopRandom() { Send<"DE_ShopRandom">(); }
    void DE_ShopSelect(int id) { Send<"DE_ShopSelect">(id); }
    void DE_PushEnter() { Send<"DE_PushEnter">(); }
    void HomePageGamePageLevelRepeatDead(int level, int dead) {
        Send<"HomePageGamePageLevelRepeatDead">(level, dead);
    }
    void OnUserEnterMainPageClickButtonDesignEvent() { Send<"OnUserEnterMainPageClickButtonDesignEvent">(); }

    // Progression events.
    void OnProgressionStart(int levelNumber) { Send<"OnProgressionStart">(levelNumber); }
    void OnProgressionComplete(int levelNumber) { Send<"OnProgressionComplete">(levelNumber); }
    void OnProgressionFailScore(int levelNumber) { Send<"OnProgressionFailScore">(levelNumber); }
    void OnProgressionClickNextLevel(int levelNumber);
    void PE_StartGameTimes(int level) { Send<"PE_StartGameTimes">(level); }
    void PE_StartGamePeople(int level) { Send<"PE_StartGamePeople">(level); }
    void PE_CompleteGamePeople(int level) { Send<"PE_CompleteGamePeople">(level); }
    void PE_FailGameTimes(int level) { Send<"PE_FailGameTimes">(level); }
    void PE_FailGamePeople(int level) { Send<"PE_FailGamePeople">(level); }
    void PE_ResetClickCount(int level, int count) { Send<"PE_ResetClickCount">(level, count); }
    void PE_ResetClick(int level) { Send<"PE_ResetClick">(level); }
    void PE_CompleteReplaypageTimes(int level) { Send<"PE_CompleteReplaypageTimes">(level); }
    void PE_ClickShop(int level) { Send<"PE_ClickShop">(level); }
    void PE_ClickNextPeople(int level) { Send<"PE_ClickNextPeople">(level); }
    void PE_SuccessPageInterstitialOnClickNext(int level) {
        Send<"PE_SuccessPageInterstitialOnClickNext">(level);
    }
    void PE_ClickRetryTimes(int level) { Send<"PE_ClickRetryTimes">(level); }
    void PE_ClickRetryPeople(int level) { Send<"PE_ClickRetryPeople">(level); }
    void PE_VideoReviveClick(bool b, int level) { Send<"PE_VideoReviveClick">(b, level); }
    void PE_VideoRevive(int level) { Send<"PE_VideoRevive">(level); }
    void PE_FailPageInterstitialOnClickRestart(int level) {
        Send<"PE_FailPageInterstitialOnClickRestart">(level);
    }
    void PE_GoldClick(int level) { Send<"PE_GoldClick">(level); }
    void PE_ShopGetCar(int carId) { Send<"PE_ShopGetCar">(carId); }
    void PE_ShopGetControl(int controlId) { Send<"PE_ShopGetControl">(controlId); }
    void PE_ShopGetColor(int carId, int colorId) { Send<"PE_ShopGetColor">(carId, colorId); }
    void Guide1_Straight() { Send<"Guide1_Straight">(); }
    void Guide2_Right() { Send<"Guide2_Right">(); }
    void Guide3_Left() { Send<"Guide3_Left">(); }
    void Guide4_Shift() { Send<"Guide4_Shift">(); }
    void Guide5_Revers() { Send<"Guide5_Revers">(); }
    void PE_HeartHitTimes(int level) { Send<"PE_HeartHitTimes">(level); }
    void PE_UndoClick(int level) { Send<"PE_UndoClick">(level); }
    void PE_ClickHintTimes(int level) { Send<"PE_ClickHintTimes">(level); }
    void PE_SkinRewardClick(bool b, int level) { Send<"PE_SkinRewardClick">(b, level); }
    void PE_SKinRewardGet(int level) { Send<"PE_SKinRewardGet">(level); }
    void PE_CoinReviveClick(bool b, int level) { Send<"PE_CoinReviveClick">(b, level); }
    void PE_DoubleCoinClick(bool b, int level) { Send<"PE_DoubleCoinClick">(b, level); }
    void PE_TreasureClick(bool b, int level) { Send<"PE_TreasureClick">(b, level); }
    void PE_DoubleCoinGet(int level) { Send<"PE_DoubleCoinGet">(level); }
    void PE_TreasureGet(int level) { Send<"PE_TreasureGet">(level); }
    void PE_CoinReive(int level) { Send<"PE_CoinReive">(level); }
    void PE_SkipClick(int level) { Send<"PE_SkipClick">(level); }
    void PE_CarSkinClick(int level) { Send<"PE_CarSkinClick">(level); }
    void PE_Skip(int level) { Send<"PE_Skip">(level); }
    void PE_ReviveTimeClick(bool b, int level) { Send<"PE_ReviveTimeClick">(b, level); }
    void PE_ReviveTime(int level) { Send<"PE_ReviveTime">(level); }
    void PE_ChallengeFail(int level, bool isTimeout) { Send<"PE_ChallengeFail">(level, isTimeout); }

    // Resource events.
    void RE_ShopGoldBuySteerWheel(int steerId, int coin) { Send<"RE_ShopGoldBuySteerWheel">(steerId, coin); }
    void RE_VideRevive() { Send<"RE_VideRevive">(); }
    void RE_ShopVideoGotSteerWheel(int steerId) { Send<"RE_ShopVideoGotSteerWheel">(steerId); }
    void RE_ShopVideoGotCar(int carId) { Send<"RE_ShopVideoGotCar">(carId); }
    void RE_ShopVideoGotColor(int carId, int colorId) { Send<"RE_ShopVideoGotColor">(carId, colorId); }
    void RE_VideoSkin() { Send<"RE_VideoSkin">(); }
    void RE_TimeRevive() { Send<"RE_TimeRevive">(); }
    void RE_ShopBuySkin(int skinid, int cost) { Send<"RE_ShopBuySkin">(skinid, cost); }
    void RE_VideoDoubleCoin() { Send<"RE_VideoDoubleCoin">(); }
    void RE_VideoTwoKey() { Send<"RE_VideoTwoKey">(); }
    void RE_ShopVideoSkin() { Send<"RE_ShopVideoSkin">(); }
    void RE_CoinRevive() { Send<"RE_CoinRevive">(); }
    void RE_VideoSkip() { Send<"RE_VideoSkip">(); }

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
    // Sends the event of the operation's row, its marks filled from the operation's arguments.
    template <analytics::OperationName Operation, class... Args>
    static void Send(Args... args) {
        static constexpr const analytics::EventFormat& format = analytics::FormatOf(Operation.View());
        const std::array<analytics::EventArg, sizeof...(Args)> list{analytics::EventArg(args)...};
        analytics::SendEvent(format, list);
    }
    void InitABTest();

    engine::Connection remoteConfigsUpdated_;
};
