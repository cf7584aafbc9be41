#pragma once
// Plays a parsed script against a runtime: fixed-length frames with a scripted primary pointer (through
// the headless driver), screenshots through an injected writer, scene and preferences dumps as JSON files.
#include <functional>
#include <string>
#include <vector>

#include "app/automation/HeadlessDriver.h"
#include "app/automation/Script.h"
#include "engine/core/Math.h"

namespace engine {
class Runtime;
}

namespace app {

struct RunnerSettings {
    std::string shotsDir = ".";   // base of relative screenshot names
    std::string outputDir = ".";  // base of relative dump and prefs names
    float frameSeconds = 1.f / 60.f;
};

struct RunOutcome {
    int exitCode = 0;                // 0 done, 1 an output could not be written, 2 a bad reference
    std::string error;               // "script FILE:LINE: ..." when exitCode != 0
    std::vector<std::string> shots;  // screenshots written, in order
    bool quit = false;               // the script ended with `quit`, or the game ended the run
    bool quitByGame = false;         // the game ended the run (the hall's quit question)
};

class ScriptRunner {
public:
    // Writes a PNG of the runtime's current scene to the path; false (logged) on failure.
    using ShotWriter = std::function<bool(engine::Runtime&, const std::string& path)>;

    ScriptRunner(engine::Runtime& runtime, RunnerSettings settings, ShotWriter shotWriter);

    // Runs every command in order; stops at `quit` or at the first failing command.
    RunOutcome Run(const Script& script);

    // Pointer state the next frame will report (tests look at it).
    bool PointerPressed() const { return driver_.PointerPressed(); }
    engine::Vec2 PointerPosition() const { return driver_.PointerPosition(); }

private:
    bool Execute(const Script& script, const ScriptCommand& command, RunOutcome& outcome);
    // Seeded random steps, each recorded as the script lines that replay it (Monkey.cpp).
    bool RunMonkey(const Script& script, const ScriptCommand& command, RunOutcome& outcome);
    bool Resolve(const Script& script, const ScriptCommand& command, const ScriptPoint& point,
                 engine::Vec2& out, RunOutcome& outcome) const;
    void Frame();
    void Frames(int count);
    bool WaitGameSeconds(float seconds);
    static std::string Fail(const Script& script, const ScriptCommand& command, const std::string& what);

    engine::Runtime& runtime_;
    RunnerSettings settings_;
    ShotWriter shotWriter_;
    HeadlessDriver driver_;
};

// The path a script's output goes to: absolute names as given, relative ones under `base`.
std::string ResolveOutputPath(const std::string& base, const std::string& file);

}  // namespace app
