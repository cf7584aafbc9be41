#pragma once
// The scenes that open over the hall (the cards, the yard) open and close the same way: refused while a
// level or its result is shown beneath, whose input would run on under them; closed over the hall, or,
// opened on their own, closed by starting the game.
#include <string_view>

namespace engine {
class SceneManager;
}

namespace app::game {

// Opens `scene` additively; true when it is open. `what` ("the cards open") begins the refusal's log line.
bool OpenOverHall(engine::SceneManager& scenes, const char* scene, std::string_view what);
// Closes `scene` over the hall, or starts the game when there is no hall beneath.
void LeaveOverHall(engine::SceneManager& scenes, const char* scene);

}  // namespace app::game
