/*
 * Plays a parsed script one command at a time by changing input or scene state and stepping frames
 * through the driver. Run first checks the output targets, then hands each command to Execute,
 * which looks up points through Resolve and advances the game through Frame, Frames and
 * WaitGameSeconds. One RunOutcome is passed along by reference: a step that fails puts the exit
 * code and message in it and returns false, and Run stops there. Pointer state stays in the driver
 * between commands, so a press can span several of them.
 */
#include "app/automation/ScriptRunner.h"

#include <filesystem>

#include "app/Scenes.h"
#include "app/automation/Dumps.h"
#include "core/Game.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace app {
namespace {

// A wait in game seconds gives up after this many frames without game time moving (time scale 0).
constexpr int kFrozenFrameLimit = 60 * 60 * 10;

// Creates the folders above an output file. A bare name such as shot.png has no parent and needs
// none. The result is read from the error code because create_directories also returns false when
// the folder already exists, which is no failure here.
bool EnsureParent(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    return !ec;
}

}  // namespace

// With base "out", a/b.png becomes out/a/b.png, while an absolute name ignores the base. An empty
// or "." base returns the name as it is, so messages do not gain a "./" prefix.
std::string ResolveOutputPath(const std::string& base, const std::string& file) {
    std::filesystem::path path(file);
    if (path.is_absolute() || base.empty() || base == ".") return path.string();
    return (std::filesystem::path(base) / path).string();
}

// driver_ takes its frame length from the member settings_, because the parameter has been moved
// from by then. This relies on settings_ being declared before driver_ in the class.
ScriptRunner::ScriptRunner(engine::Runtime& runtime, RunnerSettings settings, ShotWriter shotWriter)
    : runtime_(runtime),
      settings_(std::move(settings)),
      shotWriter_(std::move(shotWriter)),
      driver_(runtime, settings_.frameSeconds) {}

RunOutcome ScriptRunner::Run(const Script& script) {
    RunOutcome outcome;
    // A folder or a disk named as an output is a mistake in the script: refuse it before playing.
    for (const ScriptCommand& command : script.commands) {
        // A monkey command without a record file has no target to check; its empty name would
        // otherwise resolve to a folder or an empty path.
        const bool writes = command.kind == CommandKind::Shot || command.kind == CommandKind::Dump ||
                            command.kind == CommandKind::Prefs ||
                            (command.kind == CommandKind::Monkey && !command.file.empty());
        if (!writes) continue;
        const std::string path = ResolveOutputPath(
            command.kind == CommandKind::Shot ? settings_.shotsDir : settings_.outputDir, command.file);
        std::string why;
        if (engine::ClassifyWriteTarget(path, &why) == engine::WriteTarget::Refused) {
            outcome.exitCode = 2;
            outcome.error = Fail(script, command, "cannot write to " + path + ": it is " + why);
            return outcome;
        }
    }
    for (const ScriptCommand& command : script.commands) {
        if (!Execute(script, command, outcome)) return outcome;
        // The script's own quit is tested before the game's request, so quitByGame stays false
        // when both hold.
        if (outcome.quit) break;
        // The game ended the run itself (the hall's quit question), as a player's quit would.
        if (runtime_.QuitRequested()) {
            outcome.quit = true;
            outcome.quitByGame = true;
            break;
        }
    }
    return outcome;
}

std::string ScriptRunner::Fail(const Script& script, const ScriptCommand& command, const std::string& what) {
    return "script " + script.file + ":" + std::to_string(command.line) + ": " + what;
}

// Looks an object up when its command runs, not when the script is parsed, so it may name
// something an earlier command brought into the scene. On failure `out` is left untouched and
// outcome carries code 2, so callers just return false.
bool ScriptRunner::Resolve(const Script& script, const ScriptCommand& command, const ScriptPoint& point,
                           engine::Vec2& out, RunOutcome& outcome) const {
    if (!point.IsObject()) {
        out = point.position;
        return true;
    }
    engine::SceneObject* object = runtime_.Scenes().FindObject(point.objectPath);
    if (object == nullptr) {
        outcome.exitCode = 2;
        outcome.error = Fail(script, command, "no object at @" + point.objectPath);
        return false;
    }
    out = object->Transform().WorldCenter();
    return true;
}

void ScriptRunner::Frame() {
    driver_.Frame();
}

// Stops early once the game asks to quit, so a long wait does not hold up the end of the run. A
// count of zero runs nothing.
void ScriptRunner::Frames(int count) {
    for (int i = 0; i < count && !runtime_.QuitRequested(); ++i) Frame();
}

