#pragma once
// The skin screens' templates (the skin picker "My ride" and the skin reward popup), the skins' cars
// under "cars/", and the ride badge that shows the equipped car with the current skin.
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}
class SkinManager;

namespace app::game {

// "SkinPicker": the ride, a button per skin ("Skin0".."Skin11"), a hint and "BtnClose".
engine::SceneObject& BuildSkinPicker(engine::SceneObject* parent);
// "SkinReward": the offered skin on the player's car in "CarSkinParent", "BtnGet" (a Shop video),
// "BtnNoThank", the unlock effect "Unlock" and the input-blocking "TouchMask".
engine::SceneObject& BuildSkinReward(engine::SceneObject* parent);
// Registers "cars/<Prefab>" for every skin: the equipped car wearing that skin.
void RegisterSkinCars(const SkinManager& skins);
// An object "Ride" at `centre` of `size`: the equipped car in its colour with the current skin on it.
engine::SceneObject& BuildRideBadge(engine::SceneObject& parent, engine::Vec2 centre, float size);

}  // namespace app::game
