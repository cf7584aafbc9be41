#pragma once
// An animation clip: keyframe tracks that drive properties of an object and its children, and events
// that call operations by name. Plain data, built in code and shared by every player of it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

enum class AnimProperty : uint8_t {
    AnchoredPositionX,
    AnchoredPositionY,
    ScaleX,
    ScaleY,
    Scale,             // uniform: x, y and z together
    GraphicAlpha,      // alpha of the target's Graphic
    CanvasGroupAlpha,  // alpha of the target's CanvasGroup
    Active,            // stepped: the last key at or before the time, active when > 0.5
};

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
};

// One property of one object, found by a path of child names relative to the animated object
// ("" = the animated object itself).
struct AnimationTrack {
    std::string path;
    AnimProperty property = AnimProperty::AnchoredPositionX;
    std::vector<Keyframe> keys;  // sorted by time

    // Linear between keys (stepped for Active), held before the first and after the last key.
    float Evaluate(float time) const;
};

// Calls `function` on the animated object (SendMessage) when playback crosses `time`.
struct AnimationEvent {
    float time = 0.f;
    std::string function;
    int intParameter = 0;         // handed to the receiver with the call
    std::string stringParameter;  // likewise
};

class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string clipName, float clipLength, bool looping = false)
        : name(std::move(clipName)), length(clipLength), loop(looping) {}

    std::string name;
    float length = 1.f;  // seconds
    bool loop = false;

    // Adds a key to the track of (path, property), creating the track; keys stay sorted, and a key at
    // the time of an existing one replaces it.
    AnimationClip& Key(std::string_view path, AnimProperty property, float time, float value);
    // Adds an event; events stay sorted by time.
    AnimationClip& Event(float time, std::string function);
    // An event whose receiver gets a number and a text with the call.
    AnimationClip& Event(float time, std::string function, int intParameter,
                         std::string stringParameter = {});

    const std::vector<AnimationTrack>& Tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& Events() const { return events_; }
    const AnimationTrack* FindTrack(std::string_view path, AnimProperty property) const;

private:
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
