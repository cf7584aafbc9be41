/*
 * Runs one clip at a time on the component's object. Starting a clip resets the playback clock and
 * poses the object at once; each Update then advances the clock, samples the new pose and fires
 * the events passed on the way. A generation counter, raised by every start and stop, lets Update
 * notice that an event handler has changed the playback under it.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine {

const AnimationClip* ClipPlayer::Find(std::string_view name) const {
    // Null entries are skipped, the first of several equal names wins, and a listed clip comes
    // before a default clip of the same name.
    for (const AnimationClip* c : clips)
        if (c != nullptr && c->name == name) return c;
    if (clip != nullptr && clip->name == name) return clip;
    return nullptr;
}

void ClipPlayer::Begin(const AnimationClip& chosen) {
    ++generation_;
    playback_.Start(&chosen, 0.f);
    playing_ = true;
    SampleClip(chosen, playback_.SampleTime(), Object(), warned_);
}

bool ClipPlayer::Play(std::string_view name) {
    const AnimationClip* chosen = Find(name);
    if (chosen == nullptr) {
        Log::Warning("ClipPlayer on " + Object().Path() + ": no clip '" + std::string(name) + "'");
        return false;
    }
    Begin(*chosen);
    return true;
}

bool ClipPlayer::Play() {
    if (clip == nullptr) {
        Log::Warning("ClipPlayer on " + Object().Path() + ": Play without a default clip");
        return false;
    }
    Begin(*clip);
    return true;
}

void ClipPlayer::Stop() {
    ++generation_;
    playing_ = false;
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    return playing_ && playback_.Clip() != nullptr && playback_.Clip()->name == name;
}

bool ClipPlayer::MovesEndlessly() const {
    const AnimationClip* playing = playback_.Clip();
    return playing_ && playing != nullptr && playing->loop && playing->length > 0.f && speed > 0.f;
}

void ClipPlayer::OnEnable() {
    if (playAutomatically && clip != nullptr) Begin(*clip);
}

void ClipPlayer::OnDisable() {
    Stop();
}

void ClipPlayer::Update() {
    if (!playing_) return;
    const AnimationClip& current = *playback_.Clip();
    // Advance takes only seconds of zero or more, so a negative speed holds the clip still instead
    // of running it backwards.
    const float delta =
        (useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * std::max(0.f, speed);
    const ClipPlayback::Span span = playback_.Advance(delta);
    // The pose is applied before the events fire, so handlers find the object as it stands at the
    // end of the span.
    SampleClip(current, playback_.SampleTime(), Object(), warned_);
    const uint32_t generation = generation_;
    auto stillCurrent = [this, generation] { return generation_ == generation && IsActiveAndEnabled(); };
    FireEvents(current, span, Object(), stillCurrent);
    // If a handler began another clip, the playback now describes that one, and ending it here
    // would cut off the new start.
    if (generation_ == generation && playback_.Ended()) playing_ = false;
}

}  // namespace engine
