#pragma once
// The scene "Poker": the card patience game, built in code. Roots:
//   /PokerEventSystem, /PokerCanvas (Canvas over the main scene's, GraphicRaycaster, PokerExit) with
//       Background, Slots, Finals/Final1..4, Waste, StockPlace (the turn-over button), Stock (PokerMan,
//       the 52 cards "Add1".."Div13"), Columns/Column1..7, DragLayer (where a dragged card is carried),
//       WinBanner, TopBar (BtnBack, MovesText, BtnRules, BtnUndo, BtnNewDeal), Rules (the panel TestCon
//       flips), and while it asks DealConfirm (New deal over a game in progress).
// It opens over the hall (its back button closes it, leaving the game as it was) or, started with
// --scene Poker, on its own (its back button then starts the game).
namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace app::game {

inline constexpr const char* kPokerSceneName = "Poker";

void BuildPokerScene(engine::Scene& scene);
void RegisterPokerScene(engine::SceneManager& scenes);

// Opens the cards over the current scene: from the hall, the start-up scene or nothing. Refused (false,
// logged) while a level or its result is shown beneath, whose input would run on under the cards.
bool OpenPokerScene(engine::SceneManager& scenes);
// Leaves the cards: closes them over the hall, or starts the game when they were opened on their own.
void LeavePokerScene(engine::SceneManager& scenes);

}  // namespace app::game
