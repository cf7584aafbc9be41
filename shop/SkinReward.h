#pragma once
// The skin reward popup, offered now and then after a solved level while a skin is locked: the offered
// skin on the player's car, GET by a rewarded video (the skin is unlocked and put on, with the unlock
// effect), and no thanks after 2 s (at once without a ready video). Either way play goes on to the next
// level.
#include "ui/UIScreen.h"

namespace engine {
class Animator;
class SceneObject;
class Text;
}  // namespace engine
class VideoButton;

class SkinReward : public UISingletonScreen<SkinReward> {
public:
    static constexpr float kNoThankDelay = 2.f;
    static constexpr float kUnlockedSeconds = 1.4f;  // the unlock effect, before play goes on

    engine::SceneObject* BtnNoThank = nullptr;
    engine::SceneObject* CarSkinParent = nullptr;
    engine::SceneObject* TouchMask = nullptr;
    ::VideoButton* VideoButton = nullptr;
    int m_skinId = 0;  // the skin offered
    engine::Animator* UnlockAnim = nullptr;
    engine::Text* Caption = nullptr;

    void ShowNoThank();
    // Button sound; a rewarded video for the skin when one is ready.
    void OnClickGet();
    // Button sound; input stops and play goes on to the next level.
    void OnClickNoThank();
    void OnOpenAnimFinish() {}
    // Starts the next level.
    void NextLevel();
    // The video was watched to the end: the skin is the player's and on their car.
    void OnSkinGranted();

    // Opens the popup if the rule says one is due after solving `level`; false when play should go on.
    static bool OfferAfterLevel(int level);

protected:
    void Start() override;
};
