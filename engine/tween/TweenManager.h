#pragma once
// Tweens bound to scene objects, advanced once per frame (step 6). Tweens live in pooled slots that are
// reused, so that a warmed-up game allocates nothing per frame; handles name a slot and its generation.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Component;
class Graphic;
class SceneObject;

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Step 6: advance by this frame's game-time delta (and real delta for tweens that ignore the scale).
    void Advance(float deltaTime, float unscaledDeltaTime);
    // Stops every tween of the object; with `complete` they jump to their end values and call back.
    // Steps of a sequence that move the object stop alone; a sequence bound to it stops whole.
    void StopFor(const SceneObject& object, bool complete = false);
    // Running tweens and sequences (steps inside a sequence are not counted apart).
    size_t ActiveCount() const;

    // Creators behind the Tween and Sequence statics.
    Tween Move(SceneObject& object, Vec3 to, float duration);
    Tween LocalMove(SceneObject& object, Vec2 to, float duration);
    Tween Scale(SceneObject& object, Vec3 to, float duration);
    Tween Fade(SceneObject& object, float alpha, float duration);
    Tween Fade(Graphic& graphic, float alpha, float duration);
    Tween Fade(CanvasGroup& group, float alpha, float duration);
    Tween Color(Graphic& graphic, engine::Color to, float duration);
    Tween Float(float from, float to, float duration, std::function<void(float)> setter);
    Sequence NewSequence();

private:
    template <class Self>
    friend class TweenSettings;
    friend class TweenBase;
    friend class Tween;
    friend class Sequence;

    enum class Kind : uint8_t {
        Move,
        LocalMove,
        Scale,
        FadeGraphic,
        FadeGroup,
        Color,
        Float,
        Sequence,
        Interval,
        Call
    };
    // Active: running or waiting out its delay. Done: reached its end (a top-level tween waits for its
    // callback at the end of the frame; a step waits for its sequence to be freed). Dead: killed or called
    // back, freed when the frame's walk is over.
    enum class State : uint8_t { Free, Active, Done, Dead };
    static constexpr uint32_t kNoParent = UINT32_MAX;

    struct Step {
        uint32_t slot = 0;
        double start = 0.0;  // on the sequence's timeline
        double end = 0.0;
    };
    struct Slot {
        uint32_t generation = 1;
        State state = State::Free;
        Kind kind = Kind::Float;
        Ease ease = kDefaultEase;
        bool ignoreTimeScale = false;
        bool started = false;
        uint32_t parent = kNoParent;  // owning sequence
        uint64_t serial = 0;          // creation order, breaks ties between callbacks
        SceneObject* target = nullptr;
        Component* component = nullptr;  // the Graphic or CanvasGroup of fades and colours
        std::array<float, 4> from{};
        std::array<float, 4> to{};
        float delay = 0.f;
        float duration = 0.f;    // a sequence's is its timeline length
        double elapsed = 0.0;    // top-level only: time since creation, delay included
        double overshoot = 0.0;  // how long before the frame's end it finished
        std::function<void()> onComplete;
        std::function<void(float)> setter;
        std::vector<Step> steps;  // sequences: ordered by end time, so steps complete in timeline order
        double lastStart = 0.0;   // sequences: where the previously added step begins
    };

    // Handle operations.
    Slot* Find(uint64_t id);
    const Slot* Find(uint64_t id) const;
    bool IsActive(uint64_t id) const;
    void Kill(uint64_t id, bool complete);
    void SetDelay(uint64_t id, float seconds);
    void SetUpdate(uint64_t id, bool ignoreTimeScale);
    void SetEase(uint64_t id, Ease ease);
    void SetOnComplete(uint64_t id, std::function<void()> callback);
    void SetTarget(uint64_t id, SceneObject& object);
    void AddStep(uint64_t sequence, uint64_t step, bool join, double insertAt);
    void AddInterval(uint64_t sequence, float seconds);
    void AddCallback(uint64_t sequence, std::function<void()> callback);
    float SequenceDuration(uint64_t sequence) const;

    uint32_t Allocate(Kind kind, SceneObject* target, Component* component, float duration);
    uint64_t IdOf(uint32_t index) const;
    void InsertStep(uint32_t sequence, uint32_t step, double start);
    static double Span(const Slot& slot) { return static_cast<double>(slot.delay) + slot.duration; }
    // Moves the tween to `localTime` (delay included); true when it reached its end now.
    bool Seek(uint32_t index, double localTime);
    bool SeekSequence(uint32_t index, double sequenceTime);
    void ReadStart(Slot& slot);
    void Apply(Slot& slot, float progress);
    void ApplyEnd(Slot& slot);
    // Ends a tween: to its end values with callbacks when `complete`, else where it stands.
    void Finish(uint32_t index, bool complete);
    void StopStepsFor(uint32_t sequence, const SceneObject& object, bool complete);
    void RunCallback(uint32_t index);
    void Release(uint32_t index);
    void Compact();

    std::deque<Slot> slots_;  // a deque keeps slots in place while callbacks create tweens
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> active_;    // top-level tweens in creation order
    std::vector<uint32_t> finished_;  // top-level tweens that finished this frame, awaiting callbacks
    uint64_t nextSerial_ = 1;
    bool advancing_ = false;
};

}  // namespace engine
