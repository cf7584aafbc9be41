/*
 * Runs tweens and sequences in reusable slots that handles reach by id. The creators allocate a
 * slot, and Advance moves each top-level slot's clock and has Seek write the value for that time.
 * A sequence drives its own steps through SeekSequence, and their callbacks run during that walk,
 * while those of top-level tweens wait until it is over. Ending a tween only changes its state;
 * the slot is freed by Compact at the end of Advance, so slot indices stay valid while callbacks
 * create, kill or complete tweens.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Frame deltas are floats summed in doubles; a tween this close to its end counts as ended, so that
// rounding never costs an extra frame.
constexpr double kEpsilon = 1e-5;
// A time past the end of any tween: seeking there completes it.
constexpr double kPastEnd = 1e30;

// Every tweened value travels as four floats, so that one interpolation loop in Apply serves all
// kinds. Unused places are zero.
std::array<float, 4> Pack(Vec3 v) {
    return {v.x, v.y, v.z, 0.f};
}
std::array<float, 4> Pack(Vec2 v) {
    return {v.x, v.y, 0.f, 0.f};
}
std::array<float, 4> Pack(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
std::array<float, 4> Pack(float f) {
    return {f, 0.f, 0.f, 0.f};
}

// Game callbacks never throw through the frame loop.
template <class F, class... Args>
void Guarded(const F& call, Args... args) {
    try {
        call(args...);
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween callback threw: ") + e.what());
    } catch (...) {
        Log::Error("Tween callback threw an unknown exception");
    }
}

}  // namespace

TweenManager::TweenManager() {
    active_.reserve(128);
    finished_.reserve(64);
    freeSlots_.reserve(128);
}

TweenManager::~TweenManager() = default;

// ---- creation

uint32_t TweenManager::Allocate(Kind kind, SceneObject* target, Component* component, float duration) {
    // Takes the most recently freed slot, or grows the pool. The generation is left alone, because
    // Release has already raised it, and the steps and callbacks were cleared there too.
    uint32_t index = 0;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.state = State::Active;
    slot.kind = kind;
    slot.ease = kDefaultEase;
    slot.ignoreTimeScale = false;
    slot.started = false;
    slot.parent = kNoParent;
    // Slot indices are reused and say nothing about age, so the serial is what orders tweens by
    // creation.
    slot.serial = nextSerial_++;
    slot.target = target;
    slot.component = component;
    slot.from = {};
    slot.to = {};
    slot.delay = 0.f;
    slot.duration = duration > 0.f ? duration : 0.f;  // also turns NaN into 0
    slot.elapsed = 0.0;
    slot.overshoot = 0.0;
    slot.lastStart = 0.0;
    // Steps, pauses and calls are listed here as well, since a slot gets its parent only later.
    // Compact drops them from the list.
    active_.push_back(index);
    return index;
}

uint64_t TweenManager::IdOf(uint32_t index) const {
    // Generation 3 in slot 5 gives 0x0000000300000005. The low half finds the slot and the high
    // half tells whether it still holds the same tween.
    return (static_cast<uint64_t>(slots_[index].generation) << 32) | index;
}

Tween TweenManager::Move(SceneObject& object, Vec3 to, float duration) {
    uint32_t i = Allocate(Kind::Move, &object, nullptr, duration);
    // Only the end value is stored. ReadStart fills `from` on the first seek past the delay, so a
    // move appended after another starts where that one left the object.
    slots_[i].to = Pack(to);
    return Tween(this, IdOf(i));
}

Tween TweenManager::LocalMove(SceneObject& object, Vec2 to, float duration) {
    uint32_t i = Allocate(Kind::LocalMove, &object, nullptr, duration);
    slots_[i].to = Pack(to);
    return Tween(this, IdOf(i));
}

Tween TweenManager::Scale(SceneObject& object, Vec3 to, float duration) {
    uint32_t i = Allocate(Kind::Scale, &object, nullptr, duration);
    slots_[i].to = Pack(to);
    return Tween(this, IdOf(i));
}

Tween TweenManager::Fade(SceneObject& object, float alpha, float duration) {
    if (auto* group = object.GetComponent<CanvasGroup>()) return Fade(*group, alpha, duration);
    if (auto* graphic = object.GetComponent<Graphic>()) return Fade(*graphic, alpha, duration);
    Log::Warning("Tween: '" + object.Path() + "' has no graphic or canvas group to fade");
    return {};
}

Tween TweenManager::Fade(Graphic& graphic, float alpha, float duration) {
    // Both pointers are needed: StopFor matches the object, while ReadStart and Apply cast the
    // component back to the type the kind implies. Kind and component type must therefore agree.
    uint32_t i = Allocate(Kind::FadeGraphic, &graphic.Object(), &graphic, duration);
    slots_[i].to = Pack(alpha);
    return Tween(this, IdOf(i));
}

Tween TweenManager::Fade(CanvasGroup& group, float alpha, float duration) {
    uint32_t i = Allocate(Kind::FadeGroup, &group.Object(), &group, duration);
    slots_[i].to = Pack(alpha);
    return Tween(this, IdOf(i));
}

Tween TweenManager::Color(Graphic& graphic, engine::Color to, float duration) {
    uint32_t i = Allocate(Kind::Color, &graphic.Object(), &graphic, duration);
    slots_[i].to = Pack(to);
    return Tween(this, IdOf(i));
}

Tween TweenManager::Float(float from, float to, float duration, std::function<void(float)> setter) {
    // Has no object, so StopFor passes it by until SetTarget gives it one.
    uint32_t i = Allocate(Kind::Float, nullptr, nullptr, duration);
    Slot& slot = slots_[i];
    slot.from = Pack(from);
    slot.to = Pack(to);
    slot.setter = std::move(setter);
    return Tween(this, IdOf(i));
}

Sequence TweenManager::NewSequence() {
    // Starts with length 0, and InsertStep extends it. A sequence left empty finishes the first
    // time it is advanced past its delay.
    return Sequence(this, IdOf(Allocate(Kind::Sequence, nullptr, nullptr, 0.f)));
}

// ---- handle operations

TweenManager::Slot* TweenManager::Find(uint64_t id) {
    return const_cast<Slot*>(static_cast<const TweenManager*>(this)->Find(id));
}

const TweenManager::Slot* TweenManager::Find(uint64_t id) const {
    if (id == 0) return nullptr;
    auto index = static_cast<uint32_t>(id & 0xffffffffu);
    auto generation = static_cast<uint32_t>(id >> 32);
    if (index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    // Release raises the generation, so an old id stops matching even when its slot is in use
    // again. Done and Dead slots are still returned, which is why callers check the state
    // themselves.
    if (slot.generation != generation || slot.state == State::Free) return nullptr;
    return &slot;
}

bool TweenManager::IsActive(uint64_t id) const {
    const Slot* slot = Find(id);
    return slot != nullptr && slot->state == State::Active;
}

void TweenManager::Kill(uint64_t id, bool complete) {
    if (Find(id) == nullptr) return;
    // Find has vouched for the id, so its low half can be used as the index directly.
    Finish(static_cast<uint32_t>(id & 0xffffffffu), complete);
}

void TweenManager::SetDelay(uint64_t id, float seconds) {
    Slot* slot = Find(id);
    if (slot == nullptr || slot->state != State::Active) return;
    // Elapsed time above zero means the delay is already being counted. For a step, InsertStep has
    // fixed the end on the timeline, and a new delay would no longer match it.
    if (slot->started || slot->elapsed > 0.0 || slot->parent != kNoParent) {
        Log::Warning("Tween: the delay of a tween that has started or sits in a sequence cannot change");
        return;
    }
    slot->delay = seconds > 0.f ? seconds : 0.f;
}

void TweenManager::SetUpdate(uint64_t id, bool ignoreTimeScale) {
    // Steps follow their sequence's time, so the setting only matters at the top.
    if (Slot* slot = Find(id); slot != nullptr && slot->state == State::Active)
        slot->ignoreTimeScale = ignoreTimeScale;
}

void TweenManager::SetEase(uint64_t id, Ease ease) {
    if (ease >= Ease::Count) {
        Log::Warning("Tween: unknown ease ignored");
        return;
    }
    // Allowed while the tween runs: the next seek puts the elapsed time through the new curve, so
    // the value may jump.
    if (Slot* slot = Find(id); slot != nullptr && slot->state == State::Active) slot->ease = ease;
}

void TweenManager::SetOnComplete(uint64_t id, std::function<void()> callback) {
    Slot* slot = Find(id);
    // Done is accepted because a finished top-level tween may still be waiting for its turn in
    // Advance, where an earlier callback can set or replace this one.
    if (slot != nullptr && (slot->state == State::Active || slot->state == State::Done))
        slot->onComplete = std::move(callback);
}

void TweenManager::SetTarget(uint64_t id, SceneObject& object) {
    if (Slot* slot = Find(id); slot != nullptr && slot->state == State::Active) slot->target = &object;
}

void TweenManager::AddStep(uint64_t sequence, uint64_t step, bool join, double insertAt) {
    Slot* sequenceSlot = Find(sequence);
    if (sequenceSlot == nullptr || sequenceSlot->state != State::Active) return;
    assert(sequenceSlot->kind == Kind::Sequence && "steps can only be added to a sequence");
    // SeekSequence counts on the list of steps staying the same once the sequence runs.
    if (sequenceSlot->started) {
        Log::Warning("Tween: a step added to a sequence that has already started is ignored");
        return;
    }
    Slot* child = Find(step);
    if (child == nullptr || child->state != State::Active) return;  // an ended or empty handle adds nothing
    if (child->started || child->elapsed > 0.0 || child->parent != kNoParent) {
        Log::Warning("Tween: a tween that has started or sits in a sequence cannot be added to another");
        return;
    }
    auto seqIndex = static_cast<uint32_t>(sequence & 0xffffffffu);
    auto childIndex = static_cast<uint32_t>(step & 0xffffffffu);
    // Climbs from the sequence through its parents. If the step were the sequence or one of its
    // ancestors, the parent links would form a loop, and Seek and Release would recurse without
    // end.
    for (uint32_t up = seqIndex; up != kNoParent; up = slots_[up].parent) {
        if (up == childIndex) {
            Log::Warning("Tween: a sequence cannot contain itself");
            return;
        }
    }
    // A negative `insertAt` means no explicit time. In a sequence 0.5 long whose last added step
    // starts at 0.2, a joined step starts at 0.2 and an appended one at 0.5.
    double start = insertAt >= 0.0
                       ? insertAt
                       : (join ? sequenceSlot->lastStart : static_cast<double>(sequenceSlot->duration));
    InsertStep(seqIndex, childIndex, start);
}

void TweenManager::AddInterval(uint64_t sequence, float seconds) {
    Slot* sequenceSlot = Find(sequence);
    if (sequenceSlot == nullptr || sequenceSlot->state != State::Active) return;
    if (sequenceSlot->started) {
        Log::Warning("Tween: an interval added to a sequence that has already started is ignored");
        return;
    }
    auto seqIndex = static_cast<uint32_t>(sequence & 0xffffffffu);
    uint32_t interval = Allocate(Kind::Interval, nullptr, nullptr, seconds);
    // The sequence is looked up by index again, since Allocate may have grown the pool after the
    // pointer above was taken.
    InsertStep(seqIndex, interval, slots_[seqIndex].duration);
}

void TweenManager::AddCallback(uint64_t sequence, std::function<void()> callback) {
    Slot* sequenceSlot = Find(sequence);
    if (sequenceSlot == nullptr || sequenceSlot->state != State::Active) return;
    if (sequenceSlot->started) {
        Log::Warning("Tween: a callback added to a sequence that has already started is ignored");
        return;
    }
    auto seqIndex = static_cast<uint32_t>(sequence & 0xffffffffu);
    uint32_t call = Allocate(Kind::Call, nullptr, nullptr, 0.f);
    // A call is a step of no length whose work is its completion callback, so it runs through
    // RunCallback like the end of any other step.
    slots_[call].onComplete = std::move(callback);
    InsertStep(seqIndex, call, slots_[seqIndex].duration);
}

float TweenManager::SequenceDuration(uint64_t sequence) const {
    const Slot* slot = Find(sequence);
    return slot != nullptr && slot->kind == Kind::Sequence ? slot->duration : 0.f;
}

void TweenManager::InsertStep(uint32_t sequence, uint32_t step, double start) {
    Slot& sequenceSlot = slots_[sequence];
    Slot& child = slots_[step];
    // From here on the step is no longer top-level: Advance, StopFor and ActiveCount skip it, and
    // only its sequence moves it.
    child.parent = sequence;
    Step entry{step, start, start + Span(child)};
    // After every step with the same end, so that equal ends complete in the order they were added.
    auto at = std::upper_bound(sequenceSlot.steps.begin(), sequenceSlot.steps.end(), entry.end,
                               [](double end, const Step& s) { return end < s.end; });
    // Steps are kept sorted by end, so a long frame that passes several completes them in the
    // order they end. With ends 0.3 and 0.5, a new step ending at 0.3 goes between them.
    sequenceSlot.steps.insert(at, entry);
    sequenceSlot.lastStart = start;
    // The length only grows, so a step inserted early does not shorten the sequence.
    sequenceSlot.duration = std::max(sequenceSlot.duration, static_cast<float>(entry.end));
}

// ---- the frame

void TweenManager::Advance(float deltaTime, float unscaledDeltaTime) {
    // `finished_` and the walk over `active_` belong to one running call; a nested one would clear
    // the first and compact the second under it.
    assert(!advancing_ && "tweens advanced from inside a tween callback");
    advancing_ = true;
    finished_.clear();
    // Tweens created by callbacks during this walk start moving next frame.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = active_[i];
        // This reference is used again after Seek, which can run callbacks that allocate slots.
        // The pool must therefore keep its elements in place when it grows.
        Slot& slot = slots_[index];
        if (slot.state != State::Active || slot.parent != kNoParent) continue;
        slot.elapsed += slot.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
        // The state is tested again because a setter called by Seek may have killed the tween, and
        // marking it Done would bring it back.
        if (Seek(index, slot.elapsed) && slot.state == State::Active) {
            slot.state = State::Done;
            // Time run past the end tells who finished first within the frame. With 0.35 elapsed,
            // a span of 0.30 gives 0.05 and a span of 0.32 gives 0.03, so the first one's callback
            // runs first.
            slot.overshoot = slot.elapsed - Span(slot);
            finished_.push_back(index);
        }
    }
    // Every value is set; now the callbacks, earliest finish first (creation order on ties).
    std::sort(finished_.begin(), finished_.end(), [this](uint32_t a, uint32_t b) {
        const Slot& first = slots_[a];
        const Slot& second = slots_[b];
        if (first.overshoot != second.overshoot) return first.overshoot > second.overshoot;
        return first.serial < second.serial;
    });
    for (size_t i = 0; i < finished_.size(); ++i) {
        const uint32_t index = finished_[i];
        if (slots_[index].state != State::Done) continue;  // killed or completed by an earlier callback
        // Set before the callback, so that a tween killing or completing itself there finds
        // nothing left to do.
        slots_[index].state = State::Dead;
        RunCallback(index);
    }
    // Freeing waits until here, when no walk over `active_` or `finished_` is under way.
    Compact();
    advancing_ = false;
}

// Puts a slot at `localTime`, counted from before its delay, and returns true once its end is
// reached. The caller then changes the state and runs the callback, as that differs for top-level
// tweens, steps and completion on demand.
bool TweenManager::Seek(uint32_t index, double localTime) {
    Slot& slot = slots_[index];
    if (slot.state != State::Active) return false;
    const double t = localTime - slot.delay;
    if (t < -kEpsilon) return false;
    // Happens once, after the delay, so the start value includes what other tweens did in the
    // meantime.
    if (!slot.started) {
        slot.started = true;
        ReadStart(slot);
    }
    switch (slot.kind) {
        case Kind::Sequence:
            return SeekSequence(index, t);
        case Kind::Call:
            return true;
        case Kind::Interval:
            return t >= slot.duration - kEpsilon;
        default:
            break;
    }
    // Also takes every tween of zero length, so the division below never has a zero duration.
    if (t >= slot.duration - kEpsilon) {
        ApplyEnd(slot);
        return true;
    }
    Apply(slot, EaseValue(slot.ease, static_cast<float>(t / slot.duration)));
    return false;
}

// Seeks the steps that are due and completes those that end. `pending` records a step that is
// still to come or still running. A step that was killed no longer holds the sequence back, but
// its time still counts in the duration.
bool TweenManager::SeekSequence(uint32_t index, double sequenceTime) {
    bool pending = false;
    // Steps cannot be added once the sequence runs, so the count holds; callbacks may still kill
    // steps or the sequence itself, which is why every state is read again.
    const size_t count = slots_[index].steps.size();
    for (size_t i = 0; i < count; ++i) {
        if (slots_[index].state != State::Active) return false;
        const Step step = slots_[index].steps[i];
        Slot& child = slots_[step.slot];
        if (child.state != State::Active) continue;
        if (sequenceTime < step.start - kEpsilon) {
            pending = true;
            continue;
        }
        if (Seek(step.slot, sequenceTime - step.start)) {
            if (child.state != State::Active) continue;
            // Marked before the callback: if that completes the whole sequence, the nested pass
            // skips this step instead of running it twice.
            child.state = State::Done;
            RunCallback(step.slot);
        } else if (child.state == State::Active) {
            pending = true;
        }
    }
    const Slot& sequenceSlot = slots_[index];
    // The last step's callback may have ended the sequence, so its own state decides too. The time
    // test keeps it running to its full length even when no steps are left.
    return sequenceSlot.state == State::Active && !pending &&
           sequenceTime >= sequenceSlot.duration - kEpsilon;
}

void TweenManager::ReadStart(Slot& slot) {
    switch (slot.kind) {
        case Kind::Move:
            slot.from = Pack(slot.target->Transform().Position());
            break;
        case Kind::LocalMove:
            slot.from = Pack(slot.target->Transform().anchoredPosition);
            break;
        case Kind::Scale:
            slot.from = Pack(slot.target->Transform().localScale);
            break;
        case Kind::FadeGraphic:
            slot.from = Pack(static_cast<Graphic*>(slot.component)->color.a);
            break;
        case Kind::FadeGroup:
            slot.from = Pack(static_cast<CanvasGroup*>(slot.component)->alpha);
            break;
        case Kind::Color:
            slot.from = Pack(static_cast<Graphic*>(slot.component)->color);
            break;
        default:
            break;  // a float tween carries its start; sequences, pauses and calls have none
    }
}

// Interpolates all four places and writes back those the kind uses. A graphic's fade touches only
// alpha, so another tween can change the rest of its colour at the same time.
void TweenManager::Apply(Slot& slot, float progress) {
    std::array<float, 4> v{};
    for (size_t k = 0; k < v.size(); ++k) v[k] = Lerp(slot.from[k], slot.to[k], progress);
    switch (slot.kind) {
        case Kind::Move:
            slot.target->Transform().SetPosition({v[0], v[1], v[2]});
            break;
        case Kind::LocalMove:
            slot.target->Transform().anchoredPosition = {v[0], v[1]};
            break;
        case Kind::Scale:
            slot.target->Transform().localScale = {v[0], v[1], v[2]};
            break;
        case Kind::FadeGraphic:
            static_cast<Graphic*>(slot.component)->color.a = v[0];
            break;
        case Kind::FadeGroup:
            static_cast<CanvasGroup*>(slot.component)->alpha = v[0];
            break;
        case Kind::Color:
            static_cast<Graphic*>(slot.component)->color = {v[0], v[1], v[2], v[3]};
            break;
        case Kind::Float:
            if (slot.setter) Guarded(slot.setter, v[0]);
            break;
        default:
            break;
    }
}

void TweenManager::ApplyEnd(Slot& slot) {
    // The end values are written as given, never through the interpolation, so they are exact.
    slot.from = slot.to;
    Apply(slot, 1.f);
}

// ---- ending

void TweenManager::Finish(uint32_t index, bool complete) {
    Slot& slot = slots_[index];
    if (slot.state == State::Dead || slot.state == State::Free) return;
    // Tells which final state applies below: a top-level slot becomes Dead for Compact to release,
    // while a step stays Done until its sequence is released.
    const bool topLevel = slot.parent == kNoParent;
    if (!complete) {
        // A plain kill leaves the value where it is and never runs the callback. The steps of a
        // killed sequence need no marking, since Release frees them with it.
        slot.state = State::Dead;
        return;
    }
    if (slot.state == State::Active) {
        // Skips any delay left and writes the end values. For a sequence this completes the
        // remaining steps in order, callbacks included. A slot already Done has its values and
        // needs only its callback.
        Seek(index, kPastEnd);
        if (slot.state != State::Active) return;  // a step's callback ended it first
    }
    // Ended before the callback runs, so that a callback killing or completing it again does nothing.
    slot.state = topLevel ? State::Dead : State::Done;
    RunCallback(index);
}

void TweenManager::StopFor(const SceneObject& object, bool complete) {
    // Tweens that callbacks start on the object while it is being stopped are left running.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = active_[i];
        const Slot& slot = slots_[index];
        // Steps are reached through their sequence, not from this list. Done is included so that a
        // tween waiting for its callback in Advance can still be stopped.
        if (slot.parent != kNoParent || (slot.state != State::Active && slot.state != State::Done)) continue;
        if (slot.target == &object) {
            Finish(index, complete);
        } else if (slot.kind == Kind::Sequence && slot.state == State::Active) {
            // The sequence itself goes on: only its steps for this object stop, and the time they
            // took up remains.
            StopStepsFor(index, object, complete);
        }
    }
}

void TweenManager::StopStepsFor(uint32_t sequence, const SceneObject& object, bool complete) {
    const size_t count = slots_[sequence].steps.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t child = slots_[sequence].steps[i].slot;
        const Slot& stepSlot = slots_[child];
        if (stepSlot.state != State::Active) continue;
        if (stepSlot.target == &object) {
            Finish(child, complete);
        } else if (stepSlot.kind == Kind::Sequence) {
            // A nested sequence aimed at something else may still hold steps for this object.
            StopStepsFor(child, object, complete);
        }
    }
}

void TweenManager::RunCallback(uint32_t index) {
    // Moved out first: the callback may create tweens, and each runs once.
    std::function<void()> callback = std::move(slots_[index].onComplete);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    slots_[index].onComplete = nullptr;
    if (callback) Guarded(callback);
}

void TweenManager::Release(uint32_t index) {
    Slot& slot = slots_[index];
    // Steps are freed with their sequence, nested ones by recursion. Clearing the callbacks below
    // also lets go of whatever they captured.
    for (const Step& step : slot.steps) Release(step.slot);
    slot.steps.clear();  // keeps its capacity for the slot's next sequence
    slot.onComplete = nullptr;
    slot.setter = nullptr;
    slot.target = nullptr;
    slot.component = nullptr;
    slot.parent = kNoParent;
    slot.state = State::Free;
    if (++slot.generation == 0) slot.generation = 1;  // id 0 stays the empty handle
    freeSlots_.push_back(index);
}

// Squeezes the list in place, keeping its order: with 7 dead, slots 4, 7, 2 become 4, 2.
// Afterwards it holds only top-level slots, so a freed slot that is allocated again is not listed
// twice.
void TweenManager::Compact() {
    size_t out = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        const uint32_t index = active_[i];
        const Slot& slot = slots_[index];
        // Steps belong to their sequence now; free slots were steps of a sequence released above.
        if (slot.parent != kNoParent || slot.state == State::Free) continue;
        if (slot.state == State::Dead) {
            Release(index);
            continue;
        }
        active_[out++] = index;
    }
    active_.resize(out);
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (uint32_t index : active_) {
        const Slot& slot = slots_[index];
        // A sequence counts as one however many steps it has, and ended slots awaiting release are
        // left out.
        if (slot.parent == kNoParent && slot.state == State::Active) ++n;
    }
    return n;
}

}  // namespace engine
