#pragma once
// The runtime: owns the scenes, time, input and every per-frame service, and runs one frame in the
// documented order:
//   1 input  2 start hooks  3 update hooks  4 step sequences  5 delayed calls  6 tweens  7 late hooks
//   8 drawing (when asked)  9 end-of-frame sequences  10 destruction of marked objects.
// One runtime is current at a time; the static facades (Time, Input, Prefs, Random, ...) use it.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/routine/Scheduler.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class Component;
class SceneObject;
class PrefsStore;
class TweenManager;
class AudioSystem;
class Resources;

// A service stepped between the every-frame hooks and the step sequences (the physics world), living as
// long as its runtime.
class FixedStepService {
public:
    virtual ~FixedStepService() = default;
    virtual void Advance(float deltaSeconds) = 0;
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    // One frame of `deltaSeconds` real time with the primary pointer's raw state.
    void Frame(float deltaSeconds, bool pointerPressed = false, Vec2 pointerPosition = {});
    // Drawing at step 8 runs only when a draw hook is set and drawing is wanted for this frame.
    void SetDrawHook(std::function<void(Runtime&)> hook) { drawHook_ = std::move(hook); }
    void SetDrawEveryFrame(bool every) { drawEveryFrame_ = every; }
    void RequestDraw() { drawRequested_ = true; }

    SceneManager& Scenes() { return scenes_; }
    TimeState& TimeData() { return time_; }
    const TimeState& TimeData() const { return time_; }
    InputState& Input() { return input_; }
    RoutineScheduler& Routines() { return routines_; }
    InvokeScheduler& Invokes() { return invokes_; }
    TweenManager& Tweens() { return *tweens_; }
    RandomGenerator& Rng() { return random_; }
    AudioSystem& Audio() { return *audio_; }
    Resources& Assets() { return *resources_; }
    // The service stepped between steps 3 and 4 of the frame, if one is installed.
    FixedStepService* FixedStep() { return fixedStep_.get(); }
    void SetFixedStep(std::unique_ptr<FixedStepService> service) { fixedStep_ = std::move(service); }
    // Fog and the other scene-wide settings the renderer reads.
    RenderSettings& Render() { return render_; }

    // The game asks to end the run (the hall's quit confirm): the window loop and the script runner stop
    // after the frame that asked.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    const WallClock& Clock() const { return *clock_; }
    void SetClock(std::unique_ptr<WallClock> clock) { clock_ = std::move(clock); }

    // The preferences store; an in-memory one until the application installs another.
    PrefsStore& Prefs() { return *prefs_; }
    void SetPrefs(std::unique_ptr<PrefsStore> prefs);

    // Objects being built by a scene or template wake together once the whole tree exists.
    void BeginBuild();
    void EndBuild();
    bool IsBuilding() const { return buildDepth_ > 0; }

    // Lifecycle entry points used by SceneObject and Component.
    void OnComponentAttached(Component& component);
    void OnObjectActivated(SceneObject& object);    // became active in hierarchy
    void OnObjectDeactivated(SceneObject& object);  // became inactive in hierarchy
    void OnComponentEnabledChanged(Component& component);
    void MarkForDestruction(SceneObject& object);
    // Components the update walks visit: only those whose enable hook has run (awake, enabled, on an
    // active object), so inactive subtrees cost the walks nothing.
    size_t LiveComponentCount() const { return updateWalk_.size(); }

private:
    void Wake(Component& component);
    void EnableHook(Component& component);
    void DisableHook(Component& component);
    void RunStarts();
    void RunUpdates(bool late);
    void DestroyMarked();
    void DestroyTree(SceneObject& object);
    void JoinUpdateWalk(Component& component);
    void LeaveUpdateWalk(Component& component);
    void CompactUpdateWalk();

    TimeState time_;
    std::unique_ptr<WallClock> clock_;
    InputState input_;
    RenderSettings render_;
    SceneManager scenes_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    RandomGenerator random_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<FixedStepService> fixedStep_;

    struct WalkEntry {
        std::uint64_t serial;
        Component* component;  // null once it left; the slot is compacted at frame end
    };
    std::vector<WalkEntry> updateWalk_;  // sorted by serial (creation order)
    bool updateWalkHasHoles_ = false;
    size_t walkIndex_ = 0;
    bool walking_ = false;
    std::uint64_t nextSerial_ = 0;
    std::vector<Component*> startQueue_;
    std::vector<Component*> pendingWake_;
    int buildDepth_ = 0;
    std::vector<SceneObject*> destroyQueue_;
    std::unordered_set<SceneObject*> destroyPending_;

    std::function<void(Runtime&)> drawHook_;
    bool drawEveryFrame_ = false;
    bool drawRequested_ = false;
    bool quitRequested_ = false;
    Runtime* previous_ = nullptr;
};

// Keeps a build open for its lifetime (scene and template builders).
class BuildScope {
public:
    explicit BuildScope(Runtime& runtime) : runtime_(runtime) { runtime_.BeginBuild(); }
    ~BuildScope() { runtime_.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    Runtime& runtime_;
};

}  // namespace engine
