#include "analytics/GAWrapper.h"

#include <array>
#include <cctype>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "sdk/analytics/AnalyticsService.h"

namespace {

using sdk::analytics::ProgressionStatus;
using sdk::analytics::ResourceFlow;

std::string N(int value) {
    return std::to_string(value);
}

void Design(const std::string& name) {
    sdk::analytics::Service().DesignEvent(name);
}

template <size_t Count>
void Progression(ProgressionStatus status, const std::array<std::string, Count>& names,
                 std::optional<int> score = std::nullopt) {
    static_assert(Count >= 1 && Count <= 3, "a progression has one to three names");
    sdk::analytics::Service().ProgressionEvent(status, names, score);
}

template <class... Names>
void ProgressStart(Names... names) {
    Progression(ProgressionStatus::Start, std::array<std::string, sizeof...(Names)>{std::string(names)...});
}
template <class... Names>
void ProgressComplete(Names... names) {
    Progression(ProgressionStatus::Complete,
                std::array<std::string, sizeof...(Names)>{std::string(names)...});
}
template <class... Names>
void ProgressFail(Names... names) {
    Progression(ProgressionStatus::Fail, std::array<std::string, sizeof...(Names)>{std::string(names)...});
}

void Resource(ResourceFlow flow, std::string_view currency, float amount, std::string_view itemType,
              const std::string& itemId) {
    sdk::analytics::Service().ResourceEvent(flow, currency, amount, itemType, itemId);
}

// A remote value past what its reader can use is told once per key and value, not at every read.
void ReportOutOfRange(std::string_view key, const std::string& text, engine::IntRange range, int used) {
    static std::map<std::string, std::string, std::less<>> reported;
    auto it = reported.find(key);
    if (it != reported.end() && it->second == text) return;
    reported[std::string(key)] = text;
    engine::Log::Error("analytics remote settings: \"" + std::string(key) + "\" = \"" + text +
                       "\": expected " + engine::Describe(range) + "; using " + std::to_string(used));
}

}  // namespace

void GAWrapper::Awake() {
    if (!engine::ClaimSingleInstance(Instance, *this, engine::InstanceLifetime::KeptAlive)) return;
    IsLastRemoteABTest_A.Init();
    sdk::analytics::AnalyticsService& service = sdk::analytics::Service();
    service.Start();
    remoteConfigsUpdated_ = service.SubscribeRemoteConfigsUpdated([this] { onCommandCenterUpdate(); });
    onCommandCenterUpdate();
    InitABTest();
    Inited = true;
}

void GAWrapper::OnDestroy() {
    if (Instance != this) return;  // a second copy never subscribed
    remoteConfigsUpdated_.Reset();
    engine::ReleaseSingleInstance(Instance, *this);
    Inited = false;
}

void GAWrapper::InitABTest() {
    ABTest = std::make_unique<::ABTest>();
    ABTest->Init("ABTest");
    sdk::analytics::Service().SetCustomDimension01(ABTest->B() ? "level-b" : "level-a");
}

void GAWrapper::onCommandCenterUpdate() {
    engine::Log::Info("onCommandCenterUpdate");
    if (!sdk::analytics::Service().IsRemoteConfigsReady()) engine::Log::Info("IsCommandCenterReady false");
}

bool GAWrapper::IsRemoteABTest_A() {
    if (!sdk::analytics::Service().IsRemoteConfigsReady()) return IsLastRemoteABTest_A.Value();
    std::string group = sdk::analytics::Service().GetRemoteConfigsValueAsString("Level_AB", "a");
    for (char& c : group) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    IsLastRemoteABTest_A.SetValue(group == "a");
    return IsLastRemoteABTest_A.Value();
}

void GAWrapper::StartRewardTimer(const std::string& adid) {
    currentRewardedVideoPlacement = adid;
    sdk::analytics::Service().StartTimer(adid);
}

int64_t GAWrapper::StopRewardTimer(const std::string& adid) {
    const int64_t elapsed = sdk::analytics::Service().StopTimer(adid);
    currentRewardedVideoPlacement.clear();
    return elapsed;
}

void GAWrapper::OnApplicationPause(bool paused) {
    if (currentRewardedVideoPlacement.empty()) return;
    if (paused) {
        sdk::analytics::Service().PauseTimer(currentRewardedVideoPlacement);
    } else {
        sdk::analytics::Service().ResumeTimer(currentRewardedVideoPlacement);
    }
}

