#pragma once
// The scene "Garage": a small side-view yard where the shop's cars drive. Built in code; roots:
//   /YardEventSystem, /YardWorld (ObjectPool; Backdrop (Env) with HillsNear, HillsFar; Ground, Bump1..3,
//       Ramp, Ledge, Drop, WallLeft, WallRight, SignDrop, SignFinish (Post, Board with AlignToView),
//       Bunting with Pennant1..5 (AnimStartRandom), Cone1..4, Car with Body, WheelBack, WheelFront),
//   /YardCamera (Camera, FixMobileDepth, TransformBind on the car, CameraShake),
//   /YardCanvas (Canvas over the main scene's, GraphicRaycaster, YardSession, YardCones) with TouchArea
//       (YardTouch, UIJoystick; Joystick/Base, Joystick/Knob), TopBar (BtnBack, BtnPrevCar, CarCard,
//       BtnNextCar, CarLabel, LockBadge), SteeringWheel, ConeCounter, Hint.
// It opens over the hall (its back button closes it, leaving the game as it was) or, started with
// --scene Garage, on its own (its back button then starts the game). Nothing in it changes coins or levels.
#include <string>

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace app::game {

inline constexpr const char* kYardSceneName = "Garage";

// `shopFolder`: where the shop catalogues are read from when the yard starts without the main scene.
void BuildYardScene(engine::Scene& scene, const std::string& shopFolder);
void RegisterYardScene(engine::SceneManager& scenes, const std::string& shopFolder);

// Opens the yard over the hall; refused (false, logged) while a level is shown beneath.
bool OpenYardScene(engine::SceneManager& scenes);
// Closes the yard over the hall, or starts the game when it was opened on its own.
void LeaveYardScene(engine::SceneManager& scenes);

}  // namespace app::game
