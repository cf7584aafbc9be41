#pragma once
// Builders of the coin widgets and the banner display: the coin counter placed on the game screen, the
// success screen and the coin reward popup; the success screen's button into the coin reward popup; and
// the banner objects of the main scene.
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
struct Sprite;
}  // namespace engine
class CoinRewardButton;
class CoinUI;
class UIBanner;

namespace app::game {

// The coin's picture: "ui_coin" of the picture set when loaded, else a gold disc.
const engine::Sprite* CoinSprite();

// A coin counter "CoinUI" (pill, coin icon, balance) under `parent`, anchored at `anchor` with the coin
// icon's centre at `iconPosition` from it: the counter's pivot is the icon, where flying coins land.
CoinUI& BuildCoinUI(engine::SceneObject& parent, engine::Vec2 anchor, engine::Vec2 iconPosition);

// The success screen's button "BtnCoinReward" (440 x 110, "BONUS COINS" with a coin), centred at `position`
// from the parent's centre; a press opens the coin reward popup.
CoinRewardButton& BuildCoinRewardButton(engine::SceneObject& parent, engine::Vec2 position);

// The banner of the main scene: the root "BannerAd" with its component and the root "BannerCanvas" (a
// canvas over the screens) holding the banner area "Banner" at the bottom edge, sized by UIBanner.
UIBanner& BuildBanner();

}  // namespace app::game
