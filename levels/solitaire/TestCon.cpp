/*
 * Flips one object's active state, or does nothing without an object.
 */
#include "levels/solitaire/TestCon.h"

#include "engine/scene/SceneObject.h"

void TestCon::Show() {
    if (game != nullptr) game->SetActive(!game->ActiveSelf());
}
