#pragma once
// The success screen: the grade title with its icon and progress bar (animated from where the solved
// level found it), the coin balance with what the level pays, and the next button that credits those
// coins, offers an interstitial and starts the next level.
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "framework/Multicast.h"
#include "ui/UIScreen.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine
class GradeMan;

class SuccScreen : public UISingletonScreen<SuccScreen> {
public:
    engine::SceneObject* BtnNext = nullptr;
    engine::Image* Emoji = nullptr;
    std::vector<const engine::Sprite*> EmojiSprites;
    engine::Image* icon = nullptr;
    engine::Text* Name = nullptr;
    engine::Text* CoinSum = nullptr;
    engine::Text* PassReward = nullptr;   // what this level pays, beside the balance ("+10")
    engine::Image* jindu = nullptr;       // filled bar, 0..1
    engine::Text* text = nullptr;         // percent
    engine::SceneObject* Part = nullptr;  // shown when the title moves up
    engine::SceneObject* CoinFly = nullptr;
    engine::SceneObject* Star = nullptr;
    engine::SceneObject* Star1 = nullptr;
    float jindunum = 0.f;                       // percent shown
    int jinduidx = 0;                           // grade index shown
    int num = 0;                                // coin balance at opening
    framework::Multicast<int> onCoinsCredited;  // raised with the coins the next button credits

    // The bar animation from the shown value to the stored one, with the title change at 100 %.
    engine::Routine AddGrade();
    // The next button's handler.
    void ClickNextLevel();
    // Balance = opening balance + 10, shown, settling what the pass owes in the same commit; then
    // NextInterLevel().
    void OnCoinFlyEndNext();
    // Offers an interstitial at the solved level, then starts the next level.
    void NextInterLevel();
    // Starts the next level through the game flow.
    void NextLevel();
    // The end of a coin fly-in: starts the next level.
    void CoinFlyEnd();
    // Does nothing.
    void ClickVideo() {}

    // A percent value in shortest decimal form ("10", "12.5") followed by "%".
    static std::string PercentText(float value);

protected:
    void Start() override;

private:
    GradeMan* grades_ = nullptr;  // the game flow's, read at the first frame
};
