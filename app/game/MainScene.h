#pragma once
// "Main": the game. Roots (kept alive across loads where the components ask for it):
//   /MainCamera (tag "MainCamera"), /EventSystem,
//   /Canvas (Canvas, GraphicRaycaster, UIManager, HallPresenter) with
//       Background, GameAr0 (3 pairs), GameAr1 (4 pairs), Gamelev0 and Gamelev1 (drag-match boards),
//       LevelPar (the drag levels), HintGuide, GameScreen, MainScreen (the hall),
//       GuideScreen, Popup (success, fail, paused screens), Top (settings and shop screens),
//   /Contral (the touch controller, reading the canvas's raycaster),
//   /GamePlay (GamePlay, GameConfig loaded from the level table, GradeMan),
//   /Ads (with the ad settings asset), /GAWrapper, /AudioManager, /VibratorAndroid.
#include "app/Scenes.h"

namespace engine {
class Scene;
}

namespace app::game {

// Builds the main scene's objects into the scene being loaded; faults in the data files are logged and
// the scene is built anyway.
void BuildMainScene(engine::Scene& scene, const GameFiles& files);

}  // namespace app::game
