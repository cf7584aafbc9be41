#pragma once
// Fluent handles to tweens: small values (manager + id) that stay safe to keep after the tween ended,
// when every call on them does nothing. The static creators use the current runtime's tween manager.
//
//   Tween::Scale(obj, Vec3{1.2f, 1.2f, 1.2f}, 0.2f).SetDelay(0.1f).SetEase(Ease::Linear).OnComplete([]
//   {...}); Sequence::Create().Append(Tween::Move(a, to, 0.3f)).Join(Tween::Fade(a, 0.f,
//   0.3f)).AppendCallback(f);
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class CanvasGroup;
class Graphic;
class SceneObject;
class TweenManager;

// What every tween and sequence handle can answer and do.
class TweenBase {
public:
    TweenBase() = default;
    TweenBase(TweenManager* manager, uint64_t id) : manager_(manager), id_(id) {}

    // True while the tween has not finished, been killed or completed.
    bool IsActive() const;
    // Stops the tween; with `complete` it first jumps to its end values and runs its callbacks.
    void Kill(bool complete = false) const;
    // Jumps to the end values and runs the callbacks now.
    void Complete() const { Kill(true); }
    uint64_t Id() const { return id_; }
    TweenManager* Manager() const { return manager_; }

protected:
    TweenManager* manager_ = nullptr;
    uint64_t id_ = 0;  // 0: the empty handle
};

// Settings shared by tweens and sequences; each returns the handle for chaining. Settings apply until the
// tween starts (a tween inside a sequence follows the sequence's time).
template <class Self>
class TweenSettings : public TweenBase {
public:
    using TweenBase::TweenBase;
    // Seconds to wait before starting; start values are read when the delay is over.
    Self SetDelay(float seconds) const;
    // With `ignoreTimeScale` the tween runs in real time, so it keeps going while the game is paused.
    Self SetUpdate(bool ignoreTimeScale) const;
    // Runs once when the tween reaches its end (or is completed), after its end values are set.
    Self OnComplete(std::function<void()> callback) const;
    // Binds the tween to an object: stopping that object's tweens (or destroying it) stops this one.
    Self SetTarget(SceneObject& object) const;

private:
    Self Me() const { return Self(manager_, id_); }
};

class Tween : public TweenSettings<Tween> {
public:
    using TweenSettings::TweenSettings;

    // World position of the object's pivot (RectTransform::SetPosition).
    static Tween Move(SceneObject& object, Vec3 to, float duration);
    // The object's anchored position.
    static Tween LocalMove(SceneObject& object, Vec2 to, float duration);
    static Tween Scale(SceneObject& object, Vec3 to, float duration);
    // Uniform scale on all three axes.
    static Tween Scale(SceneObject& object, float to, float duration);
    // Alpha of the object's canvas group (the whole subtree) or, without one, of its graphic; an object
    // with neither logs a line and gets an empty handle.
    static Tween Fade(SceneObject& object, float alpha, float duration);
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    // A graphic's colour, alpha included.
    static Tween Color(Graphic& graphic, engine::Color to, float duration);
    // A number from `from` to `to`, handed to `setter` every frame; bind it with SetTarget when the
    // setter reaches into an object.
    static Tween Float(float from, float to, float duration, std::function<void(float)> setter);

    // Stops every tween of the object (TweenManager::StopFor on the current runtime).
    static void StopAll(const SceneObject& object, bool complete = false);

    // The curve the tween follows; kDefaultEase when never set.
    Tween SetEase(Ease ease) const;
};

// Steps one after another on a timeline; runs as one tween. Steps are added before it starts.
class Sequence : public TweenSettings<Sequence> {
public:
    using TweenSettings::TweenSettings;

    // A new empty sequence in the current runtime.
    static Sequence Create();

    // Adds a tween (or sequence) after everything added so far.
    Sequence Append(const TweenBase& step) const;
    // Adds a tween that starts together with the previously added one.
    Sequence Join(const TweenBase& step) const;
    // Adds a tween at `time` seconds from the sequence's start, without moving the end of the others.
    Sequence Insert(float time, const TweenBase& step) const;
    // Adds a pause.
    Sequence AppendInterval(float seconds) const;
    // Adds a call at the current end of the sequence.
    Sequence AppendCallback(std::function<void()> callback) const;
    // Length of the timeline without the sequence's own delay.
    float Duration() const;
};

extern template class TweenSettings<Tween>;
extern template class TweenSettings<Sequence>;

}  // namespace engine