// Waits by the game clock rather than by a frame count worked out beforehand. Returns false only
// when the clock has stood still for kFrozenFrameLimit frames in a row: 36,000, or ten minutes'
// worth at the default 1/60 s.
bool ScriptRunner::WaitGameSeconds(float seconds) {
    // Tolerance for the float frame length summing up to slightly less than the wait.
    const double target = runtime_.TimeData().time + static_cast<double>(seconds) - 1e-6;
    int frozen = 0;
    while (runtime_.TimeData().time < target) {
        const double before = runtime_.TimeData().time;
        Frame();
        // Any progress resets the count, so slow motion is not mistaken for a standstill.
        frozen = runtime_.TimeData().time > before ? 0 : frozen + 1;
        if (frozen >= kFrozenFrameLimit) return false;
    }
    return true;
}

// Runs one command to its end, frames included. True lets Run go on, and is also the answer to
// `quit`, which is signalled through outcome.quit instead. In the cases handled here, code 2 marks
// an object or scene that could not be reached, code 1 a failed output or a wait that cannot end.
bool ScriptRunner::Execute(const Script& script, const ScriptCommand& command, RunOutcome& outcome) {
    engine::Vec2 from, to;
    switch (command.kind) {
        case CommandKind::WaitFrames:
            Frames(command.frames);
            return true;
        case CommandKind::WaitSeconds:
            if (!WaitGameSeconds(command.seconds)) {
                outcome.exitCode = 1;
                outcome.error =
                    Fail(script, command, "game time stands still (time scale 0); the wait never ends");
                return false;
            }
            return true;
        case CommandKind::Down:
        case CommandKind::Move:
        case CommandKind::Up:
            if (!Resolve(script, command, command.from, from, outcome)) return false;
            // Move hands over only a position; Down and Up also set the pressed state.
            if (command.kind == CommandKind::Move) {
                driver_.MovePointer(from);
            } else {
                driver_.SetPointer(command.kind == CommandKind::Down, from);
            }
            Frame();
            return true;
        case CommandKind::Tap:
            if (!Resolve(script, command, command.from, from, outcome)) return false;
            // Press and release each get their own frame. Without the Frame between them the
            // release would replace the press before the game had seen it.
            driver_.SetPointer(true, from);
            Frame();
            driver_.SetPointer(false, from);
            Frame();
            return true;
        case CommandKind::Drag: {
            if (!Resolve(script, command, command.from, from, outcome)) return false;
            // Both ends are resolved before the press, so a bad release point fails without
            // leaving the pointer down. The target is fixed here too: an object that moves during
            // the drag is not followed.
            if (!Resolve(script, command, command.to, to, outcome)) return false;
            driver_.SetPointer(true, from);
            Frame();
            // Counting from 1 makes the last move land on the release point. With 10 moves the
            // steps are 0.1, 0.2 and so on up to 1.0, and the whole drag takes 12 frames with
            // press and release. Zero moves skip the loop, and the division with it.
            for (int i = 1; i <= command.frames; ++i) {
                const float along = static_cast<float>(i) / static_cast<float>(command.frames);
                driver_.MovePointer(from + (to - from) * along);
                Frame();
            }
            driver_.SetPointer(false, to);
            Frame();
            return true;
        }
        case CommandKind::Key:
            runtime_.Input().PressKey(command.key);
            Frame();
            return true;
        case CommandKind::Shot: {
            const std::string path = ResolveOutputPath(settings_.shotsDir, command.file);
            // The order matters: the folder must exist before the writer runs, and an empty
            // std::function would throw if called.
            if (!EnsureParent(path) || !shotWriter_ || !shotWriter_(runtime_, path)) {
                outcome.exitCode = 1;
                outcome.error = Fail(script, command, "cannot write screenshot " + path);
                return false;
            }
            outcome.shots.push_back(path);
            return true;
        }
        case CommandKind::Dump:
        case CommandKind::Prefs: {
            const std::string path = ResolveOutputPath(settings_.outputDir, command.file);
            std::string error;
            // If the folder cannot be made, the writer is not called and `error` stays empty; the
            // general message below covers that case.
            const bool written = EnsureParent(path) && (command.kind == CommandKind::Dump
                                                            ? WriteSceneDump(runtime_, path, error)
                                                            : WritePrefsDump(runtime_.Prefs(), path, error));
            if (!written) {
                outcome.exitCode = 1;
                outcome.error = Fail(script, command, error.empty() ? "cannot write " + path : error);
                return false;
            }
            return true;
        }
        case CommandKind::Send:
            // Through the game's event manager, as any sender in the game would.
            GGame::Game::EventManager().Send(command.text);
            return true;
        case CommandKind::Quit:
            outcome.quit = true;
            return true;
        case CommandKind::Scene:
            if (!OpenScene(runtime_.Scenes(), command.scene)) {
                outcome.exitCode = 2;
                outcome.error =
                    Fail(script, command, "scene " + command.scene + " cannot open now (see the log)");
                return false;
            }
            // One frame, so that the scene has started when the next command runs.
            Frame();
            return true;
        case CommandKind::Monkey:
            return RunMonkey(script, command, outcome);
    }
    return true;
}

}  // namespace app
