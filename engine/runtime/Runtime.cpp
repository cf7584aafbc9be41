/*
 * Drives the life of scene components and steps the per-frame services. A component is woken on
 * attachment or when the outermost build closes; its enable hook then puts it in the start queue
 * and in an update walk sorted by creation serial. Frame drains the start queue, walks the updates
 * twice around the timed services, and frees marked objects near the end, so hooks earlier in the
 * frame can still reach them. The current-runtime pointer is shared state: the constructor, Frame
 * and the destructor set it, and the latter two put an outer one back.
 */
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime()
    : clock_(std::make_unique<SystemClock>()),
      scenes_(*this),
      tweens_(std::make_unique<TweenManager>()),
      audio_(std::make_unique<AudioSystem>()),
      resources_(std::make_unique<Resources>()),
      prefs_(std::make_unique<MemoryPrefs>()),
      previous_(g_current) {
    // The initializer list has already saved the old pointer in previous_, so runtimes can nest
    // and the destructor can restore it.
    g_current = this;
    updateWalk_.reserve(1024);
    startQueue_.reserve(256);
    destroyQueue_.reserve(64);
}

Runtime::~Runtime() {
    // Everything is destroyed with its hooks while this runtime is still current, so that components
    // clear their static instances and release what they hold.
    g_current = this;
    // Marking just queues the roots. Nothing is detached before DestroyMarked, so both index loops
    // see stable lists.
    for (size_t i = 0; i < scenes_.LoadedCount(); ++i) {
        Scene* scene = scenes_.LoadedAt(i);
        for (size_t r = 0; r < scene->RootCount(); ++r) MarkForDestruction(*scene->Root(r));
    }
    Scene& persistent = scenes_.PersistentScene();
    for (size_t r = 0; r < persistent.RootCount(); ++r) MarkForDestruction(*persistent.Root(r));
    DestroyMarked();
    routines_ = RoutineScheduler{};
    g_current = previous_;
}

Runtime& Runtime::Current() {
    // The assert disappears in builds with NDEBUG, so code that may run without a runtime has to
    // ask HasCurrent first.
    assert(g_current != nullptr && "no engine runtime exists");
    return *g_current;
}

bool Runtime::HasCurrent() {
    return g_current != nullptr;
}

void Runtime::SetPrefs(std::unique_ptr<PrefsStore> prefs) {
    // The old store is freed here, which ends references obtained earlier from Prefs(). The new
    // one must not be null, since Prefs() dereferences it.
    prefs_ = std::move(prefs);
}

void Runtime::Frame(float deltaSeconds, bool pointerPressed, Vec2 pointerPosition) {
    Runtime* outer = g_current;
    g_current = this;
    time_.frameCount += 1;
    time_.unscaledDeltaTime = deltaSeconds;
    // A delta of 0.02 s at time scale 0.5 adds 0.01 to game time and 0.02 to real time; at scale 0
    // game time stands still while real time runs on.
    time_.deltaTime = deltaSeconds * time_.timeScale;
    time_.unscaledTime += deltaSeconds;
    time_.time += time_.deltaTime;

    input_.BeginFrame(pointerPressed, pointerPosition);          // 1
    RunStarts();                                                 // 2
    RunUpdates(false);                                           // 3
    if (fixedStep_) fixedStep_->Advance(time_.deltaTime);        // 3, physics in fixed steps
    routines_.ResumeWaiting(time_);                              // 4
    invokes_.RunDue(time_.time);                                 // 5
    tweens_->Advance(time_.deltaTime, time_.unscaledDeltaTime);  // 6
    RunUpdates(true);                                            // 7
    ParticleSystem::SimulateAll(time_.deltaTime);                // 7, particles after the late hooks
    if (drawHook_ && (drawEveryFrame_ || drawRequested_)) {      // 8
        // Cleared before the hook runs, so a RequestDraw made while drawing still counts for the
        // next frame.
        drawRequested_ = false;
        drawHook_(*this);
    }
    routines_.ResumeEndOfFrame(time_);  // 9
    DestroyMarked();                    // 10
    // Collected after destruction, which stops sequences and cancels delayed calls of the freed
    // components.
    routines_.Collect();
    invokes_.Collect();
    audio_->Update(deltaSeconds);
    g_current = outer;
}

