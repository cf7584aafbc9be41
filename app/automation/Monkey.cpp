// The soak driver behind the script command "monkey": seeded random input, every step written out as the
// ordinary script line that replays it.
#include <string>
#include <string_view>
#include <vector>

#include "app/automation/ScriptParser.h"
#include "app/automation/ScriptRunner.h"
#include "core/GamePlay.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerArea.h"
#include "levels/BaseImage.h"
#include "levels/DragImage.h"

namespace app {
namespace {

constexpr float kCanvasWidth = 720.f;
constexpr float kCanvasHeight = 1280.f;
// A player who finds nothing to press and sees nothing change for this long is stuck.
constexpr double kStuckGameSeconds = 60.0;

// Tags of the drag levels: pieces a player picks up, and the places they are dropped on.
constexpr std::string_view kPieceTag = "Player";
constexpr std::string_view kDropTag = "Select";
// The hall's quit question: the monkey answers it with the back key (stay), so a run plays all its events.
constexpr std::string_view kQuitButton = "BtnQuit";

// A board cell, drag piece or drop place; `pair` is its pair index where it has one (-1 elsewhere), so
// that a move can be aimed at its own partner now and then, as a player who has worked the board out would.
struct DragSpot {
    engine::Vec2 at;
    int pair = -1;
};

// What the monkey can aim at this frame: buttons that take a press, and pictures (board cells, drag
// pieces) that a line or a drag starts from.
struct Targets {
    std::vector<engine::Vec2> buttons;
    std::vector<engine::Vec2> pictures;
    // A line board's cells by side: a line from a left cell to a right one is a move a player makes.
    std::vector<DragSpot> leftCells;
    std::vector<DragSpot> rightCells;
    std::vector<DragSpot> pieces;
    std::vector<DragSpot> drops;
    bool quitQuestion = false;
    // A screen, popup or panel with a way back covers the board's cells.
    bool boardCovered = false;
};

int PairOf(const engine::SceneObject& object) {
    if (const auto* piece = object.GetComponent<DragImage>()) return piece->idx;
    if (const auto* cell = object.GetComponent<BaseImage>()) return cell->idx;
    return -1;
}

bool OnCanvas(engine::Vec2 point) {
    return point.x >= 0.f && point.y >= 0.f && point.x <= kCanvasWidth && point.y <= kCanvasHeight;
}

void Collect(const engine::SceneObject& object, engine::PointerArea& reach, Targets& targets) {
    if (!object.ActiveInHierarchy()) return;
    const engine::Vec2 centre = object.Transform().WorldCenter();
    // The drag levels' answers are cells too, but only a line board's sit in its Left and Right columns.
    const std::string_view side = object.Name() == "Cell" && object.Parent() != nullptr
                                      ? std::string_view(object.Parent()->Name())
                                      : std::string_view();
    const bool left = side.starts_with("Left");
    const bool right = side.starts_with("Right");
    // A player puts away what covers the board before playing on (an advert, which has no way back
    // until it can be closed, is waited out instead).
    if (OnCanvas(centre) && (left || right) && !targets.boardCovered &&
        !engine::Runtime::Current().Input().ModalLayerShown() && !reach.TopmostIn(&object, centre))
        targets.boardCovered = true;
    if (OnCanvas(centre) && left) targets.leftCells.push_back({centre, PairOf(object)});
    if (OnCanvas(centre) && right) targets.rightCells.push_back({centre, PairOf(object)});
    if (OnCanvas(centre) && !left && !right && object.CompareTag(kPieceTag))
        targets.pieces.push_back({centre, PairOf(object)});
    if (OnCanvas(centre) && object.CompareTag(kDropTag)) targets.drops.push_back({centre, PairOf(object)});
    if (OnCanvas(centre)) {
        if (const auto* button = object.GetComponent<engine::Button>();
            button != nullptr && button->IsInteractable()) {
            if (object.Name() == kQuitButton)
                targets.quitQuestion = true;
            else
                targets.buttons.push_back(centre);
        } else if (const auto* image = object.GetComponent<engine::Image>();
                   image != nullptr && image->raycastTarget && image->sprite != nullptr)
            targets.pictures.push_back(centre);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), reach, targets);
}

void CollectScene(const engine::Scene& scene, engine::PointerArea& reach, Targets& targets) {
    for (size_t r = 0; r < scene.RootCount(); ++r) Collect(*scene.Root(r), reach, targets);
}

Targets Live(engine::Runtime& runtime) {
    Targets targets;
    engine::PointerArea reach;
    engine::SceneManager& scenes = runtime.Scenes();
    for (size_t i = 0; i < scenes.LoadedCount(); ++i) {
        const engine::Scene* scene = scenes.LoadedAt(i);
        if (!scene->IsUnloading()) CollectScene(*scene, reach, targets);
    }
    CollectScene(scenes.PersistentScene(), reach, targets);
    return targets;
}

std::string Point(engine::Vec2 point) {
    return std::to_string(static_cast<int>(point.x)) + " " + std::to_string(static_cast<int>(point.y));
}

class Chooser {
public:
    explicit Chooser(uint32_t seed) { rng_.Seed(seed); }
    int Below(int bound) { return rng_.Range(0, bound); }
    bool Chance(float probability) { return rng_.Value() < probability; }
    engine::Vec2 AnyPoint() {
        return {static_cast<float>(Below(static_cast<int>(kCanvasWidth))),
                static_cast<float>(Below(static_cast<int>(kCanvasHeight)))};
    }
    template <class T>
    const T& Pick(const std::vector<T>& from) {
        return from[static_cast<size_t>(Below(static_cast<int>(from.size())))];
    }

