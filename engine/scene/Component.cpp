/*
 * Ties a component to its object and runtime. Sequences and delayed calls go to the runtime's
 * schedulers with the component as owner, which is how they are later found and stopped, while
 * message handlers stay in the component's own map. The runtime pointer must be set before any
 * scheduling call, as only SetEnabled tests it for null.
 */
#include "engine/scene/Component.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Component::~Component() {
    // Holders share this flag and may outlive the component, so they read false instead of
    // touching freed memory.
    if (lifeFlag_) *lifeFlag_ = false;
}

std::shared_ptr<const bool> Component::LifeFlag() const {
    if (!lifeFlag_) lifeFlag_ = std::make_shared<bool>(true);
    return lifeFlag_;
}

bool Component::IsBeingDestroyed() const {
    return destroyed_ || object_ == nullptr || object_->IsMarkedForDestruction();
}

RectTransform& Component::Transform() const {
    return object_->Transform();
}

void Component::SetEnabled(bool enabled) {
    // An unchanged value returns early, so the runtime hears about real changes only.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (runtime_ != nullptr) runtime_->OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ != nullptr && object_->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    // The enabled state is not tested, so a disabled component on an active object can still start
    // a sequence.
    if (destroyed_ || object_ == nullptr || !object_->ActiveInHierarchy()) {
        // Matches the engine contract: an inactive object cannot run sequences.
        return {};
    }
    return runtime_->Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    runtime_->Routines().Stop(id);
}
void Component::StopAllRoutines() {
    runtime_->Routines().StopAll(this);
}

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
    if (destroyed_) return;
    // The due time is absolute game time: a delay of 2 at time 10 is due at 12. The -1 stands
    // where InvokeRepeating passes its interval.
    runtime_->Invokes().Add(this, std::move(name), runtime_->TimeData().time + delay, -1.f, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delay, float interval, std::function<void()> call) {
    if (destroyed_) return;
    runtime_->Invokes().Add(this, std::move(name), runtime_->TimeData().time + delay, interval,
                            std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
    runtime_->Invokes().Cancel(this, name);
}
void Component::CancelInvoke() {
    runtime_->Invokes().CancelAll(this);
}
bool Component::IsInvoking(std::string_view name) const {
    return runtime_->Invokes().IsPending(this, name);
}

void Component::RegisterMessage(std::string name, std::function<void()> handler) {
    // Wrapped to ignore the argument, so both kinds share one map; registering a name again
    // replaces its handler.
    messages_[std::move(name)] = [handler = std::move(handler)](const MessageArgument&) { handler(); };
}

void Component::RegisterMessage(std::string name, std::function<void(const MessageArgument&)> handler) {
    messages_[std::move(name)] = std::move(handler);
}

bool Component::ReceiveMessage(std::string_view name, const MessageArgument& argument) {
    for (auto& [key, handler] : messages_) {
        if (key == name) {
            handler(argument);
            return true;
        }
    }
    return false;
}

bool SendMessage(SceneObject& object, std::string_view name, const MessageArgument& argument) {
    bool handled = false;
    // The call stands left of the ||, so later components still get the message after one has
    // handled it.
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        handled = object.ComponentAt(i)->ReceiveMessage(name, argument) || handled;
    return handled;
}

}  // namespace engine
