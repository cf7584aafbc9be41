#include "app/automation/Dumps.h"

#include <variant>

#include "engine/core/Json.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

using engine::Json;

void AppendObject(const engine::Scene& scene, const engine::SceneObject& object, Json& objects) {
    const engine::Rect rect = object.Transform().WorldRect();
    Json entry = {
        {"scene", scene.Name()},
        {"path", object.Path()},
        {"name", object.Name()},
        {"tag", object.Tag()},
        {"active", object.ActiveInHierarchy()},
        {"rect", {{"x", rect.x}, {"y", rect.y}, {"w", rect.width}, {"h", rect.height}}},
    };
    if (const auto* text = object.GetComponent<engine::Text>()) entry["text"] = text->text;
    if (const auto* image = object.GetComponent<engine::Image>();
        image != nullptr && image->sprite != nullptr)
        entry["picture"] = image->sprite->name;
    objects.push_back(std::move(entry));
    for (size_t i = 0; i < object.ChildCount(); ++i) AppendObject(scene, *object.Child(i), objects);
}

void AppendScene(const engine::Scene& scene, Json& objects) {
    for (size_t r = 0; r < scene.RootCount(); ++r) AppendObject(scene, *scene.Root(r), objects);
}

}  // namespace

Json SceneDump(engine::Runtime& runtime) {
    Json objects = Json::array();
    engine::SceneManager& scenes = runtime.Scenes();
    for (size_t i = 0; i < scenes.LoadedCount(); ++i) {
        const engine::Scene* scene = scenes.LoadedAt(i);
        if (!scene->IsUnloading()) AppendScene(*scene, objects);
    }
    AppendScene(scenes.PersistentScene(), objects);
    return Json{{"frame", runtime.TimeData().frameCount}, {"objects", std::move(objects)}};
}

Json PrefsDump(const engine::PrefsStore& prefs) {
    Json entries = Json::array();
    for (const engine::PrefsEntry& e : prefs.Entries()) {
        Json entry{{"key", e.key}};
        std::visit(
            [&entry](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, int>) {
                    entry["type"] = "int";
                } else if constexpr (std::is_same_v<T, float>) {
                    entry["type"] = "float";
                } else {
                    entry["type"] = "string";
                }
                entry["value"] = value;
            },
            e.value);
        entries.push_back(std::move(entry));
    }
    return Json{{"entries", std::move(entries)}};
}

bool WriteSceneDump(engine::Runtime& runtime, const std::string& path, std::string& error) {
    return engine::WriteJsonFile(path, SceneDump(runtime), error);
}

bool WritePrefsDump(const engine::PrefsStore& prefs, const std::string& path, std::string& error) {
    return engine::WriteJsonFile(path, PrefsDump(prefs), error);
}

}  // namespace app
