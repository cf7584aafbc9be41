/*
 * Keeps the tree of scene objects: creation, reparenting, sibling order, activation and lookup by
 * path. Each placed object is owned by one list, its parent's children or its scene's roots, and
 * moving it means moving its owning pointer between lists and updating parent_ and scene_ to
 * match. Active state is pushed down the tree, and the runtime is told of attached components,
 * activation changes and objects to be destroyed.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(std::string name, Runtime& runtime)
    : name_(std::move(name)), transform_(*this), runtime_(runtime) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    Runtime& runtime = Runtime::Current();
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name), runtime));
    SceneObject& ref = *owned;
    if (parent != nullptr) {
        ref.parent_ = parent;
        // Copied straight from the parent without telling the runtime, since the new object has no
        // components yet.
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(owned));
        // A child added to an object already marked for destruction is marked as well, so it
        // shares its parent's fate.
        if (parent->destroyPending_) runtime.MarkForDestruction(ref);
    } else {
        Scene& scene = runtime.Scenes().TargetScene();
        ref.scene_ = &scene;
        scene.roots_.push_back(std::move(owned));
    }
    return ref;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached.object_ = this;
    attached.runtime_ = &runtime_;
    components_.push_back(std::move(component));
    // Comes last, so the runtime sees a component that already knows its object and is stored in
    // it.
    runtime_.OnComponentAttached(attached);
}

void SceneObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < kLayerCount && "layers are 0-31");
    // Still limits the value in builds where assert is compiled out: 40 becomes 31 and -1 becomes
    // 0.
    layer_ = std::clamp(layer, 0, kLayerCount - 1);
}

Scene* SceneObject::GetScene() const {
    const SceneObject* root = this;
    while (root->parent_ != nullptr) root = root->parent_;
    return root->scene_;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent only activeSelf_ changes; the effective state stays false until the
    // parent is activated.
    UpdateActiveInHierarchy(parent_ == nullptr || parent_->activeInHierarchy_);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Descendants depend on this object only through its effective state, so when that is
    // unchanged the whole subtree can be skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Parents' hooks run before their children's, as the tree is walked top-down.
    if (now) {
        runtime_.OnObjectActivated(*this);
    } else {
        runtime_.OnObjectDeactivated(*this);
    }
    // Hooks may add children or switch this object again, so the loop goes by index, rereads the
    // size and passes the current flag instead of `now`.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
}

// Takes the object out of its list but leaves parent_ and scene_ as they were. The caller must
// store the returned pointer and update both, or the object is deleted along with it.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    assert(it != siblings.end() && "object missing from its owner");
    std::unique_ptr<SceneObject> owned = std::move(*it);
    siblings.erase(it);
    return owned;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_ && (parent != nullptr || scene_ != nullptr)) return;
    // The walk starts at the new parent itself, so it also refuses parenting an object to itself.
    // A cycle would leave the subtree owning itself, cut off from its scene.
    for (SceneObject* p = parent; p != nullptr; p = p->parent_) {
        if (p == this) {
            Log::Error("cannot parent " + name_ + " under its own descendant");
            return;
        }
    }
    // World placement and scene are read before detaching, as they depend on the old parent chain.
    // A child made a root thus stays in the scene it was in.
    Vec3 world = transform_.Position();
    const Quat worldRotation = transform_.Rotation();
    Scene* scene = GetScene();
    std::unique_ptr<SceneObject> owned = DetachFromOwner();
    if (parent != nullptr) {
        parent_ = parent;
        scene_ = nullptr;
        parent->children_.push_back(std::move(owned));
    } else {
        parent_ = nullptr;
        scene_ = scene != nullptr ? scene : &runtime_.Scenes().TargetScene();
        scene_->roots_.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        transform_.SetRotation(worldRotation);
        transform_.SetPosition(world);
    }
    if (parent != nullptr && parent->destroyPending_) runtime_.MarkForDestruction(*this);
    // Runs after the links and placement are set, so hooks triggered by the new parent's state see
    // the object in its final place.
    UpdateActiveInHierarchy(parent_ == nullptr || parent_->activeInHierarchy_);
}

size_t SceneObject::SiblingIndex() const {
    const auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void SceneObject::SetSiblingIndex(size_t index) {
    auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    size_t from = SiblingIndex();
    // The index is the final position, counted after removal: in A, B, C, D, moving A to 2 gives
    // B, C, A, D. Too large an index means last.
    index = std::min(index, siblings.size() - 1);
    if (from == index) return;
    std::unique_ptr<SceneObject> owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void SceneObject::SetAsLastSibling() {
    const auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(siblings.size() - 1);
}

void SceneObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current != nullptr) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so extra slashes do no harm, and an empty path yields this
        // object.
        if (part.empty()) continue;
        const SceneObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == part) {
                // The first child of that name is taken for good; a later sibling with the same
                // name is not tried if the rest of the path fails.
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
    if (parent_ == nullptr) return "/" + name_;
    return parent_->Path() + "/" + name_;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p != nullptr; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

void Destroy(SceneObject* object) {
    if (object == nullptr) return;
    Runtime::Current().MarkForDestruction(*object);
}

void DontDestroyOnLoad(SceneObject& object) {
    if (object.Parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + object.Path());
        return;
    }
    Runtime::Current().Scenes().MoveToPersistent(object);
}

}  // namespace engine
