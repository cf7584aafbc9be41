/*
 * Builds clips key by key and reads track values back at a given time. Key and Event insert in
 * time order, which Evaluate relies on for its binary search. Both return the clip, so calls can
 * be chained.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

float AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return 0.f;
    // These two tests hold the end values and also guarantee that the search below finds a key
    // with another before it.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key after `time`; the one before it exists because time > front.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (property == AnimProperty::Active) return a.value;
    const float span = b.time - a.time;
    // With keys (0, 0) and (0.5, 10), time 0.2 is 0.4 of the span and gives 4.
    return span > 0.f ? Lerp(a.value, b.value, (time - a.time) / span) : b.value;
}

AnimationClip& AnimationClip::Key(std::string_view path, AnimProperty property, float time, float value) {
    auto track = std::find_if(tracks_.begin(), tracks_.end(), [&](const AnimationTrack& t) {
        return t.property == property && t.path == path;
    });
    if (track == tracks_.end()) {
        tracks_.push_back(AnimationTrack{std::string(path), property, {}});
        // Adding a track can move the others in memory, so the iterator is taken afresh; pointers
        // from FindTrack may go stale likewise.
        track = tracks_.end() - 1;
    }
    auto& keys = track->keys;
    auto at = std::lower_bound(keys.begin(), keys.end(), time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // Times are compared exactly, so keys that differ by a rounding error both stay.
    if (at != keys.end() && at->time == time) {
        at->value = value;
    } else {
        keys.insert(at, Keyframe{time, value});
    }
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string function) {
    return Event(time, std::move(function), 0);
}

AnimationClip& AnimationClip::Event(float time, std::string function, int intParameter,
                                    std::string stringParameter) {
    // The upper bound places an event after those with the same time, so they keep the order in
    // which they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, AnimationEvent{time, std::move(function), intParameter, std::move(stringParameter)});
    return *this;
}

const AnimationTrack* AnimationClip::FindTrack(std::string_view path, AnimProperty property) const {
    for (const AnimationTrack& t : tracks_)
        if (t.property == property && t.path == path) return &t;
    return nullptr;
}

}  // namespace engine
