/*
 * Resolves slash-separated paths by matching a scene's roots on the first name and handing the
 * rest to SceneObject::Find.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

SceneObject* Scene::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& root : roots_) {
        if (root->Name() != rootName || root->IsMarkedForDestruction()) continue;
        if (rest.empty()) return root.get();
        // A miss moves on to the next root: with two roots named "A", "A/B" can still match under
        // the second.
        if (SceneObject* found = root->Find(rest)) return found;
    }
    return nullptr;
}

}  // namespace engine
