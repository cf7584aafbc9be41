#pragma once
// The templates of the temporary screens created under /Canvas/Popup: the success screen, the fail
// screen (with its countdown animation and revive video button), the pause overlay and the hall's quit
// question. Each answers the back action (ui/BackAction.h) as its own way out does.
#include "engine/scene/SceneManager.h"

namespace app::game {

// "SuccScreen": title, grade icon and name, the filled bar `jindu` with its percent `text`, the coin
// balance, a face, the title-up burst `Part` and the next button `BtnNext`.
engine::SceneObject& BuildSuccessScreen(engine::SceneObject* parent);
// "FailScreen": a face, the 5 s countdown (events ShowNoThank at 1.5 s and OnCountDownFinish at the end),
// the revive VideoButton (placement Revive) and BtnNoThank, hidden until ShowNoThank.
engine::SceneObject& BuildFailScreen(engine::SceneObject* parent);
// "PausedScreen": a dim overlay that freezes game time until tapped, with the sound and vibration buttons.
engine::SceneObject& BuildPausedScreen(engine::SceneObject* parent);
// "QuitConfirm": the hall's question before the game ends, with BtnStay and BtnQuit.
engine::SceneObject& BuildQuitConfirm(engine::SceneObject* parent);

}  // namespace app::game
