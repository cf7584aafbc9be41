/*
 * Fills one shared set of clips and controllers with keyframes written in code and hands it out
 * read-only. Animations runs Build on its first call, and Build writes each clip before the
 * controller whose states point at it; BuildGuideClip supplies the three clips that depend on the
 * board's layout. Targets, states, parameters and events are tied together by name strings, so a
 * name changed here must also change wherever it is used.
 */
#include "app/game/Animations.h"

#include <string>

#include "app/game/BoardLayout.h"

namespace app::game {
namespace {

using engine::AnimationClip;
using engine::AnimProperty;

// The finger's tip sits at its pivot; a press is a short squeeze while it travels to the partner.
void BuildGuideClip(AnimationClip& clip, int pair) {
    // One 2.2 s round: fade in until 0.3, squeeze until 0.5, travel until 1.5, let go until 1.7,
    // fade out until 2.0. The last 0.2 s stay invisible, which hides the jump back to the start
    // when the clip loops.
    clip = AnimationClip("Guide" + std::to_string(pair + 1), 2.2f, true);
    const engine::Vec2 from = kThreePairs.CellCentre(true, pair);
    // The partner's row comes from the level-one table, because the right column is not in the
    // same order as the left.
    const engine::Vec2 to = kThreePairs.CellCentre(false, kLevelOneRightRow[static_cast<size_t>(pair)]);
    // Switches the finger back on after Guide0, which turns it off.
    clip.Key("Finger", AnimProperty::Active, 0.f, 1.f);
    // Two equal keys hold the finger still for the first half second; with only the first, it
    // would start to drift at once.
    clip.Key("Finger", AnimProperty::AnchoredPositionX, 0.f, from.x)
        .Key("Finger", AnimProperty::AnchoredPositionX, 0.5f, from.x);
    clip.Key("Finger", AnimProperty::AnchoredPositionX, 1.5f, to.x);
    clip.Key("Finger", AnimProperty::AnchoredPositionY, 0.f, from.y)
        .Key("Finger", AnimProperty::AnchoredPositionY, 0.5f, from.y);
    clip.Key("Finger", AnimProperty::AnchoredPositionY, 1.5f, to.y);
    clip.Key("Finger", AnimProperty::GraphicAlpha, 0.f, 0.f)
        .Key("Finger", AnimProperty::GraphicAlpha, 0.3f, 1.f);
    clip.Key("Finger", AnimProperty::GraphicAlpha, 1.7f, 1.f)
        .Key("Finger", AnimProperty::GraphicAlpha, 2.f, 0.f);
    clip.Key("Finger", AnimProperty::Scale, 0.f, 1.1f).Key("Finger", AnimProperty::Scale, 0.3f, 1.1f);
    clip.Key("Finger", AnimProperty::Scale, 0.5f, 0.9f).Key("Finger", AnimProperty::Scale, 1.5f, 0.9f);
    clip.Key("Finger", AnimProperty::Scale, 1.7f, 1.1f);
}

// Built in place: the controllers point at the clips beside them.
void Build(GameAnimations& a) {
    a.guide[0] = AnimationClip("Guide0", 0.1f, false);
    a.guide[0].Key("Finger", AnimProperty::Active, 0.f, 0.f);
    // Pair 0 goes to guide[1] and is named Guide1, so index, name and parameter value agree; slot
    // 0 is taken by the hidden finger.
    for (int pair = 0; pair < 3; ++pair) BuildGuideClip(a.guide[static_cast<size_t>(pair + 1)], pair);
    a.guideController.name = "Guide";
    // The starting value matches the state added first below, so a fresh guide's parameter and
    // state agree.
    a.guideController.AddInteger("Guide", 1);
    // Guide1 is added first, so it is the state a fresh guide starts in.
    for (int k : {1, 2, 3, 0})
        a.guideController.AddState("Guide" + std::to_string(k), &a.guide[static_cast<size_t>(k)]);
    // Setting the integer reaches its state from whichever one is playing, which takes four
    // transitions instead of one for each ordered pair of states, twelve in all.
    for (int k : {0, 1, 2, 3})
        a.guideController.AddAnyStateTransition("Guide" + std::to_string(k))
            .When("Guide", engine::ConditionMode::Equals, k);

    // First and last keys are equal, so the loop has no visible seam; the same holds for the pulse
    // and the flying coin icon below.
    a.fingerBob = AnimationClip("FingerBob", 1.2f, true);
    a.fingerBob.Key("Finger", AnimProperty::AnchoredPositionY, 0.f, 0.f)
        .Key("Finger", AnimProperty::AnchoredPositionY, 0.6f, 36.f)
        .Key("Finger", AnimProperty::AnchoredPositionY, 1.2f, 0.f);

    a.resetClick = AnimationClip("Click", 0.3f, false);
    // Ends at scale 1 because Idle has no clip that could bring the button back to its size.
    a.resetClick.Key("", AnimProperty::Scale, 0.f, 1.f)
        .Key("", AnimProperty::Scale, 0.1f, 0.85f)
        .Key("", AnimProperty::Scale, 0.2f, 1.08f)
        .Key("", AnimProperty::Scale, 0.3f, 1.f);
    a.resetController.name = "ResetButton";
    a.resetController.AddState("Idle", nullptr);
    a.resetController.AddState("Click", &a.resetClick);
    // This transition tests no parameter, so whoever starts Click has nothing to reset afterwards.
    a.resetController.AddTransition("Click", "Idle").AfterExitTime(1.f);

    a.countdown = AnimationClip("Countdown", kCountdownSeconds, false);
    // One beat for each whole second: second 2 gets a key of 1.3 at 2 s and a key of 1 at 2.3 s.
    // Five seconds give beats at 0 to 4 and none at the end, where the finish event sits.
    for (int second = 0; second < static_cast<int>(kCountdownSeconds); ++second) {
        const auto t = static_cast<float>(second);
        a.countdown.Key("Number", AnimProperty::Scale, t, 1.3f)
            .Key("Number", AnimProperty::Scale, t + 0.3f, 1.f);
    }
    a.countdown.Event(kShowNoThankAt, "ShowNoThank");
    // Uses the same constant as the clip's length, so the finish event stays at the end when the
    // countdown is changed.
    a.countdown.Event(kCountdownSeconds, "OnCountDownFinish");
    a.countdownController.name = "Countdown";
    a.countdownController.AddState("Countdown", &a.countdown);

    // Visible from 0.15 s to 1 s, then fading while it still grows. The last alpha key is 0, so
    // the burst ends unseen.
    a.titleUp = AnimationClip("TitleUp", 1.6f, false);
    a.titleUp.Key("", AnimProperty::CanvasGroupAlpha, 0.f, 0.f)
        .Key("", AnimProperty::CanvasGroupAlpha, 0.15f, 1.f)
        .Key("", AnimProperty::CanvasGroupAlpha, 1.f, 1.f)
        .Key("", AnimProperty::CanvasGroupAlpha, 1.6f, 0.f);
    a.titleUp.Key("", AnimProperty::Scale, 0.f, 0.6f).Key("", AnimProperty::Scale, 0.4f, 1.15f);
    a.titleUp.Key("", AnimProperty::Scale, 1.6f, 1.3f);

    a.pulse = AnimationClip("Pulse", 1.4f, true);
    a.pulse.Key("", AnimProperty::Scale, 0.f, 1.f).Key("", AnimProperty::Scale, 0.7f, 1.1f);
    a.pulse.Key("", AnimProperty::Scale, 1.4f, 1.f);

    // Overshoots to 1.04 before settling at 1. The calm fade below lasts the same 0.3 s.
    a.pop = AnimationClip("Pop", 0.3f, false);
    a.pop.Key("", AnimProperty::Scale, 0.f, 0.82f).Key("", AnimProperty::Scale, 0.18f, 1.04f);
    a.pop.Key("", AnimProperty::Scale, 0.3f, 1.f);
    a.fadeIn = AnimationClip("FadeIn", 0.3f, false);
    a.fadeIn.Key("", AnimProperty::CanvasGroupAlpha, 0.f, 0.f)
        .Key("", AnimProperty::CanvasGroupAlpha, 0.3f, 1.f);

    // The knob crosses from -30 to 30. Off starts from the values On ends with, and the other way
    // round, so flipping a switch that has come to rest causes no jump.
    a.switchOn = AnimationClip("On", 0.2f, false);
    a.switchOn.Key("Knob", AnimProperty::AnchoredPositionX, 0.f, -kSwitchTravel)
        .Key("Knob", AnimProperty::AnchoredPositionX, 0.2f, kSwitchTravel);
    a.switchOn.Key("TrackOn", AnimProperty::GraphicAlpha, 0.f, 0.f)
        .Key("TrackOn", AnimProperty::GraphicAlpha, 0.2f, 1.f);
    a.switchOff = AnimationClip("Off", 0.2f, false);
    a.switchOff.Key("Knob", AnimProperty::AnchoredPositionX, 0.f, kSwitchTravel)
        .Key("Knob", AnimProperty::AnchoredPositionX, 0.2f, -kSwitchTravel);
    a.switchOff.Key("TrackOn", AnimProperty::GraphicAlpha, 0.f, 1.f)
        .Key("TrackOn", AnimProperty::GraphicAlpha, 0.2f, 0.f);
    // There are no parameters or transitions here, so a state has to be chosen by name. On is
    // added first and is therefore the starting state.
    a.switchController.name = "Switch";
    a.switchController.AddState("On", &a.switchOn);
    a.switchController.AddState("Off", &a.switchOff);

    a.unlock = AnimationClip("Unlock", 0.9f, false);
    a.unlock.Key("", AnimProperty::CanvasGroupAlpha, 0.f, 1.f)
        .Key("", AnimProperty::CanvasGroupAlpha, 0.5f, 1.f)
        .Key("", AnimProperty::CanvasGroupAlpha, 0.9f, 0.f);
    a.unlock.Key("", AnimProperty::Scale, 0.f, 0.4f).Key("", AnimProperty::Scale, 0.35f, 1.3f);
    a.unlock.Key("", AnimProperty::Scale, 0.9f, 1.5f);
    a.unlockController.name = "Unlock";
    // Idle comes first and has no clip, so the burst does not play by itself. No transition leads
    // back from Play, which ends with alpha 0.
    a.unlockController.AddState("Idle", nullptr);
    a.unlockController.AddState("Play", &a.unlock);

    a.coinNumPulse = AnimationClip("CoinNumPulse", 0.25f);
    a.coinNumPulse.Key("", AnimProperty::Scale, 0.f, 1.f).Key("", AnimProperty::Scale, 0.1f, 1.25f);
    a.coinNumPulse.Key("", AnimProperty::Scale, 0.25f, 1.f);
    // A single key at scale 1 restores the icon's size when Fly is left in mid-pulse, for instance
    // at 1.2.
    a.coinIconIdle = AnimationClip("CoinIconIdle", 0.1f);
    a.coinIconIdle.Key("", AnimProperty::Scale, 0.f, 1.f);
    a.coinIconFly = AnimationClip("CoinIconFly", 0.2f, true);
    a.coinIconFly.Key("", AnimProperty::Scale, 0.f, 1.f).Key("", AnimProperty::Scale, 0.1f, 1.25f);
    a.coinIconFly.Key("", AnimProperty::Scale, 0.2f, 1.f);
    a.coinIconController.name = "CoinIcon";
    a.coinIconController.AddBool("Fly").AddState("Idle", &a.coinIconIdle).AddState("Fly", &a.coinIconFly);
    a.coinIconController.AddTransition("Idle", "Fly").WhenBool("Fly", true);
    a.coinIconController.AddTransition("Fly", "Idle").WhenBool("Fly", false);
}

}  // namespace

// The returned object is the only one whose controllers point at their own clips: a copy's
// controllers would still refer to the clips in this one.
const GameAnimations& Animations() {
    static GameAnimations animations;
    // The comma expression turns Build into the initialiser of a static, so it runs once, on the
    // first call, even if several threads arrive together. It must follow the declaration of
    // `animations`, which it fills.
    static const bool built = (Build(animations), true);
    (void)built;
    return animations;
}

}  // namespace app::game
