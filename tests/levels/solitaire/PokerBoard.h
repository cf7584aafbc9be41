#pragma once
// A small card board laid out like the game's: the stock (the board with its 52 cards) and its place,
// the waste, four foundations and seven columns on a canvas with a raycaster and an event system, so
// that cards are played by real taps. Helpers lay out hand-made positions for the rule cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/solitaire/BoardSnapshot.h"
#include "levels/solitaire/PokerBase.h"
#include "levels/solitaire/PokerDrag.h"
#include "levels/solitaire/PokerMan.h"

namespace solitairetest {

inline constexpr float kDelta = 1.f / 60.f;
inline constexpr engine::Vec2 kCard{96.f, 134.f};
// Columns hang from 975; a long one closes up to keep its last card on the canvas: 15 cards still fit 60
// apart, 16 do not.
inline constexpr float kColumnRoom = 975.f - 134.f - 1.f;

// A card by suit letter and number: {'+', 7} is the 7 of Add.
struct Face {
    char suit;
    int number;
    bool open = true;
};

// A closed card under a column's open ones.
inline const Face kClosed{'/', 12, false};

inline PokerType SuitOf(char suit) {
    switch (suit) {
        case '+':
            return PokerType::Add;
        case '-':
            return PokerType::Sub;
        case '*':
            return PokerType::Mul;
        default:
            return PokerType::Div;
    }
}

class PokerBoard : public ::testing::Test {
public:
    // Builds the board with the generator seeded; the first frame deals.
    void Build(uint32_t seed = 7) {
        rt.Rng().Seed(seed);
        {
            engine::BuildScope build(rt);
            engine::SceneObject::Create("EventSystem").AddComponent<engine::EventSystem>();
            auto& canvas = engine::SceneObject::Create("Canvas");
            canvas.AddComponent<engine::Canvas>();
            canvas.AddComponent<engine::GraphicRaycaster>();
            waste = &Container(canvas, "Waste", {564.f, 1140.f});
            auto& place = engine::SceneObject::Create("StockPlace", &canvas);
            place.Transform().Place({0.f, 0.f}, {666.f, 1140.f}, kCard, {0.5f, 1.f});
            place.AddComponent<engine::Image>();
            auto& turnOver = place.AddComponent<engine::Button>();
            stockPlace = &place;
            stock = &Container(canvas, "Stock", {666.f, 1140.f});
            for (int k = 0; k < PokerMan::kCards; ++k) Card(*stock, k);
            board = &stock->AddComponent<PokerMan>();
            turnOver.onClick.AddListener([this] { board->ClickStock(); });
            board->Parents = {stock, waste};
            for (int f = 0; f < 4; ++f)
                board->Final.push_back(
                    &Container(canvas, "Final" + std::to_string(f + 1), {54.f + 102.f * f, 1140.f}));
            for (int c = 0; c < PokerMan::kColumns; ++c)
                board->ContentPar.push_back(
                    &Container(canvas, "Column" + std::to_string(c + 1), {54.f + 102.f * c, 975.f}));
            board->ColumnRoom = kColumnRoom;
            dragLayer = &engine::SceneObject::Create("DragLayer", &canvas);
            dragLayer->Transform().Stretch();
            board->DragLayer = dragLayer;
            auto& banner = engine::SceneObject::Create("WinBanner", &canvas);
            board->WinBanner = &banner;
            board->WinText = &banner.AddComponent<engine::Text>();
            banner.SetActive(false);
        }
        Frame();
    }

    void Frame(bool pressed = false, engine::Vec2 at = {}) { rt.Frame(kDelta, pressed, at); }
    void TapAt(engine::Vec2 at) {
        Frame(true, at);
        Frame(false, at);
    }
    // Taps the part of the card that shows: its top-left corner, which no card of a column or the waste
    // covers.
    void Tap(const PokerBase& card) { TapAt(Grip(card)); }
    void TapStock() { TapAt(stockPlace->Transform().WorldCenter()); }
    // Presses at `from`, moves there in a few frames and releases at `to`.
    void DragAt(engine::Vec2 from, engine::Vec2 to, int steps = 6) {
        Frame(true, from);
        for (int k = 1; k <= steps; ++k) Frame(true, from + (to - from) * (static_cast<float>(k) / steps));
        Frame(false, to);
    }
    // Where Tap presses a card.
    static engine::Vec2 Grip(const PokerBase& card) {
        const engine::Rect rect = card.Object().Transform().WorldRect();
        return {rect.x + 16.f, rect.y + rect.height - 16.f};
    }
    // A point well inside a foundation pile's place (0-based) and inside a column's (0-based), below any
    // card it holds.
    engine::Vec2 PileSpot(int f) const {
        return board->Final[static_cast<size_t>(f)]->Transform().Position().XY() + engine::Vec2{10.f, -60.f};
    }
    engine::Vec2 ColumnSpot(int c) const {
        return board->ContentPar[static_cast<size_t>(c)]->Transform().Position().XY() +
               engine::Vec2{-10.f, -80.f};
    }