    // The partner of a cell or piece half the time when the board has pairs, else any place of `to`.
    engine::Vec2 EndFor(const DragSpot& from, const std::vector<DragSpot>& to) {
        if (from.pair >= 0 && Chance(0.5f))
            for (const DragSpot& end : to)
                if (end.pair == from.pair) return end.at;
        return Pick(to).at;
    }

    // One step: a press where a player would press most of the time, else anywhere; then a pause.
    std::string Step(const Targets& live) {
        std::string line;
        const int roll = Below(100);
        if (live.quitQuestion) {
            line = "key Back";
        } else if (live.boardCovered && Chance(0.6f)) {
            line = "key Back";
        } else if (!live.boardCovered && !live.leftCells.empty() && !live.rightCells.empty() &&
                   Chance(0.3f)) {
            // A player who sees the board mostly plays it.
            const DragSpot& cell = Pick(live.leftCells);
            line = "drag " + Point(cell.at) + " " + Point(EndFor(cell, live.rightCells)) + " " +
                   std::to_string(2 + Below(10));
        } else if (roll < 45 && !live.buttons.empty()) {
            line = "tap " + Point(Pick(live.buttons));
        } else if (roll < 70 && !live.leftCells.empty() && !live.rightCells.empty()) {
            const DragSpot& cell = Pick(live.leftCells);
            line = "drag " + Point(cell.at) + " " + Point(EndFor(cell, live.rightCells)) + " " +
                   std::to_string(2 + Below(10));
        } else if (roll < 70 && !live.pieces.empty() && !live.drops.empty()) {
            const DragSpot& piece = Pick(live.pieces);
            line = "drag " + Point(piece.at) + " " + Point(EndFor(piece, live.drops)) + " " +
                   std::to_string(2 + Below(10));
        } else if (roll >= 70 && roll < 72) {
            // The back action of whatever screen is open (in the hall: the quit question).
            line = "key Back";
        } else if (roll < 82 && live.pictures.size() >= 2) {
            line = "drag " + Point(Pick(live.pictures)) + " " + Point(Pick(live.pictures)) + " " +
                   std::to_string(1 + Below(12));
        } else if (roll < 92) {
            line = "tap " + Point(AnyPoint());
        } else if (roll < 96) {
            line =
                "drag " + Point(AnyPoint()) + " " + Point(AnyPoint()) + " " + std::to_string(1 + Below(20));
        } else {
            // Held down across frames, released elsewhere.
            line = "down " + Point(AnyPoint()) + "\nwait " + std::to_string(1 + Below(40)) + "\nup " +
                   Point(AnyPoint());
        }
        return line + "\nwait " + std::to_string(Chance(0.1f) ? 30 + Below(300) : 1 + Below(20)) + "\n";
    }

private:
    engine::RandomGenerator rng_;
};

}  // namespace

bool ScriptRunner::RunMonkey(const Script& script, const ScriptCommand& command, RunOutcome& outcome) {
    engine::OutputFile record;
    std::string fault;
    if (!command.file.empty()) {
        const std::string path = ResolveOutputPath(settings_.outputDir, command.file);
        // Played with the same flags (the game's --seed above all), this file repeats the run exactly.
        if (!record.Open(path, fault) ||
            !record.Write("# monkey " + std::to_string(command.frames) + " " + std::to_string(command.seed) +
                              ", frame " + std::to_string(runtime_.TimeData().frameCount) + " onwards\n",
                          fault)) {
            outcome.exitCode = 1;
            outcome.error = Fail(script, command, "cannot write the record: " + fault);
            return false;
        }
    }
    Chooser chooser(command.seed);
    double lastProgress = runtime_.TimeData().time;
    int lastState = -1;
    int lastLevel = -1;
    for (int event = 0; event < command.frames; ++event) {
        const Targets live = Live(runtime_);
        const std::string steps = chooser.Step(live);
        // Written before it is played: a crash in the middle of a step still leaves the step.
        if (record.IsOpen() && !record.Write(steps, fault)) {
            outcome.exitCode = 1;
            outcome.error = Fail(script, command, "cannot write the record: " + fault);
            return false;
        }
        Script part;
        std::string error;
        if (!ParseScript(steps, script.file + " (monkey)", part, error)) {
            outcome.exitCode = 1;
            outcome.error = Fail(script, command, "made a bad step: " + error);
            return false;
        }
        for (const ScriptCommand& step : part.commands)
            if (!Execute(part, step, outcome)) return false;

        const GamePlay* flow = GamePlay::Instance;
        const int state = flow != nullptr ? static_cast<int>(flow->GameState) : -1;
        const int level = flow != nullptr ? flow->CurrentLevel : -1;
        const double now = runtime_.TimeData().time;
        if (state != lastState || level != lastLevel || !live.buttons.empty()) {
            lastProgress = now;
            lastState = state;
            lastLevel = level;
        } else if (now - lastProgress > kStuckGameSeconds) {
            outcome.exitCode = 3;
            outcome.error = Fail(script, command,
                                 "stuck after " + std::to_string(event + 1) +
                                     " events: nothing to press and no " + "change for a game minute");
            return false;
        }
    }
    engine::Log::Info("monkey: " + std::to_string(command.frames) + " events played with seed " +
                      std::to_string(command.seed));
    return true;
}

}  // namespace app
