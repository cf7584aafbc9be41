#pragma once
// The authored animations of the screens, built once in code: the level-1 guide finger (one clip per
// value of its "Guide" parameter), the bobbing fingers of levels 5 and 10, the reset button's click, the
// fail screen's countdown with its events, the success screen's title-up burst, the looping pulses and
// the coin counter's pulses.
// Plain data shared by every animator and clip player that uses it.
#include <array>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace app::game {

inline constexpr float kCountdownSeconds = 5.f;
inline constexpr float kShowNoThankAt = 1.5f;

struct GameAnimations {
    // guide[k] points at pair k - 1 of level 1; guide[0] hides the finger.
    std::array<engine::AnimationClip, 4> guide;
    engine::AnimatorController guideController;  // integer "Guide" (starts at 1) picks the clip
    engine::AnimationClip fingerBob;             // child "Finger" bobs in place
    engine::AnimationClip resetClick;
    engine::AnimatorController resetController;  // "Idle", and "Click" that returns to it
    engine::AnimationClip countdown;             // ShowNoThank at 1.5 s, OnCountDownFinish at the end
    engine::AnimatorController countdownController;
    engine::AnimationClip titleUp;  // a burst: grows and fades out once (needs a CanvasGroup)
    engine::AnimationClip pulse;    // a gentle endless grow-and-shrink
    engine::AnimationClip pop;      // a card popping in once
    engine::AnimationClip fadeIn;   // a card fading in once, for calm motion (needs a CanvasGroup)
    // A settings switch: "On" slides child "Knob" right and fades child "TrackOn" in; "Off" the reverse.
    engine::AnimationClip switchOn;
    engine::AnimationClip switchOff;
    engine::AnimatorController switchController;
    engine::AnimationClip unlock;  // a skin's unlock burst: grows, then fades out once (needs a CanvasGroup)
    engine::AnimatorController unlockController;  // "Idle" and "Play"
    engine::AnimationClip coinNumPulse;           // the coin counter's number, once per change
    engine::AnimationClip coinIconIdle;
    engine::AnimationClip coinIconFly;              // the coin icon's pulse, looping
    engine::AnimatorController coinIconController;  // "Idle", and "Fly" while the bool "Fly" is set
};

inline constexpr float kSwitchTravel = 30.f;  // the knob's offset from the switch's middle

// The animations, built on first use.
const GameAnimations& Animations();

}  // namespace app::game