    std::vector<PokerBase*> Column(int c) const {
        return PokerMan::CardsIn(board->ContentPar[static_cast<size_t>(c)]);
    }
    std::vector<PokerBase*> Pile(int f) const {
        return PokerMan::CardsIn(board->Final[static_cast<size_t>(f)]);
    }
    std::vector<PokerBase*> Stock() const { return PokerMan::CardsIn(stock); }
    std::vector<PokerBase*> Waste() const { return PokerMan::CardsIn(waste); }

protected:
    // Clears the board into the stock and lays out the given columns (deepest first) and foundation
    // tops; the stock keeps the rest, closed. Returns nothing; find cards with Find.
    void Lay(const std::vector<std::vector<Face>>& columns, const std::vector<Face>& finals = {}) {
        board->ClickNewDeal();
        std::vector<PokerBase*> free = board->Cards();
        for (PokerBase* card : free) {
            PlaceCard(card->Object(), *stock, {});
            card->ClosePoker();
            card->oldPar = true;
        }
        board->pokerList.assign(PokerMan::kColumns, {});
        size_t next = 0;
        auto take = [&](const Face& face) -> PokerBase& {
            PokerBase& card = *free[next++];
            card.SetValue({SuitOf(face.suit), face.number});
            card.Object().SetName(std::string(1, face.suit).append(std::to_string(face.number)));
            return card;
        };
        for (size_t c = 0; c < columns.size(); ++c) {
            for (size_t j = 0; j < columns[c].size(); ++j) {
                PokerBase& card = take(columns[c][j]);
                const int position = static_cast<int>(j) + 1;
                PlaceCard(card.Object(), *board->ContentPar[c], {0.f, -60.f * (position - 1)});
                card.Init(static_cast<int>(c) + 1, position);
                board->pokerList[c].push_back(&card);
                if (columns[c][j].open) card.OpenPoker();
            }
        }
        for (size_t f = 0; f < finals.size(); ++f) {
            PokerBase& card = take(finals[f]);
            PlaceCard(card.Object(), *board->Final[f], {});
            card.OpenPoker();
        }
        // The rest of the stock: values no rule case uses.
        for (; next < free.size(); ++next) free[next]->SetValue({PokerType::Div, 12});
        Frame();
    }

    // A laid-out card by its name ("-9"); the first found.
    PokerBase& Find(const std::string& name) const {
        for (PokerBase* card : board->Cards())
            if (card->Object().Name() == name) return *card;
        ADD_FAILURE() << "no card " << name;
        return *board->Cards().front();
    }

    // Every column list matches its container, card by card, with x and y.
    void ExpectListsMatchContainers() const {
        ASSERT_EQ(board->pokerList.size(), static_cast<size_t>(PokerMan::kColumns));
        for (int c = 0; c < PokerMan::kColumns; ++c) {
            const std::vector<PokerBase*> held = Column(c);
            EXPECT_EQ(board->pokerList[static_cast<size_t>(c)], held) << "column " << c + 1;
            for (size_t j = 0; j < held.size(); ++j) {
                EXPECT_EQ(held[j]->x, c + 1);
                EXPECT_EQ(held[j]->y, static_cast<int>(j) + 1);
                EXPECT_FALSE(held[j]->oldPar);
                EXPECT_EQ(held[j]->Object().Transform().anchoredPosition, (engine::Vec2{0.f, -60.f * j}));
            }
        }
    }

    engine::Runtime rt;
    PokerMan* board = nullptr;
    engine::SceneObject* stock = nullptr;
    engine::SceneObject* stockPlace = nullptr;
    engine::SceneObject* waste = nullptr;
    engine::SceneObject* dragLayer = nullptr;

private:
    static engine::SceneObject& Container(engine::SceneObject& parent, std::string name, engine::Vec2 top) {
        auto& object = engine::SceneObject::Create(std::move(name), &parent);
        object.Transform().Place({0.f, 0.f}, top, {0.f, 0.f});
        return object;
    }

    static PokerBase& Card(engine::SceneObject& parent, int k) {
        auto& object = engine::SceneObject::Create("Card" + std::to_string(k), &parent);
        object.Transform().Place({0.5f, 0.5f}, {}, kCard, {0.5f, 1.f});
        auto& face = object.AddComponent<engine::Image>();
        auto& card = object.AddComponent<PokerBase>();
        auto& text = engine::SceneObject::Create("Text", &object);
        card.text = &text.AddComponent<engine::Text>();
        card.text->raycastTarget = false;
        card.Mask = &engine::SceneObject::Create("Mask", &object);
        card.Mask->AddComponent<engine::Image>().raycastTarget = false;
        auto& button = object.AddComponent<engine::Button>();
        button.targetGraphic = &face;
        button.onClick.AddListener([&card] { card.Click(); });
        object.AddComponent<PokerDrag>();
        return card;
    }
};

}  // namespace solitairetest
