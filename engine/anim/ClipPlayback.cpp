/*
 * Keeps a clip's running time and writes its tracks' values onto scene objects. Start sets the
 * time, Advance moves it and returns the span covered, SampleTime maps the unwrapped time into the
 * clip, and SampleClip applies the pose for it. The time is a double that is wrapped only for
 * sampling, so looping passes remain countable for events and normalized time.
 */
#include "engine/anim/ClipPlayback.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Frame deltas summed in floating point land a hair beside a clip's end or a loop boundary; within this
// much they count as on it, so that end events and exit times are not a frame late.
constexpr double kSnap = 1e-5;

// False means only that the component the property needs is missing; SampleClip turns that into
// its warning.
bool Apply(SceneObject& target, AnimProperty property, float value) {
    RectTransform& t = target.Transform();
    switch (property) {
        case AnimProperty::AnchoredPositionX:
            t.anchoredPosition.x = value;
            return true;
        case AnimProperty::AnchoredPositionY:
            t.anchoredPosition.y = value;
            return true;
        case AnimProperty::ScaleX:
            t.localScale.x = value;
            return true;
        case AnimProperty::ScaleY:
            t.localScale.y = value;
            return true;
        case AnimProperty::Scale:
            // Writes all three axes, so a ScaleX or ScaleY track later in the clip's list still
            // overrides its own axis.
            t.localScale = Vec3{value, value, value};
            return true;
        case AnimProperty::GraphicAlpha:
            if (auto* graphic = target.GetComponent<Graphic>()) {
                graphic->SetAlpha(value);
                return true;
            }
            return false;
        case AnimProperty::CanvasGroupAlpha:
            if (auto* group = target.GetComponent<CanvasGroup>()) {
                group->alpha = value;
                return true;
            }
            return false;
        case AnimProperty::Active:
            // Exactly 0.5 counts as inactive.
            target.SetActive(value > 0.5f);
            return true;
    }
    return false;
}

}  // namespace

void ClipPlayback::Start(const AnimationClip* clip, float startTime) {
    clip_ = clip;
    time_ = std::max(0.0, static_cast<double>(startTime));
    // Only a clip that does not loop is capped: starting at 2 s in a 1.5 s clip gives 1.5, while a
    // looping one keeps 2 and begins in its second pass.
    if (clip_ != nullptr && !Loops())
        time_ = std::min(time_, static_cast<double>(std::max(0.f, clip_->length)));
    // Makes the next Advance include its starting point, so an event at the start time is not
    // lost.
    fresh_ = true;
}

double ClipPlayback::NormalizedTime() const {
    // Avoids dividing by zero and agrees with Ended, which reports such a clip as over.
    if (clip_ == nullptr || clip_->length <= 0.f) return 1.0;
    return time_ / clip_->length;
}

bool ClipPlayback::Ended() const {
    if (clip_ == nullptr || clip_->length <= 0.f) return true;
    // The plain comparison is enough because Advance stores the exact length once the time comes
    // within kSnap of it.
    return !clip_->loop && time_ >= clip_->length;
}

ClipPlayback::Span ClipPlayback::Advance(float seconds) {
    Span span{time_, time_, fresh_};
    fresh_ = false;
    if (clip_ == nullptr) return span;
    double next = time_ + std::max(0.f, seconds);
    const double length = std::max(0.f, clip_->length);
    if (Loops()) {
        // With length 0.5, a time of 0.999995 rounds to boundary 1.0 and becomes exactly 1.0, so
        // SampleTime wraps to 0 instead of showing the last pose again.
        const double boundary = std::round(next / length) * length;
        if (std::abs(next - boundary) < kSnap) next = boundary;
    } else if (next >= length - kSnap) {
        next = length;
    }
    time_ = next;
    span.to = next;
    return span;
}

float ClipPlayback::SampleTime() const {
    if (clip_ == nullptr) return 0.f;
    if (Loops()) return static_cast<float>(std::fmod(time_, static_cast<double>(clip_->length)));
    return static_cast<float>(std::min(time_, static_cast<double>(std::max(0.f, clip_->length))));
}

void SampleClip(const AnimationClip& clip, float time, SceneObject& root, bool& warned) {
    for (const AnimationTrack& track : clip.Tracks()) {
        SceneObject* target = track.path.empty() ? &root : root.Find(track.path);
        // A miss does not end the loop; the remaining tracks are still applied.
        if (target != nullptr && Apply(*target, track.property, track.Evaluate(time))) continue;
        if (!warned) {
            warned = true;
            Log::Warning("clip '" + clip.name + "' on " + root.Path() + ": nothing to animate at '" +
                         track.path + "'" + (target != nullptr ? " (component missing)" : ""));
        }
    }
}

}  // namespace engine
