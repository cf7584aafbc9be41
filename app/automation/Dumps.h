#pragma once
// JSON pictures of a running session for scripts: the scene tree and the preferences entries.
#include <string>

#include "engine/core/Json.h"

namespace engine {
class Runtime;
class PrefsStore;
}  // namespace engine

namespace app {

// {"frame": n, "time": game seconds, "game"?: {"state", "level", "entry", "kind", "board"}, "objects":
// [{"scene", "path", "name", "tag", "active", "rect": {x,y,w,h}, "text"?, "textLayout"?: {"lines", "rect",
// "size", "fontSize", "fits", "alpha", "enabled"}, "picture"?, "image"?: {"color",
// "fill"}, "line"?: {"from", "to", "startColor", "endColor", "width", "dash"?: [dash, gap]}, "button"?:
// {"interactable"}, "animator"?: {"state"}}]} for every object of every loaded scene (kept-alive objects
// included), parents before children. "game" is there while a game flow controller lives, "ads" (the
// scheduler's providers, tasks in flight, pacing inputs and state, the country rule, rewarded-video
// readiness) while the ad scheduler lives; "audio" lists the clips sounding ({"name", "channel":
// "voice"|"effects", "volume"}).
engine::Json SceneDump(engine::Runtime& runtime);
// {"entries": [{"key", "type": "int"|"float"|"string", "value"}]} sorted by key.
engine::Json PrefsDump(const engine::PrefsStore& prefs);

// Write the dumps to files; false with `error` naming the file when it cannot be written.
bool WriteSceneDump(engine::Runtime& runtime, const std::string& path, std::string& error);
bool WritePrefsDump(const engine::PrefsStore& prefs, const std::string& path, std::string& error);

}  // namespace app
