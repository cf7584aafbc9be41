#pragma once
// A node of the scene tree: name, tag, active flag, a rect transform, ordered children and components.
// Parents own their children and components; everything else borrows.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

namespace engine {

class Component;
class Scene;
class Runtime;

class SceneObject {
public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // Creates an object under `parent`, or as a root of the scene being built (else the active scene).
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // The layer (0-31) that layer masks select objects by; 0 is the default layer.
    static constexpr int kLayerCount = 32;
    int Layer() const { return layer_; }
    // Sets the layer; a value outside 0-31 is a programming error and is clamped.
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Activation runs the enable hooks (and first-time creation hooks) at once; deactivation runs the
    // disable hooks and stops the step sequences of the object's components.
    void SetActive(bool active);

    RectTransform& Transform() { return transform_; }
    const RectTransform& Transform() const { return transform_; }

    SceneObject* Parent() const { return parent_; }
    // Moves this object (with its ownership) under a new parent, as last child; nullptr makes it a root
    // of its scene. With worldPositionStays the world position is kept.
    void SetParent(SceneObject* parent, bool worldPositionStays = false);
    size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Finds a descendant by a relative path of names ("Panel/Button"); nullptr when missing.
    SceneObject* Find(std::string_view path) const;
    // "/Root/Panel/Button": the names from the scene root down.
    std::string Path() const;
    bool IsChildOf(const SceneObject& ancestor) const;

    Scene* GetScene() const;
    bool IsMarkedForDestruction() const { return destroyPending_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = c->template As<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children_) {
            if (!includeInactive && !child->ActiveSelf()) continue;
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->parent_)
            if (T* found = o->GetComponent<T>()) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(size_t index) const { return components_[index].get(); }

private:
    friend class Runtime;
    friend class Scene;
    friend class SceneManager;
    SceneObject(std::string name, Runtime& runtime);

    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    std::unique_ptr<SceneObject> DetachFromOwner();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        for (const auto& c : components_)
            if (auto* t = c->template As<T>()) out.push_back(t);
        for (const auto& child : children_)
            if (includeInactive || child->ActiveSelf()) child->CollectInChildren(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    RectTransform transform_;
    Runtime& runtime_;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only; children ask their root
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Marks an object (and its subtree) for removal at the end of the frame.
void Destroy(SceneObject* object);
// Keeps a root object alive across replacing scene loads.
void DontDestroyOnLoad(SceneObject& object);

}  // namespace engine