void Runtime::RunStarts() {
    // Fixed before the loop, because Start may append to the queue. With 3 queued and one added
    // meanwhile, the first 3 are erased and the new one moves to index 0. Skipped entries are
    // dropped too: a component inactive now is queued again by EnableHook.
    const size_t count = startQueue_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = startQueue_[i];
        if (component == nullptr || component->started_ || component->destroyed_ ||
            !component->IsActiveAndEnabled())
            continue;
        if (component->object_->IsMarkedForDestruction()) continue;
        // Set before the call, so that a component toggled off and on within Start is not queued
        // again. It also filters a duplicate entry left by toggling before the start.
        component->started_ = true;
        component->Start();
    }
    // Components queued while starting wait for the next frame.
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<std::ptrdiff_t>(count));
}

void Runtime::RunUpdates(bool late) {
    // By index: hooks may enable components, which join the walk in creation order (JoinUpdateWalk keeps
    // the index on the current component).
    walking_ = true;
    for (walkIndex_ = 0; walkIndex_ < updateWalk_.size(); ++walkIndex_) {
        Component* component = updateWalk_[walkIndex_].component;
        // EnableHook joins the walk before Start has run, hence the started_ test; null marks a
        // slot whose component left during or before this walk.
        if (component == nullptr || !component->started_ || component->destroyed_ || !component->enabled_)
            continue;
        if (!component->object_->ActiveInHierarchy() || component->object_->IsMarkedForDestruction())
            continue;
        if (late) {
            component->LateUpdate();
        } else {
            component->Update();
        }
    }
    walking_ = false;
}

void Runtime::JoinUpdateWalk(Component& component) {
    auto it = std::lower_bound(updateWalk_.begin(), updateWalk_.end(), component.serial_,
                               [](const WalkEntry& e, std::uint64_t serial) { return e.serial < serial; });
    if (it != updateWalk_.end() && it->serial == component.serial_) {
        it->component = &component;  // back in its old slot before the slot was compacted
        return;
    }
    const size_t at = static_cast<size_t>(it - updateWalk_.begin());
    updateWalk_.insert(it, WalkEntry{component.serial_, &component});
    // An insertion at or before the current slot shifts the running component up. At index 4, an
    // insertion at 2 moves it to 5; without this step the loop would go on to 5 and update it a
    // second time.
    if (walking_ && at <= walkIndex_) ++walkIndex_;
}

void Runtime::LeaveUpdateWalk(Component& component) {
    auto it = std::lower_bound(updateWalk_.begin(), updateWalk_.end(), component.serial_,
                               [](const WalkEntry& e, std::uint64_t serial) { return e.serial < serial; });
    if (it == updateWalk_.end() || it->serial != component.serial_) return;
    // The slot keeps its serial, so the binary searches still work and a running walk does not
    // shift.
    it->component = nullptr;
    updateWalkHasHoles_ = true;
}

void Runtime::BeginBuild() {
    ++buildDepth_;
}

void Runtime::EndBuild() {
    assert(buildDepth_ > 0 && "EndBuild without BeginBuild");
    if (--buildDepth_ > 0) return;
    // Wake in creation order; hooks may create more objects, which wake at once.
    for (size_t i = 0; i < pendingWake_.size(); ++i) {
        Component* component = pendingWake_[i];
        if (component == nullptr || component->destroyed_ || component->awoken_) continue;
        // A component on an inactive object leaves the list unwoken; OnObjectActivated wakes it
        // later.
        if (component->object_->ActiveInHierarchy()) Wake(*component);
    }
    pendingWake_.clear();
}

void Runtime::OnComponentAttached(Component& component) {
    component.serial_ = ++nextSerial_;
    if (IsBuilding()) {
        pendingWake_.push_back(&component);
    } else if (component.object_->ActiveInHierarchy()) {
        Wake(component);
    }
}

void Runtime::Wake(Component& component) {
    // Set first, so that activation changes made inside Awake do not run Awake again. Afterwards
    // the state is read afresh, because Awake may have destroyed, disabled or deactivated its own
    // object.
    component.awoken_ = true;
    component.Awake();
    if (component.destroyed_ || component.object_->IsMarkedForDestruction()) return;
    if (component.enabled_ && component.object_->ActiveInHierarchy()) EnableHook(component);
}