int GAWrapper::GetRemoteInt(std::string_view key, int defaultValue, engine::IntRange range) {
    const sdk::analytics::AnalyticsService& service = sdk::analytics::Service();
    if (!service.IsRemoteConfigsReady()) return defaultValue;
    const std::string text = service.GetRemoteConfigsValueAsString(key, N(defaultValue));
    if (const auto value = engine::ParseInt(text, range)) return *value;
    // Text that is no integer at all gives the default silently, as it always has; one outside the range
    // is a fault of the remote settings.
    if (engine::ParseInt(text)) ReportOutOfRange(key, text, range, defaultValue);
    return defaultValue;
}

bool GAWrapper::GetRemoteBool(std::string_view key, bool defaultValue) {
    const sdk::analytics::AnalyticsService& service = sdk::analytics::Service();
    if (service.IsRemoteConfigsReady()) {
        // The fallback is the flag's own text, which never parses: a missing key keeps the stored value.
        const std::string text = service.GetRemoteConfigsValueAsString(key, defaultValue ? "True" : "False");
        if (auto value = engine::ParseInt(text)) {
            engine::Prefs::SetInt(key, *value);
            return *value != 0;
        }
    }
    return engine::Prefs::GetInt(key, defaultValue ? 1 : 0) != 0;
}

std::string GAWrapper::GetRemoteString(std::string_view key, std::string_view defaultValue) {
    const sdk::analytics::AnalyticsService& service = sdk::analytics::Service();
    if (!service.IsRemoteConfigsReady()) return std::string(defaultValue);
    return service.GetRemoteConfigsValueAsString(key, defaultValue);
}

// Ad design events.
void GAWrapper::Ad_Interstitial_Trigger() {
    Design("Ad:inter_click");
}
void GAWrapper::Ad_Interstitial_Show_Succ() {
    Design("Ad:inter_show");
}
void GAWrapper::Ad_Banner_Req_Times() {
    Design("banner:request");
}
void GAWrapper::Ad_Banner_Loaded_Times(std::string_view advertiser) {
    Design("banner:filling:" + std::string(advertiser));
}
void GAWrapper::Ad_Banner_Show_Times(std::string_view advertiser) {
    Design("banner:show:" + std::string(advertiser));
}
void GAWrapper::Ad_Banner_Click_Times(std::string_view advertiser) {
    Design("banner:click:" + std::string(advertiser));
}
void GAWrapper::Ad_Inter_Req_Times() {
    Design("inter:request");
}
void GAWrapper::Ad_Inter_Loaded_Times(std::string_view advertiser) {
    Design("inter:filling:" + std::string(advertiser));
}
void GAWrapper::Ad_Inter_Show_Times(std::string_view advertiser) {
    Design("inter:show:" + std::string(advertiser));
}
void GAWrapper::Ad_Inter_Show_Times(std::string_view advertiser, int level) {
    Design("inter:show:" + N(level) + ":" + std::string(advertiser));
}
void GAWrapper::Ad_Inter_Click_Times(std::string_view advertiser) {
    Design("inter:click:" + std::string(advertiser));
}
void GAWrapper::Ad_Reward_Req_Times() {
    Design("reward:request");
}
void GAWrapper::Ad_Reward_Loaded_Times(std::string_view advertiser) {
    Design("reward:filling:" + std::string(advertiser));
}
void GAWrapper::Ad_Reward_Show_Times(std::string_view advertiser) {
    Design("reward:show:" + std::string(advertiser));
}
void GAWrapper::Ad_Reward_Click_Times(std::string_view advertiser) {
    Design("reward:click:" + std::string(advertiser));
}

// Other design events.
void GAWrapper::DE_Attribution_Connect() {
    Design("attribution:connect");
}
void GAWrapper::DE_Attribution_Connect_Old() {
    Design("attribution:connect_old");
}
void GAWrapper::DE_Attribution_On_MainPage() {
    Design("attribution:mainpage");
}
void GAWrapper::DE_Attribution_Deeplink(std::string_view data) {
    Design("attribution:deeplink:" + std::string(data));
}
void GAWrapper::DE_Enter() {
    Design("homepage:enter");
}
void GAWrapper::DE_Sound() {
    Design("homepage:set:sound");
}
void GAWrapper::DE_Vibrate() {
    Design("homepage:set:vibrate");
}
void GAWrapper::DE_Shop() {
    Design("homepage:shop");
}
void GAWrapper::DE_ShopRandom() {
    Design("homepage:shop:random");
}
void GAWrapper::DE_ShopSelect(int id) {
    Design("homepage:shop:skin_" + N(id));
}
void GAWrapper::DE_PushEnter() {
    Design("push:enter");
}
void GAWrapper::HomePageGamePageLevelRepeatDead(int level, int dead) {
    Design("homePage:gamePage:repeat:repeat_" + N(level) + ":" + N(dead));
}
void GAWrapper::OnUserEnterMainPageClickButtonDesignEvent() {
    Design("homePage: enter");
}

