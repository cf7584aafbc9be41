#pragma once
// Scenes by name: each is a builder function that creates the scene's objects. Loading replaces the
// current scenes (objects kept alive stay) or adds on top; unloading happens at the end of the frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

class Runtime;
class SceneObject;

enum class LoadSceneMode { Single, Additive };

// A template: a builder that creates an object (with its children and components) under a parent.
using Template = std::function<SceneObject&(SceneObject* parent)>;

class SceneManager {
public:
    explicit SceneManager(Runtime& runtime);
    ~SceneManager();

    using Builder = std::function<void(Scene&)>;
    void RegisterScene(std::string name, Builder builder);
    bool HasScene(std::string_view name) const;

    // Builds the named scene now; Single also marks every other scene (but the kept-alive objects) for
    // unloading at the end of the frame. An unknown name is logged and returns nullptr.
    Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Marks a loaded scene for removal at the end of the frame; false (logged) when it is not loaded.
    bool UnloadSceneAsync(std::string_view name);

    Scene* ActiveScene() const { return active_; }
    void SetActiveScene(Scene* scene) { active_ = scene; }
    Scene* GetScene(std::string_view name) const;  // a loaded, not unloading, scene
    Scene& PersistentScene() { return *persistent_; }
    size_t LoadedCount() const { return scenes_.size(); }
    Scene* LoadedAt(size_t i) const { return i < scenes_.size() ? scenes_[i].get() : nullptr; }
    // Where new root objects go: the scene being built, else the active scene.
    Scene& TargetScene();

    // An object by absolute path "/Root/Child/..." searched in every loaded scene, kept-alive ones included.
    SceneObject* FindObject(std::string_view path) const;

    // Creates an object from a template under the parent; hooks run once it is complete.
    SceneObject& Instantiate(const Template& tmpl, SceneObject* parent);

    // Moves a root object into the scene of objects kept alive across loads.
    void MoveToPersistent(SceneObject& root);
    // Removes scenes whose unloading was requested and whose objects are gone. Called by the runtime.
    void CollectUnloaded();

private:
    Runtime& runtime_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // loaded scenes in load order
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
};

}  // namespace engine
