#pragma once
// The coin fly-in: an animation throws the coin pictures (the children of its object) onto the screen,
// then they fly one by one into a coin counter; each arrival credits coins, and the last raises
// onCoinFlyEnd.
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

    // Shows every coin picture and plays the throw for a fly-in of `coinNum` coins.
    void FlyCoin(int coinNum);
    // Activates or deactivates every coin picture.
    void SetCoinVisible(bool b);
    // The end of the throw: launches the coins at the counter.
    void OnCoinFlyAnimEnd();
    // Sets the counter icon's animator bool "Fly".
    void StartAnim();
    // One coin has arrived: credits it and its share; after the last one, OnCoinFlyEnd 0.1 s later.
    void OnOneCoinFlyEnd();
    // Raises onCoinFlyEnd.
    void OnCoinFlyEnd();
    // Plays the throw, waits 0.9 s, then credits `coinNum` at once (an alternative to the launch).
    engine::Routine FlyCoinsCo(int coinNum);
    // Marks the fly-in dismissed.
    void Dismiss() { m_dismissed = true; }

    // The counter found on m_coinui, or null.
    CoinUI* Target() const;

private:
    void PlayThrow();
    void SetIconFly(bool fly);
    std::vector<engine::SceneObject*> Pictures() const;
};