// Progression events.
void GAWrapper::OnProgressionStart(int levelNumber) {
    ProgressStart("game", "level", N(levelNumber));
}
void GAWrapper::OnProgressionComplete(int levelNumber) {
    ProgressComplete("game", "level", N(levelNumber));
}
void GAWrapper::OnProgressionFailScore(int levelNumber) {
    ProgressFail("game", "level", N(levelNumber));
}
void GAWrapper::OnProgressionClickNextLevel(int levelNumber) {
    engine::Log::Info("next level:" + N(levelNumber));
    ProgressComplete("resultPage", "next level", N(levelNumber));
}
void GAWrapper::PE_StartGameTimes(int level) {
    ProgressStart("game", "times", N(level));
}
void GAWrapper::PE_StartGamePeople(int level) {
    ProgressStart("game", "people", N(level));
}
void GAWrapper::PE_CompleteGamePeople(int level) {
    ProgressComplete("game", "people", N(level));
}
void GAWrapper::PE_FailGameTimes(int level) {
    ProgressFail("game", "times", N(level));
}
void GAWrapper::PE_FailGamePeople(int level) {
    ProgressFail("game", "people", N(level));
}
void GAWrapper::PE_ResetClickCount(int level, int count) {
    ProgressComplete("continuePage2", N(count), N(level));
}
void GAWrapper::PE_ResetClick(int level) {
    ProgressComplete("continuePage", "replay", N(level));
}
void GAWrapper::PE_CompleteReplaypageTimes(int level) {
    ProgressComplete("replaypage", "times", N(level));
}
void GAWrapper::PE_ClickShop(int level) {
    ProgressStart("shop_click", N(level));
}
void GAWrapper::PE_ClickNextPeople(int level) {
    ProgressComplete("click_next", "people", N(level));
}
void GAWrapper::PE_SuccessPageInterstitialOnClickNext(int level) {
    ProgressComplete("ReplayPage", "carry", N(level));
}
void GAWrapper::PE_ClickRetryTimes(int level) {
    ProgressFail("click_retry", "times", N(level));
}
void GAWrapper::PE_ClickRetryPeople(int level) {
    ProgressFail("click_retry", "people", N(level));
}
void GAWrapper::PE_VideoReviveClick(bool b, int level) {
    ProgressFail("Continue_get", b ? "video" : "no", N(level));
}
void GAWrapper::PE_VideoRevive(int level) {
    Progression(ProgressionStatus::Fail, std::array<std::string, 3>{"revival_get", "rewardVideo", "people"},
                level);
}
void GAWrapper::PE_FailPageInterstitialOnClickRestart(int level) {
    ProgressFail("ReplayPage2", "replay", N(level));
}
void GAWrapper::PE_GoldClick(int level) {
    Progression(ProgressionStatus::Complete, std::array<std::string, 3>{"mcoin_get", "rewardVideo", "people"},
                level);
}
void GAWrapper::PE_ShopGetCar(int carId) {
    ProgressStart("shop_car", "car_" + N(carId));
}
void GAWrapper::PE_ShopGetControl(int controlId) {
    ProgressStart("shop_steer", "steer_" + N(controlId));
}
void GAWrapper::PE_ShopGetColor(int carId, int colorId) {
    ProgressStart("shop_color", "color_" + N(carId) + "_" + N(colorId));
}
void GAWrapper::Guide1_Straight() {
    ProgressComplete("guide1_straight", "people");
}
void GAWrapper::Guide2_Right() {
    ProgressComplete("guide2_right", "people");
}
void GAWrapper::Guide3_Left() {
    ProgressComplete("guide3_left", "people");
}
void GAWrapper::Guide4_Shift() {
    ProgressComplete("guide4_shift", "people");
}
void GAWrapper::Guide5_Revers() {
    ProgressComplete("guide5_revers", "people");
}
void GAWrapper::PE_HeartHitTimes(int level) {
    ProgressComplete("hitheart", "times", N(level));
}
void GAWrapper::PE_UndoClick(int level) {
    ProgressComplete("continuePage3", "Undo", N(level));
}
void GAWrapper::PE_ClickHintTimes(int level) {
    ProgressStart("click_hint", "times", N(level));
}
void GAWrapper::PE_SkinRewardClick(bool b, int level) {
    ProgressComplete("Skin_get", b ? "use" : "no", N(level));
}
void GAWrapper::PE_SKinRewardGet(int level) {
    ProgressComplete("SkinGet_page", N(level));
}
void GAWrapper::PE_CoinReviveClick(bool b, int level) {
    ProgressFail("continuePage", b ? "gold" : "no", N(level));
}
void GAWrapper::PE_DoubleCoinClick(bool b, int level) {
    ProgressComplete("resultPage", b ? "rewardVideo" : "no", N(level));
}
void GAWrapper::PE_TreasureClick(bool b, int level) {
    ProgressComplete("treasurePage", b ? "video" : "no", N(level));
}
void GAWrapper::PE_DoubleCoinGet(int level) {
    ProgressComplete("rewardVideo_page", N(level));
}
void GAWrapper::PE_TreasureGet(int level) {
    ProgressComplete("treasureGet_page", N(level));
}
void GAWrapper::PE_CoinReive(int level) {
    ProgressFail("continuePage", "life_get", N(level));
}
void GAWrapper::PE_SkipClick(int level) {
    Progression(ProgressionStatus::Complete, std::array<std::string, 3>{"skip_get", "rewardVideo", "people"},
                level);
}
void GAWrapper::PE_CarSkinClick(int level) {
    Progression(ProgressionStatus::Complete,
                std::array<std::string, 3>{"carskin_get", "rewardVideo", "people"}, level);
}
void GAWrapper::PE_Skip(int level) {
    ProgressComplete("skip_get", "videoAd", N(level));
}
void GAWrapper::PE_ReviveTimeClick(bool b, int level) {
    ProgressFail("timePage", b ? "timevideo" : "no", N(level));
}
void GAWrapper::PE_ReviveTime(int level) {
    ProgressFail("timevideo_Page", "time_video", N(level));
}
void GAWrapper::PE_ChallengeFail(int level, bool isTimeout) {
    ProgressFail("continuePage3", isTimeout ? "time" : "bomb", N(level));
}

