#pragma once
// The playback of one clip shared by the animator and the clip player: the running time, sampling the
// tracks onto objects, and firing each event once per pass over its time.
#include <cmath>
#include <cstdint>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class ClipPlayback {
public:
    // The span of time one advance covered; events at `from` fire only on the first advance after Start.
    struct Span {
        double from = 0.0;
        double to = 0.0;
        bool includeFrom = false;
    };

    // Starts `clip` (may be null: an empty state that is over at once) at `startTime` seconds.
    void Start(const AnimationClip* clip, float startTime);
    const AnimationClip* Clip() const { return clip_; }
    // Seconds since the start of the first pass; grows past the length for looping clips.
    double Time() const { return time_; }
    // Time over length: 1 at the end of a one-shot clip, the pass count + fraction for a looping one.
    double NormalizedTime() const;
    // A clip that does not loop has reached its end (an empty or zero-length one at once).
    bool Ended() const;
    // Moves time on by `seconds` (>= 0) and returns the span covered.
    Span Advance(float seconds);
    // The time within the clip to sample: clamped, or wrapped for looping clips.
    float SampleTime() const;

private:
    bool Loops() const { return clip_ != nullptr && clip_->loop && clip_->length > 0.f; }
    const AnimationClip* clip_ = nullptr;
    double time_ = 0.0;
    bool fresh_ = true;
};

// Applies every track of `clip` at `time` to `root` and its children. Targets or components that are
// missing are skipped; the first such miss is logged when `warned` is still false (then set).
void SampleClip(const AnimationClip& clip, float time, SceneObject& root, bool& warned);

// Fires the clip's events whose times fall in `span`, pass by pass in time order, on `root` by name.
// `stillCurrent()` is asked before every call: a handler may restart, stop or deactivate the player, and
// the rest of the span then no longer applies.
template <class StillCurrent>
void FireEvents(const AnimationClip& clip, ClipPlayback::Span span, SceneObject& root,
                StillCurrent&& stillCurrent) {
    const auto& events = clip.Events();
    if (events.empty() || span.to < span.from) return;
    const double length = clip.length;
    const bool loops = clip.loop && length > 0.0;
    const int64_t firstPass = loops ? static_cast<int64_t>(std::floor(span.from / length)) : 0;
    const int64_t lastPass = loops ? static_cast<int64_t>(std::floor(span.to / length)) : 0;
    for (int64_t pass = firstPass; pass <= lastPass; ++pass) {
        const double offset = static_cast<double>(pass) * length;
        for (size_t i = 0; i < events.size(); ++i) {
            const double at = offset + events[i].time;
            if (at > span.to) break;
            if (at < span.from || (at == span.from && !span.includeFrom)) continue;
            if (!stillCurrent()) return;
            if (!SendMessage(root, events[i].function,
                             MessageArgument{events[i].intParameter, events[i].stringParameter}))
                Log::Warning("animation event '" + events[i].function + "' of clip '" + clip.name + "' on " +
                             root.Path() + " has no receiver");
        }
    }
}

}  // namespace engine
