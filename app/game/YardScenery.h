#pragma once
// The yard's world pieces that only dress it: hills far behind the track, signs beside it and pennants
// over the ledge. None of them collides with anything.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace app::game::yard {

// A world picture on `object`; none draws a plain rect in `color`.
engine::SpriteRenderer& AddSprite(engine::SceneObject& object, const engine::Sprite* sprite,
                                  engine::Vec2 size, engine::Color color, int order = 0);
// An object of the world at a point, turned about the view axis.
engine::SceneObject& WorldObject(engine::SceneObject& parent, std::string name, engine::Vec2 at,
                                 float turnDegrees = 0.f);

// Two ranges of hills at depths behind the track, fogged toward the sky the farther they lie (the fog goes
// with the yard); `camera` sorts what it draws by depth, so the far range stays behind the near one.
void BuildBackdrop(engine::SceneObject& world, engine::SceneObject& camera);
// A warning sign before the drop and a flag past the landing, whose boards keep facing the camera while
// a hard landing sways it.
void BuildSigns(engine::SceneObject& world);
// A line of pennants over the ledge, each fluttering from a point of its own so that they do not move
// as one.
void BuildBunting(engine::SceneObject& world);

}  // namespace app::game::yard
