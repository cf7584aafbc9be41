#pragma once
// "DealConfirm": the cards' question before a new deal throws a game in progress away, over the whole
// board, with Card/BtnKeep ("Play on", also the back action) and Card/BtnDeal.
namespace engine {
class SceneObject;
}
class PokerMan;

namespace app::game {

engine::SceneObject& BuildDealConfirm(engine::SceneObject& canvas, PokerMan& board);

}  // namespace app::game
