/*
 * Keeps the event catalogue as a constexpr table and ties each send to its row while compiling.
 * GAWrapper::Send takes an operation's name as a template argument, OperationName carries its
 * characters, and FormatOf searches kEventFormats for the row, so a misspelt name stops the build
 * instead of losing an event. At run time the call's arguments become EventArg values, and
 * SendEvent receives them together with the row. The rows are views of string literals and never
 * change, so they need no set-up and no owner.
 */
#pragma once
// The formats of the catalogue's events, one row an operation of GAWrapper. A row's texts are sent as
// written but for its marks: "{0}", "{1}" stand for the operation's arguments by position, and
// "{yes|no}" for its flag argument, the first text when the flag is set. A progression's names are
// joined by ":" (one to three of them).
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "sdk/analytics/AnalyticsService.h"

namespace analytics {

// Tells which fields of a row carry meaning: the builders fill `status` and `score` for
// Progression, and `flow`, `currency`, `amount` and `itemType` for Resource, while `name` serves
// all three.
enum class EventKind { Design, Progression, Resource };

// Fields a builder does not set keep their defaults, so a Design row also reads as Start and
// Source; look at `kind` before using either. The views own nothing, so their text must outlive
// the row, as literals do.
struct EventFormat {
    // A lookup key, not always a method's name: the overloads of Ad_Inter_Show_Times need a row
    // each, so the one with a level is keyed "Ad_Inter_Show_Times with level".
    std::string_view operation;  // the GAWrapper operation that sends it
    EventKind kind = EventKind::Design;
    std::string_view name;  // design: the event name; progression: its names; resource: the item id
    sdk::analytics::ProgressionStatus status = sdk::analytics::ProgressionStatus::Start;
    std::string_view score;  // progression: the score, when it sends one
    sdk::analytics::ResourceFlow flow = sdk::analytics::ResourceFlow::Source;
    std::string_view currency;  // resource: what is gained or spent, how much and for what kind of item
    // Text and not a number, because it may be a mark: "1" is fixed, while "{1}" takes the
    // operation's second argument.
    std::string_view amount;
    std::string_view itemType;
};

// One argument of an event operation as the marks use it.
struct EventArg {
    // A wider integer such as int64_t converts equally well to int and to bool, so passing one is
    // ambiguous and does not compile.
    EventArg(int value) : text(std::to_string(value)) {}
    // A flag leaves `text` empty. A raw char pointer would land here too, since pointer to bool is
    // a standard conversion and beats the one to string_view; that is why the operations take
    // their texts as string_view.
    EventArg(bool value) : isFlag(true), flag(value) {}
    // Copies the characters, so the argument does not depend on how long the caller's buffer
    // lives.
    EventArg(std::string_view value) : text(value) {}
    std::string text;
    // Tells a false flag from an argument that is no flag at all, as `flag` is false in both.
    bool isFlag = false;
    bool flag = false;
};

namespace formats {

using enum sdk::analytics::ProgressionStatus;
using enum sdk::analytics::ResourceFlow;

// Marks count the arguments from zero in call order and may use them in another order:
// "inter:show:{1}:{0}" with advertiser "x" and level 12 reads "inter:show:12:x".
constexpr EventFormat Design(std::string_view operation, std::string_view name) {
    return {.operation = operation, .kind = EventKind::Design, .name = name};
}
// A flag takes up a position although its mark bears no number: PE_VideoReviveClick(true, 12)
// turns "Continue_get:{video|no}:{1}" into "Continue_get:video:12", and PE_ChallengeFail(7,
// false), whose flag comes second, gives "continuePage3:bomb:7". Where the score is "{0}", as for
// PE_GoldClick(5), the names stay fixed and 5 goes out as the score.
constexpr EventFormat Progress(std::string_view operation, sdk::analytics::ProgressionStatus status,
                               std::string_view names, std::string_view score = {}) {
    // Designated initializers must follow the order in which EventFormat declares its fields, so
    // `name` stands before `status` although the parameters come the other way round.
    return {.operation = operation,
            .kind = EventKind::Progression,
            .name = names,
            .status = status,
            .score = score};
}
// The item id comes last but is kept in `name`: RE_ShopBuySkin(4, 300) spends "300" of "gold" on
// type "skin", id "skin_4". The four texts share one type, so swapped ones still compile.
constexpr EventFormat Resource(std::string_view operation, sdk::analytics::ResourceFlow flow,
                               std::string_view currency, std::string_view amount, std::string_view itemType,
                               std::string_view itemId) {
    return {.operation = operation,
            .kind = EventKind::Resource,
            .name = itemId,
            .flow = flow,
            .currency = currency,
            .amount = amount,
            .itemType = itemType};
}

// clang-format off
inline constexpr std::array kEventFormats{
    // Ad design events.
    Design("Ad_Interstitial_Trigger", "Ad:inter_click"),
    Design("Ad_Interstitial_Show_Succ", "Ad:inter_show"),
    Design("Ad_Banner_Req_Times", "banner:request"),
    Design("Ad_Banner_Loaded_Times", "banner:filling:{0}"),
    Design("Ad_Banner_Show_Times", "banner:show:{0}"),
    Design("Ad_Banner_Click_Times", "banner:click:{0}"),
    Design("Ad_Inter_Req_Times", "inter:request"),
    Design("Ad_Inter_Loaded_Times", "inter:filling:{0}"),
    Design("Ad_Inter_Show_Times", "inter:show:{0}"),
    Design("Ad_Inter_Show_Times with level", "inter:show:{1}:{0}"),
    Design("Ad_Inter_Click_Times", "inter:click:{0}"),
    Design("Ad_Reward_Req_Times", "reward:request"),
    Design("Ad_Reward_Loaded_Times", "reward:filling:{0}"),
    Design("Ad_Reward_Show_Times", "reward:show:{0}"),
    Design("Ad_Reward_Click_Times", "reward:click:{0}"),

    // Other design events.
    Design("DE_Attribution_Connect", "attribution:connect"),
    Design("DE_Attribution_Connect_Old", "attribution:connect_old"),
    Design("DE_Attribution_On_MainPage", "attribution:mainpage"),
    Design("DE_Attribution_Deeplink", "attribution:deeplink:{0}"),
    Design("DE_Enter", "homepage:enter"),
    Design("DE_Sound", "homepage:set:sound"),
    Design("DE_Vibrate", "homepage:set:vibrate"),
    Design("DE_Shop", "homepage:shop"),
    Design("DE_ShopRandom", "homepage:shop:random"),
    Design("DE_ShopSelect", "homepage:shop:skin_{0}"),
    Design("DE_PushEnter", "push:enter"),
    Design("HomePageGamePageLevelRepeatDead", "homePage:gamePage:repeat:repeat_{0}:{1}"),
    Design("OnUserEnterMainPageClickButtonDesignEvent", "homePage: enter"),

    // Progression events.
    Progress("OnProgressionStart", Start, "game:level:{0}"),
    Progress("OnProgressionComplete", Complete, "game:level:{0}"),
    Progress("OnProgressionFailScore", Fail, "game:level:{0}"),
    Progress("OnProgressionClickNextLevel", Complete, "resultPage:next level:{0}"),
    Progress("PE_StartGameTimes", Start, "game:times:{0}"),
    Progress("PE_StartGamePeople", Start, "game:people:{0}"),
    Progress("PE_CompleteGamePeople", Complete, "game:people:{0}"),
    Progress("PE_FailGameTimes", Fail, "game:times:{0}"),
    Progress("PE_FailGamePeople", Fail, "game:people:{0}"),
    Progress("PE_ResetClickCount", Complete, "continuePage2:{1}:{0}"),
    Progress("PE_ResetClick", Complete, "continuePage:replay:{0}"),
    Progress("PE_CompleteReplaypageTimes", Complete, "replaypage:times:{0}"),
    Progress("PE_ClickShop", Start, "shop_click:{0}"),
    Progress("PE_ClickNextPeople", Complete, "click_next:people:{0}"),
    Progress("PE_SuccessPageInterstitialOnClickNext", Complete, "ReplayPage:carry:{0}"),
    Progress("PE_ClickRetryTimes", Fail, "click_retry:times:{0}"),
    Progress("PE_ClickRetryPeople", Fail, "click_retry:people:{0}"),
    Progress("PE_VideoReviveClick", Fail, "Continue_get:{video|no}:{1}"),
    Progress("PE_VideoRevive", Fail, "revival_get:rewardVideo:people", "{0}"),
    Progress("PE_FailPageInterstitialOnClickRestart", Fail, "ReplayPage2:replay:{0}"),
    Progress("PE_GoldClick", Complete, "mcoin_get:rewardVideo:people", "{0}"),
    Progress("PE_ShopGetCar", Start, "shop_car:car_{0}"),
    Progress("PE_ShopGetControl", Start, "shop_steer:steer_{0}"),
    Progress("PE_ShopGetColor", Start, "shop_color:color_{0}_{1}"),
    Progress("Guide1_Straight", Complete, "guide1_straight:people"),
    Progress("Guide2_Right", Complete, "guide2_right:people"),
    Progress("Guide3_Left", Complete, "guide3_left:people"),
    Progress("Guide4_Shift", Complete, "guide4_shift:people"),
    Progress("Guide5_Revers", Complete, "guide5_revers:people"),
    Progress("PE_HeartHitTimes", Complete, "hitheart:times:{0}"),
    Progress("PE_UndoClick", Complete, "continuePage3:Undo:{0}"),
    Progress("PE_ClickHintTimes", Start, "click_hint:times:{0}"),
    Progress("PE_SkinRewardClick", Complete, "Skin_get:{use|no}:{1}"),
    Progress("PE_SKinRewardGet", Complete, "SkinGet_page:{0}"),
    Progress("PE_CoinReviveClick", Fail, "continuePage:{gold|no}:{1}"),
    Progress("PE_DoubleCoinClick", Complete, "resultPage:{rewardVideo|no}:{1}"),
    Progress("PE_TreasureClick", Complete, "treasurePage:{video|no}:{1}"),
    Progress("PE_DoubleCoinGet", Complete, "rewardVideo_page:{0}"),
    Progress("PE_TreasureGet", Complete, "treasureGet_page:{0}"),
    Progress("PE_CoinReive", Fail, "continuePage:life_get:{0}"),
    Progress("PE_SkipClick", Complete, "skip_get:rewardVideo:people", "{0}"),
    Progress("PE_CarSkinClick", Complete, "carskin_get:rewardVideo:people", "{0}"),
    Progress("PE_Skip", Complete, "skip_get:videoAd:{0}"),
    Progress("PE_ReviveTimeClick", Fail, "timePage:{timevideo|no}:{1}"),
    Progress("PE_ReviveTime", Fail, "timevideo_Page:time_video:{0}"),
    Progress("PE_ChallengeFail", Fail, "continuePage3:{time|bomb}:{0}"),

    // Resource events.
    Resource("RE_ShopGoldBuySteerWheel", Sink, "gold", "{1}", "steer_get", "steer_{0}"),
    Resource("RE_VideRevive", Source, "life", "1", "Continue", "videoAd"),
    Resource("RE_ShopVideoGotSteerWheel", Sink, "videoAd", "1", "steer_get", "steer_{0}"),
    Resource("RE_ShopVideoGotCar", Sink, "videoAd", "1", "car_get", "car_{0}"),
    Resource("RE_ShopVideoGotColor", Sink, "videoAd", "1", "color_get", "color_{0}_{1}"),
    Resource("RE_VideoSkin", Source, "skin", "1", "Skin_get", "videoAd"),
    Resource("RE_TimeRevive", Source, "time", "5", "continue", "videoAd"),
    Resource("RE_ShopBuySkin", Sink, "gold", "{1}", "skin", "skin_{0}"),
    Resource("RE_VideoDoubleCoin", Source, "chance", "1", "bonus_coins", "videoAd"),
    Resource("RE_VideoTwoKey", Source, "key", "2", "key_get", "videoAd"),
    Resource("RE_ShopVideoSkin", Source, "skin", "1", "skin_get", "ramdom_video"),
    Resource("RE_CoinRevive", Source, "life", "1", "continue", "gold"),
    Resource("RE_VideoSkip", Source, "skip", "1", "skip_get", "videoAd"),
};
// clang-format on

}  // namespace formats

// An operation's name as a template argument.
template <size_t Size>
struct OperationName {
    // Size counts the terminating null, which is copied too: "DE_Enter" gives 9. The constructor
    // is not explicit, so that a plain literal can stand between the angle brackets of Send.
    constexpr OperationName(const char (&name)[Size]) { std::copy_n(name, Size, chars); }
    // Leaves the null out; with it "DE_Enter" would be nine characters long and equal no row.
    constexpr std::string_view View() const { return {chars, Size - 1}; }
    // Public because a class can be the type of a template argument only when its members are.
    char chars[Size];
};

// The row of `operation`; evaluated where a constant is needed, a name with no row does not compile.
constexpr const EventFormat& FormatOf(std::string_view operation) {
    // The first match wins, so a second row under the same operation would never be found, and
    // nothing would report it.
    for (const EventFormat& format : formats::kEventFormats) {
        if (format.operation == operation) return format;
    }
    // A throw cannot be part of a constant expression, so reaching it from Send's constexpr
    // `format` is a compile error. In a run-time call it would throw a const char*, which a
    // handler for std::exception does not catch.
    throw "no event format of that name";
}

// `text` with its marks filled from `args`.
std::string FillEventText(std::string_view text, std::span<const EventArg> args);
// Sends the event `format` describes, its marks filled from `args`, to the installed analytics service.
void SendEvent(const EventFormat& format, std::span<const EventArg> args);

}  // namespace analytics
