/*
 * Keeps the list of loaded scenes and decides which one receives new root objects. Loading runs a
 * registered builder at once, while unloading only flags a scene and marks its roots for
 * destruction. CollectUnloaded erases a flagged scene once its root list is empty; until then it
 * stays in the list, so GetScene and TargetScene check the flag to pass over it.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {

SceneManager::SceneManager(Runtime& runtime)
    : runtime_(runtime), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    // Objects made before any scene is loaded land in an untitled scene, as in an empty project.
    scenes_.push_back(std::make_unique<Scene>(""));
    active_ = scenes_.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("Scene '" + std::string(name) + "' is not registered and cannot be loaded");
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        for (auto& scene : scenes_) {
            if (scene->unloading_) continue;
            scene->unloading_ = true;
            for (auto& root : scene->roots_) runtime_.MarkForDestruction(*root);
        }
    }
    // Added after the marking loop, so a Single load does not mark its own new scene.
    scenes_.push_back(std::make_unique<Scene>(std::string(name)));
    Scene* scene = scenes_.back().get();
    // Switched before the builder runs, so builder code already sees the new active scene. An
    // additive load keeps the current one if it is still usable.
    if (mode == LoadSceneMode::Single || active_ == nullptr || active_->unloading_) active_ = scene;
    // Saved for nested loads: if the builder of A loads B, roots created after B returns go into A
    // again.
    Scene* outer = building_;
    building_ = scene;
    {
        // The inner block ends this scope while building_ still names the new scene.
        BuildScope build(runtime_);
        it->second(*scene);
    }
    building_ = outer;
    return scene;
}

bool SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetScene(name);
    if (scene == nullptr) {
        Log::Warning("Scene '" + std::string(name) + "' is not loaded; nothing to unload");
        return false;
    }
    scene->unloading_ = true;
    for (auto& root : scene->roots_) runtime_.MarkForDestruction(*root);
    if (active_ == scene) {
        active_ = nullptr;
        // There is no break, so the latest loaded scene that is not unloading wins; with none
        // left, active_ stays null.
        for (auto& other : scenes_)
            if (!other->unloading_) active_ = other.get();
    }
    return true;
}

Scene* SceneManager::GetScene(std::string_view name) const {
    for (const auto& scene : scenes_)
        if (scene->name_ == name && !scene->unloading_) return scene.get();
    return nullptr;
}

Scene& SceneManager::TargetScene() {
    if (building_ != nullptr) return *building_;
    if (active_ != nullptr && !active_->unloading_) return *active_;
    for (auto& scene : scenes_)
        if (!scene->unloading_) return *scene;
    scenes_.push_back(std::make_unique<Scene>(""));
    active_ = scenes_.back().get();
    return *active_;
}

SceneObject* SceneManager::FindObject(std::string_view path) const {
    for (const auto& scene : scenes_)
        if (SceneObject* found = scene->Find(path)) return found;
    return persistent_->Find(path);
}

SceneObject& SceneManager::Instantiate(const Template& tmpl, SceneObject* parent) {
    BuildScope build(runtime_);
    return tmpl(parent);
}

void SceneManager::MoveToPersistent(SceneObject& root) {
    if (root.scene_ == persistent_.get()) return;
    // Detaching finds the owning list through root.scene_, so it has to happen before scene_ is
    // reassigned.
    std::unique_ptr<SceneObject> owned = root.DetachFromOwner();
    root.scene_ = persistent_.get();
    persistent_->roots_.push_back(std::move(owned));
}

void SceneManager::CollectUnloaded() {
    std::erase_if(scenes_, [this](const std::unique_ptr<Scene>& s) {
        if (!s->unloading_ || !s->roots_.empty()) return false;
        // Both pointers are cleared before the erase frees the scene they refer to.
        if (active_ == s.get()) active_ = nullptr;
        if (building_ == s.get()) building_ = nullptr;
        return true;
    });
    if (active_ == nullptr && !scenes_.empty()) active_ = scenes_.back().get();
}

}  // namespace engine