// Resource events.
void GAWrapper::RE_ShopGoldBuySteerWheel(int steerId, int coin) {
    Resource(ResourceFlow::Sink, "gold", static_cast<float>(coin), "steer_get", "steer_" + N(steerId));
}
void GAWrapper::RE_VideRevive() {
    Resource(ResourceFlow::Source, "life", 1.f, "Continue", "videoAd");
}
void GAWrapper::RE_ShopVideoGotSteerWheel(int steerId) {
    Resource(ResourceFlow::Sink, "videoAd", 1.f, "steer_get", "steer_" + N(steerId));
}
void GAWrapper::RE_ShopVideoGotCar(int carId) {
    Resource(ResourceFlow::Sink, "videoAd", 1.f, "car_get", "car_" + N(carId));
}
void GAWrapper::RE_ShopVideoGotColor(int carId, int colorId) {
    Resource(ResourceFlow::Sink, "videoAd", 1.f, "color_get", "color_" + N(carId) + "_" + N(colorId));
}
void GAWrapper::RE_VideoSkin() {
    Resource(ResourceFlow::Source, "skin", 1.f, "Skin_get", "videoAd");
}
void GAWrapper::RE_TimeRevive() {
    Resource(ResourceFlow::Source, "time", 5.f, "continue", "videoAd");
}
void GAWrapper::RE_ShopBuySkin(int skinid, int cost) {
    Resource(ResourceFlow::Sink, "gold", static_cast<float>(cost), "skin", "skin_" + N(skinid));
}
void GAWrapper::RE_VideoDoubleCoin() {
    Resource(ResourceFlow::Source, "chance", 1.f, "bonus_coins", "videoAd");
}
void GAWrapper::RE_VideoTwoKey() {
    Resource(ResourceFlow::Source, "key", 2.f, "key_get", "videoAd");
}
void GAWrapper::RE_ShopVideoSkin() {
    Resource(ResourceFlow::Source, "skin", 1.f, "skin_get", "ramdom_video");
}
void GAWrapper::RE_CoinRevive() {
    Resource(ResourceFlow::Source, "life", 1.f, "continue", "gold");
}
void GAWrapper::RE_VideoSkip() {
    Resource(ResourceFlow::Source, "skip", 1.f, "skip_get", "videoAd");
}

void GAWrapper::NewBusinessEvent(std::string_view, int, std::string_view, std::string_view, std::string_view,
                                 std::string_view, std::string_view) {}
void GAWrapper::NewBusinessEvent(std::string_view, int, std::string_view, std::string_view, std::string_view,
                                 std::string_view) {}
