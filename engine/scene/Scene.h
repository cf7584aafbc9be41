#pragma once
// A loaded scene: a named set of root objects.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    size_t RootCount() const { return roots_.size(); }
    SceneObject* Root(size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }
    // First root with this name, or a path below it ("Canvas/Panel").
    SceneObject* Find(std::string_view path) const;
    bool IsUnloading() const { return unloading_; }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Runtime;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    bool unloading_ = false;
};

}  // namespace engine
