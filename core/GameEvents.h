#pragma once
// The game's tagged event classes. They lie outside the framework's class table, so no event manager
// registers them: sending their types runs nothing unless a caller registers an instance itself.
#include "framework/events/GEvent.h"

class StartGameSoloEvent final : public framework::AEvent<> {
public:
    static constexpr framework::GEventAttribute Tags[] = {{"StartGameSolo"}};
    void Run() override {}
};

class StartGameVersusEvent final : public framework::AEvent<> {
public:
    static constexpr framework::GEventAttribute Tags[] = {{"StartGameVersus"}};
    void Run() override {}
};

class GotoShopEvent final : public framework::AEvent<> {
public:
    static constexpr framework::GEventAttribute Tags[] = {{"GotoShop"}};
    void Run() override {}
};

// Opens the app's store page: the page address of the service settings followed by the package name.
class RateEvent final : public framework::AEvent<> {
public:
    static constexpr framework::GEventAttribute Tags[] = {{"Rate"}};
    void Run() override;
};

class ShowRankEvent final : public framework::AEvent<> {
public:
    static constexpr framework::GEventAttribute Tags[] = {{"ShowRank"}};
    void Run() override {}
};
