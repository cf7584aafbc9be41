#pragma once
// How an owner declares its tagged handler methods: a static table, since the language has no run-time
// attributes. An owner class T provides
//   static std::span<const framework::EventMethod<T>> EventMethods();
// listing each method with its tags, e.g.
//   static constexpr framework::GEventMethodAttribute kCoinTags[] = {{framework::EventName::CoinChanged}};
//   static const framework::EventMethod<Hud> methods[] = {
//       framework::EventMethod<Hud>::Of("OnCoin", &Hud::OnCoin, kCoinTags)};
#include <span>
#include <string_view>

#include "framework/events/GEvent.h"

namespace framework {

template <class T>
struct EventMethod {
    std::string_view name;
    std::span<const GEventMethodAttribute> tags;  // in attachment order
    int paramCount = 0;
    void (T::*noParam)() = nullptr;
    void (T::*oneParam)(const EventArg&) = nullptr;

    static constexpr EventMethod Of(std::string_view name, void (T::*method)(),
                                    std::span<const GEventMethodAttribute> tags) {
        return {name, tags, 0, method, nullptr};
    }
    static constexpr EventMethod Of(std::string_view name, void (T::*method)(const EventArg&),
                                    std::span<const GEventMethodAttribute> tags) {
        return {name, tags, 1, nullptr, method};
    }
    // A tagged method of two or more parameters: listed so the table mirrors the class, never registered.
    template <class First, class Second, class... Rest>
    static constexpr EventMethod Of(std::string_view name, void (T::*)(First, Second, Rest...),
                                    std::span<const GEventMethodAttribute> tags) {
        return {name, tags, static_cast<int>(2 + sizeof...(Rest)), nullptr, nullptr};
    }
};

}  // namespace framework
