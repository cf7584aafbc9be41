#pragma once
// A parsed automation script: one command per source line, with the line kept for error messages.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace app {

enum class CommandKind {
    WaitFrames,
    WaitSeconds,
    Down,
    Move,
    Up,
    Tap,
    Drag,
    Key,
    Shot,
    Dump,
    Prefs,
    Send,
    Quit,
    Scene,
    Monkey
};

// A place on the canvas: fixed coordinates, or the centre of an object named by its path.
struct ScriptPoint {
    engine::Vec2 position{};
    std::string objectPath;  // non-empty: "@/Canvas/Button" without the '@'
    bool IsObject() const { return !objectPath.empty(); }
};

struct ScriptCommand {
    CommandKind kind = CommandKind::Quit;
    int line = 0;
    int frames = 0;                       // WaitFrames; Drag: moves between press and release; Monkey: events
    float seconds = 0.f;                  // WaitSeconds
    ScriptPoint from;                     // pointer commands; Drag: the press point
    ScriptPoint to;                       // Drag: the release point
    std::string file;                     // Shot, Dump, Prefs; Monkey: the record (may be empty)
    uint32_t seed = 0;                    // Monkey
    std::string text;                     // Send: the event type
    std::string scene;                    // Scene
    engine::Key key = engine::Key::Back;  // Key
};

struct Script {
    std::string file;  // as named on the command line; used in messages
    std::vector<ScriptCommand> commands;
};

inline constexpr int kDefaultDragMoves = 10;

}  // namespace app
