/*
 * Gives callers chainable handles that forward to the tween manager, which holds the tween data. A
 * static creator asks the current runtime's manager for a new tween, and the returned handle
 * carries that manager and an id. Later settings pass the id back and return the same handle, so
 * they can be strung together. An empty handle has no manager, and calls on it are skipped or
 * answer false or 0. The manager must outlive its handles, which hold a plain pointer to it.
 */
#include "engine/tween/Tween.h"

#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenManager.h"

namespace engine {

bool TweenBase::IsActive() const {
    return manager_ != nullptr && manager_->IsActive(id_);
}

void TweenBase::Kill(bool complete) const {
    if (manager_ != nullptr) manager_->Kill(id_, complete);
}

// Const although it changes the tween: the setting goes into the manager's slot and the handle
// stays as it was.
template <class Self>
Self TweenSettings<Self>::SetDelay(float seconds) const {
    if (manager_ != nullptr) manager_->SetDelay(id_, seconds);
    return Me();
}

template <class Self>
Self TweenSettings<Self>::SetUpdate(bool ignoreTimeScale) const {
    if (manager_ != nullptr) manager_->SetUpdate(id_, ignoreTimeScale);
    return Me();
}

template <class Self>
Self TweenSettings<Self>::OnComplete(std::function<void()> callback) const {
    if (manager_ != nullptr) manager_->SetOnComplete(id_, std::move(callback));
    return Me();
}

template <class Self>
Self TweenSettings<Self>::SetTarget(SceneObject& object) const {
    if (manager_ != nullptr) manager_->SetTarget(id_, object);
    return Me();
}

// The template bodies live in this source file, so both instantiations are needed here; the header
// declares them extern and other units link to these.
template class TweenSettings<Tween>;
template class TweenSettings<Sequence>;

Tween Tween::Move(SceneObject& object, Vec3 to, float duration) {
    return Runtime::Current().Tweens().Move(object, to, duration);
}

Tween Tween::LocalMove(SceneObject& object, Vec2 to, float duration) {
    return Runtime::Current().Tweens().LocalMove(object, to, duration);
}

Tween Tween::Scale(SceneObject& object, Vec3 to, float duration) {
    return Runtime::Current().Tweens().Scale(object, to, duration);
}

Tween Tween::Scale(SceneObject& object, float to, float duration) {
    return Runtime::Current().Tweens().Scale(object, Vec3{to, to, to}, duration);
}

Tween Tween::Fade(SceneObject& object, float alpha, float duration) {
    return Runtime::Current().Tweens().Fade(object, alpha, duration);
}

Tween Tween::Fade(Graphic& graphic, float alpha, float duration) {
    return Runtime::Current().Tweens().Fade(graphic, alpha, duration);
}

Tween Tween::Fade(CanvasGroup& group, float alpha, float duration) {
    return Runtime::Current().Tweens().Fade(group, alpha, duration);
}

Tween Tween::Color(Graphic& graphic, engine::Color to, float duration) {
    return Runtime::Current().Tweens().Color(graphic, to, duration);
}

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> setter) {
    return Runtime::Current().Tweens().Float(from, to, duration, std::move(setter));
}

void Tween::StopAll(const SceneObject& object, bool complete) {
    Runtime::Current().Tweens().StopFor(object, complete);
}

Tween Tween::SetEase(Ease ease) const {
    if (manager_ != nullptr) manager_->SetEase(id_, ease);
    return *this;
}

Sequence Sequence::Create() {
    return Runtime::Current().Tweens().NewSequence();
}

// Ids mean something only within their own manager, so a step from another manager, or an empty
// handle, is ignored. The -1.0 means no fixed time, which makes AddStep start the step at the
// sequence's current end.
Sequence Sequence::Append(const TweenBase& step) const {
    if (manager_ != nullptr && step.Manager() == manager_) manager_->AddStep(id_, step.Id(), false, -1.0);
    return *this;
}

// True selects the start of the last added step instead of the sequence's end.
Sequence Sequence::Join(const TweenBase& step) const {
    if (manager_ != nullptr && step.Manager() == manager_) manager_->AddStep(id_, step.Id(), true, -1.0);
    return *this;
}

Sequence Sequence::Insert(float time, const TweenBase& step) const {
    if (manager_ != nullptr && step.Manager() == manager_) {
        // Negative and NaN times become 0, because AddStep reads a negative time as no fixed time.
        manager_->AddStep(id_, step.Id(), false, time > 0.f ? time : 0.0);
    }
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (manager_ != nullptr) manager_->AddInterval(id_, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    if (manager_ != nullptr) manager_->AddCallback(id_, std::move(callback));
    return *this;
}

float Sequence::Duration() const {
    return manager_ != nullptr ? manager_->SequenceDuration(id_) : 0.f;
}

}  // namespace engine
