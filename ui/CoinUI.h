#pragma once
// The coin counter: shows the profile's coin balance and follows every change of it; and the floating
// "+N" / "-N" tip that removes itself when its animation ends.
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class ClipPlayer;
class Text;
}  // namespace engine

class CoinUI : public engine::Component {
public:
    engine::ClipPlayer* Icon = nullptr;  // its object also carries the animator driven with the bool "Fly"
    engine::ClipPlayer* Num = nullptr;   // the number's pulse; may be absent
    engine::Text* CoinNum = nullptr;
    bool IsSucc = false;  // not read

    // Shows the number, widening the number's rect by 20 units per character past the first.
    void SetNum(int num);
    // Plays the number's pulse from its start.
    void PlayNumAnim();
    // Puts the number's pulse back to its first pose and leaves it disabled.
    void StopNumAnim();
    // Do nothing.
    void PlayIconAnim() {}
    void StopIconAnim() {}

    // The animator on the icon's object, or null.
    engine::Animator* IconAnimator() const;

    // Coins already in the balance that a fly-in has yet to land here: the number lags by them, and
    // counts up as Release lands them.
    void HoldBack(int coins);
    void Release(int coins);
    int Held() const { return held_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowBalance();

    engine::Connection coinsChanged_;
    int held_ = 0;
};

class ArrowNumTip : public engine::Component {
public:
    engine::Animator* Anim = nullptr;
    engine::Text* AddText = nullptr;
    engine::Text* SubText = nullptr;

    // "+v" through the state "Add" when v > 0; otherwise "-|v|" through "Sub" (zero shows "-0").
    void SetNum(int v);
    // The end of the tip's animation: removes the tip.
    void OnAnimEnd();
};
