#pragma once
// The four suits of the patience deck, drawn as arithmetic operators and split into two colour groups:
// a card goes on a column card of the other group.
#include <cstdint>
#include <string_view>

enum class PokerType : int32_t { Add = 0, Sub = 1, Mul = 2, Div = 3 };

// "+", "-", "*" or "/"; any other value shows nothing.
constexpr std::string_view PokerSymbol(PokerType type) {
    switch (type) {
        case PokerType::Add:
            return "+";
        case PokerType::Sub:
            return "-";
        case PokerType::Mul:
            return "*";
        case PokerType::Div:
            return "/";
    }
    return "";
}

// Group A holds Add and Mul, group B Sub and Div.
constexpr bool IsGroupA(PokerType type) {
    return type == PokerType::Add || type == PokerType::Mul;
}

// A plain suit and rank: what the deck is built and shuffled from.
struct PokerValue {
    PokerType type = PokerType::Add;
    int32_t Number = 1;
    bool operator==(const PokerValue&) const = default;
};