void Runtime::EnableHook(Component& component) {
    if (component.enabledHookRan_) return;
    // The flag pairs OnEnable with OnDisable and is set, with the queue and walk entries, before
    // the hook. An OnEnable that disables its own component thus finds everything in place to
    // undo.
    component.enabledHookRan_ = true;
    if (!component.started_) startQueue_.push_back(&component);
    JoinUpdateWalk(component);
    component.OnEnable();
}

void Runtime::DisableHook(Component& component) {
    if (!component.enabledHookRan_) return;
    component.enabledHookRan_ = false;
    LeaveUpdateWalk(component);
    component.OnDisable();
}

void Runtime::OnObjectActivated(SceneObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (component.destroyed_) continue;
        if (!component.awoken_) {
            // During a build the component stays in pendingWake_, and EndBuild wakes it once the
            // tree is complete.
            if (!IsBuilding()) Wake(component);
        } else if (component.enabled_) {
            EnableHook(component);
        }
    }
}

void Runtime::OnObjectDeactivated(SceneObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (component.destroyed_) continue;
        DisableHook(component);
        // Sequences stop even for a component that was already disabled. Disabling a component
        // alone, in OnComponentEnabledChanged, does not stop them, and delayed calls are not
        // cancelled here.
        routines_.StopAll(&component);
    }
}

void Runtime::OnComponentEnabledChanged(Component& component) {
    // Before Awake or on an inactive object just the flag changes; Wake or OnObjectActivated reads
    // enabled_ later.
    if (!component.awoken_ || component.destroyed_ || !component.object_->ActiveInHierarchy()) return;
    if (component.enabled_) {
        EnableHook(component);
    } else {
        DisableHook(component);
    }
}

void Runtime::MarkForDestruction(SceneObject& object) {
    if (object.destroyPending_) return;
    // The whole subtree is marked; only the top object is queued.
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* marked = stack.back();
        stack.pop_back();
        marked->destroyPending_ = true;
        for (auto& child : marked->children_) stack.push_back(child.get());
    }
    destroyQueue_.push_back(&object);
    // This set tells DestroyMarked which queued addresses are still alive, without dereferencing
    // them.
    destroyPending_.insert(&object);
}

void Runtime::DestroyTree(SceneObject& object) {
    // Children first, then this object's components in order.
    for (size_t i = object.children_.size(); i-- > 0;) DestroyTree(*object.children_[i]);
    for (auto& owned : object.components_) {
        Component& component = *owned;
        if (component.destroyed_) continue;
        // OnDisable comes before OnDestroy, and a component that was never woken gets neither.
        if (component.enabledHookRan_) DisableHook(component);
        if (component.awoken_) component.OnDestroy();
        component.destroyed_ = true;
        routines_.StopAll(&component);
        invokes_.CancelAll(&component);
        // Entries are nulled, not erased, so queue indices stay put; RunStarts and EndBuild skip
        // nulls.
        std::replace(startQueue_.begin(), startQueue_.end(), &component, static_cast<Component*>(nullptr));
        std::replace(pendingWake_.begin(), pendingWake_.end(), &component, static_cast<Component*>(nullptr));
    }
    tweens_->StopFor(object, false);
    destroyPending_.erase(&object);
}

void Runtime::DestroyMarked() {
    // Destruction hooks may destroy more objects: keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        SceneObject* top = destroyQueue_.front();
        // Removed before the hooks run, since they may append to this queue.
        destroyQueue_.erase(destroyQueue_.begin());
        // If a child is added to an already marked parent and then marked itself, both are queued;
        // freeing the parent takes the child out of the set, and its stale pointer is skipped
        // here.
        if (destroyPending_.find(top) == destroyPending_.end()) continue;  // freed with an ancestor
        DestroyTree(*top);
        // Ownership is taken after the hooks of the whole subtree have run, so they still see the
        // object in its place.
        std::unique_ptr<SceneObject> owned = top->DetachFromOwner();
        owned.reset();
    }
    // No update walk is running at this step, so slots can be removed without disturbing
    // walkIndex_.
    CompactUpdateWalk();
    scenes_.CollectUnloaded();
}

void Runtime::CompactUpdateWalk() {
    if (!updateWalkHasHoles_) return;
    std::erase_if(updateWalk_, [](const WalkEntry& e) { return e.component == nullptr; });
    updateWalkHasHoles_ = false;
}

}  // namespace engine
