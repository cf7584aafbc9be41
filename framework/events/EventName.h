/*
 * Supplies the shared spellings by which handler tags and senders of the event manager meet. The
 * manager keeps its lists in maps keyed by text, so two names match by exact characters, case
 * included, and a misspelt literal is just another key. Each constant views a string literal,
 * which lives as long as the program, so static tag tables can hold it without a copy. All gathers
 * the constants for code that walks them, and is kept in step by hand.
 */
#pragma once
// The event type names of the framework, each equal to its own name.
#include <array>
#include <string_view>

namespace framework {

struct EventName {
    static constexpr std::string_view None = "None";
    // Not the key of TestEvent: that class is tagged with the literal "EventName.Test", so sending
    // this value, "Test", does not run it.
    static constexpr std::string_view Test = "Test";
    static constexpr std::string_view CurrentScoreChanged = "CurrentScoreChanged";
    static constexpr std::string_view BestScoreChanged = "BestScoreChanged";
    // The name does not fix whether an argument goes with it. Send(type) reaches parameterless
    // listeners and Send(type, a) those with one parameter, so sender and handler must agree on
    // the form.
    static constexpr std::string_view CoinChanged = "CoinChanged";
    static constexpr std::string_view GoldChanged = "GoldChanged";
    static constexpr std::string_view ItemSelectChanged = "ItemSelectChanged";
    static constexpr std::string_view PurchaseOk = "PurchaseOk";
    static constexpr std::string_view RemoveAds = "RemoveAds";
    static constexpr std::string_view Relive = "Relive";
    static constexpr std::string_view PauseGame = "PauseGame";
    static constexpr std::string_view StaminaChanged = "StaminaChanged";
    static constexpr std::string_view KeyChanged = "KeyChanged";
    static constexpr std::string_view LevelItemClicked = "LevelItemClicked";
    static constexpr std::string_view ChallengeBuyBall = "ChallengeBuyBall";
    static constexpr std::string_view GotoMainMenuScreen = "GotoMainMenuScreen";
    static constexpr std::string_view GotoShop = "GotoShop";
    static constexpr std::string_view Rate = "Rate";
    static constexpr std::string_view ShowRank = "ShowRank";
    static constexpr std::string_view StartGameSolo = "StartGameSolo";
    static constexpr std::string_view StartGameVersus = "StartGameVersus";
    static constexpr std::string_view GameStarted = "GameStarted";
    static constexpr std::string_view GameOver = "GameOver";
    static constexpr std::string_view UpdateBallPos = "UpdateBallPos";
    // A separate key from RemoveAds; a handler tagged with one is not called for the other.
    static constexpr std::string_view NoAds = "NoAds";
    static constexpr std::string_view GameModeChanged = "GameModeChanged";
    static constexpr std::string_view OneHeroDeadOrMiss = "OneHeroDeadOrMiss";
    // The "On" prefix belongs to the text, so "KillNumChanged" would not match.
    static constexpr std::string_view OnKillNumChanged = "OnKillNumChanged";
    static constexpr std::string_view OnPlayerKillOthers = "OnPlayerKillOthers";
    static constexpr std::string_view OnStageLoaded = "OnStageLoaded";
    static constexpr std::string_view OnDoubleRewardGet = "OnDoubleRewardGet";
    static constexpr std::string_view UsernameChanged = "UsernameChanged";
    static constexpr std::string_view OnSkinChanged = "OnSkinChanged";
    static constexpr std::string_view OnCubeColorChanged = "OnCubeColorChanged";
    // Last of the 35, at index 34 of All. A new constant must be declared above All, whose
    // initializer sees only earlier members, and also be listed there with the size raised: an
    // entry beyond the size fails to compile, while a size left too large adds an empty name at
    // the end.
    static constexpr std::string_view HitBound = "HitBound";

    // Every name, in declaration order.
    static constexpr std::array<std::string_view, 35> All{
        None,
        Test,
        CurrentScoreChanged,
        BestScoreChanged,
        CoinChanged,
        GoldChanged,
        ItemSelectChanged,
        PurchaseOk,
        RemoveAds,
        Relive,
        PauseGame,
        StaminaChanged,
        KeyChanged,
        LevelItemClicked,
        ChallengeBuyBall,
        GotoMainMenuScreen,
        GotoShop,
        Rate,
        ShowRank,
        StartGameSolo,
        StartGameVersus,
        GameStarted,
        GameOver,
        UpdateBallPos,
        NoAds,
        GameModeChanged,
        OneHeroDeadOrMiss,
        OnKillNumChanged,
        OnPlayerKillOthers,
        OnStageLoaded,
        OnDoubleRewardGet,
        UsernameChanged,
        OnSkinChanged,
        OnCubeColorChanged,
        HitBound,
    };
};

}  // namespace framework
