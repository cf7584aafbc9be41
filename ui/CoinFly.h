#pragma once
// The coin fly-in: an animation throws the coin pictures (the children of its object) onto the screen,
// then they fly one by one into a coin counter, and the last raises onCoinFlyEnd. Every coin of the
// fly-in is credited in one write when it starts (a kill mid-flight loses none); the counter holds them
// back and counts up as each arrival lands its share.
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "framework/Multicast.h"

namespace engine {
class Animator;
class RectTransform;
class SceneObject;
}  // namespace engine
class CoinUI;

class CoinFly : public engine::Component {
public:
    engine::Animator* FlyCoinsAnim = nullptr;     // plays "CoinFly"; the children of its object are the coins
    engine::SceneObject* m_coinui = nullptr;      // carries the target counter
    framework::Multicast<> onCoinFlyEnd;          // raised once every coin has arrived
    int m_num = 0;                                // coins spread over the pictures of this fly-in
    std::vector<engine::RectTransform*> m_coins;  // coins still in flight, in launch order
    std::vector<int> m_coinGets;                  // shares still to credit, in launch order
    bool m_dismissed = false;

    // Credits the fly-in's coins, shows every coin picture and plays the throw for `coinNum` coins.
    void FlyCoin(int coinNum);
    // Activates or deactivates every coin picture.
    void SetCoinVisible(bool b);
    // The end of the throw: launches the coins at the counter.
    void OnCoinFlyAnimEnd();
    // Sets the counter icon's animator bool "Fly".
    void StartAnim();
    // One coin has arrived: the counter shows it and its share; after the last one, OnCoinFlyEnd 0.1 s
    // later.
    void OnOneCoinFlyEnd();
    // Raises onCoinFlyEnd.
    void OnCoinFlyEnd();
    // Plays the throw, waits 0.9 s, then credits `coinNum` at once (an alternative to the launch).
    engine::Routine FlyCoinsCo(int coinNum);
    // Marks the fly-in dismissed.
    void Dismiss() { m_dismissed = true; }

    // The counter found on m_coinui, or null.
    CoinUI* Target() const;

    // Coins credited but not yet landed on the counter.
    int Landing() const { return landing_; }

private:
    // Credits one picture's coin each plus m_num when positive, held back on the counter until landed.
    void Grant();
    // Lets the counter show `coins` more of what was granted.
    void Land(int coins);
    bool PlayThrow();
    void SetIconFly(bool fly);
    std::vector<engine::SceneObject*> Pictures() const;

    bool granted_ = false;  // this fly-in's coins are in the balance
    int landing_ = 0;
};
