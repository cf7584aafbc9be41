#pragma once
// The fail screen: a face, a countdown (an authored animation whose events call ShowNoThank and
// OnCountDownFinish), a revive button that plays a rewarded video and a no-thanks button. A rewarded
// revive resumes play on the same board; anything else restarts the level, maybe behind an interstitial.
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "ui/UIScreen.h"

namespace engine {
class Animator;
class Image;
class SceneObject;
class Text;
}  // namespace engine
class VideoButton;

class FailScreen : public UISingletonScreen<FailScreen> {
public:
    engine::Image* Emoji = nullptr;  // may be absent
    std::vector<const engine::Sprite*> EmojiSprites;
    bool CanRevive = true;  // not read
    engine::SceneObject* BtnNoThank = nullptr;
    engine::Text* CountdownText = nullptr;
    engine::Image* CountdownProgress = nullptr;
    ::VideoButton* VideoButton = nullptr;
    engine::Animator* CountdownAnim = nullptr;
    engine::SceneObject* TouchMask = nullptr;  // not read
    engine::Sequence m_seq;  // a running countdown tween, stopped when the player acts; empty when none
    bool m_break = false;    // the player acted: the countdown's end no longer restarts

    // Reveals the no-thanks button (an event of the countdown animation).
    void ShowNoThank();
    // The end of the countdown animation: restarts behind an interstitial unless the player acted.
    void OnCountDownFinish();
    // The revive button: plays a rewarded video; rewarded resumes play, anything else restarts.
    void OnClickVideoRevive();
    // The no-thanks button: reports the retry and restarts, with an interstitial offer above level 3.
    void OnClickNoThanks();
    // Zeroes the score and restarts the level, behind an interstitial when `needAds` and pacing allow.
    void Restart(bool needAds);

protected:
    void Awake() override;
    void Start() override;

private:
    void StopCountdown();
};
