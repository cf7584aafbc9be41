#pragma once
// The coin reward popup of the scene "CoinReward": offers the base reward, or three times it for a
// rewarded video, flies the coins into its counter and then goes on to the next level (declining first
// offers an interstitial once the coins have landed).
#include <memory>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class SceneObject;
class Text;
}  // namespace engine
class CoinFly;
class CoinUI;

class CoinReward : public engine::Component {
public:
    engine::Text* LevelText = nullptr;  // "Level {0}"
    engine::Text* CoinText = nullptr;   // "+{0}" with the base reward
    engine::SceneObject* BtnNoThank = nullptr;
    engine::Animator* ScreenAnim = nullptr;    // the opening animation
    engine::Animator* Anim = nullptr;          // plays "Get" when coins are granted
    int m_coin = 30;                           // the base reward
    engine::SceneObject* TouchMask = nullptr;  // blocks input while coins fly
    ::CoinUI* CoinUI = nullptr;
    ::CoinFly* CoinFly = nullptr;  // its onCoinFlyEnd is bound to CoinFlyEnd
    bool m_playAds = false;        // an interstitial is offered once the coins have landed

    // Shows the no-thanks button.
    void ShowNoThank();
    // The end of the opening animation: its animator stops.
    void OnOpenAnimFinish();
    // The get button: a rewarded video for the placement Coin; rewarded, three times the reward.
    void OnClickGet();
    // The no-thanks button: the base reward, then an interstitial offer.
    void OnClickNoThank();
    // The grant: "Get" and its sound, then the fly-in of `coin` coins 0.45 s later.
    engine::Routine FlyCoinsCo(int coin);
    // The coins have landed.
    void CoinFlyEnd();
    // Offers an interstitial at the current level, then goes on in every case.
    void OnCloseWithAds();
    // Closes the popup's scene and starts the next level.
    void NextLevel();

    // Whether a grant has started (a second one is refused).
    bool IsGranting() const { return granting_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Starts the grant once; false when one has already started.
    bool Grant(int coin);

    bool granting_ = false;
    // Cleared on destruction, so that an advert's late outcome never reaches a removed popup.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
