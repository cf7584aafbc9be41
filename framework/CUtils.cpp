/*
 * Implements the helpers that are not templates; none keeps state of its own. Both fades run the
 * same coroutine, which moves a group's alpha once per frame, while the opacity setters act at
 * once. The device test reads the description held by DeviceUtil, so it answers false until that
 * has been set.
 */
#include "framework/CUtils.h"

#include <cctype>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/DeviceUtil.h"
#include "framework/TransformExtension.h"

namespace framework {

namespace {
engine::Routine Fade(engine::CanvasGroup* group, float alpha, float duration) {
    float time = 0.f;
    const float start = group->alpha;
    while (time < duration) {
        time += engine::Time::DeltaTime();
        // Computed from the starting alpha each time, so uneven frames add up no error: fading
        // from 1 to 0 over 2 seconds gives 0.75 after 0.5 seconds. The clamp stops a long last
        // frame from overshooting.
        group->alpha = start + (alpha - start) * engine::Clamp01(time / duration);
        co_await engine::WaitEndOfFrame{};
    }
    // Sets the target when the duration is 0 or less, as the loop body then never runs.
    group->alpha = alpha;
}
}  // namespace

engine::Routine CUtils::FadeIn(engine::CanvasGroup* group, float alpha, float duration) {
    return Fade(group, alpha, duration);
}

engine::Routine CUtils::FadeOut(engine::CanvasGroup* group, float alpha, float duration) {
    return Fade(group, alpha, duration);
}

void CUtils::SetOpacity(engine::Image& image, float opacity) {
    image.SetAlpha(opacity);
}

void CUtils::SetOpacity(engine::SpriteRenderer& sprite, float opacity) {
    sprite.color.a = opacity;
}

void CUtils::SetSpriteOpacityWithChildren(engine::SceneObject* object, float opacity) {
    if (object == nullptr) return;
    if (auto* own = object->GetComponent<engine::SpriteRenderer>()) SetOpacity(*own, opacity);
    for (size_t i = 0; i < object->ChildCount(); ++i)
        if (auto* sprite = object->Child(i)->GetComponent<engine::SpriteRenderer>())
            SetOpacity(*sprite, opacity);
}

bool CUtils::IsIpad() {
    const std::string& model = DeviceUtil::Device().model;
    size_t begin = 0, end = model.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(model[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(model[end - 1]))) --end;
    constexpr std::string_view kIpad = "ipad";
    // Keeps the loop below inside the trimmed text: " iPad8,1 " goes on to the comparison, "iPa"
    // stops here.
    if (end - begin < kIpad.size()) return false;
    for (size_t i = 0; i < kIpad.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(model[begin + i])) != kIpad[i]) return false;
    }
    return true;
}

std::vector<engine::SceneObject*> CUtils::GetAllSceneObjects(engine::SceneObject& root) {
    return TransformExtension::GetAllChildren(root);
}

float CUtils::RandomWithSign(float min, float max) {
    const float value = engine::Random::Range(min, max);
    // With min 2 and max 5 the result lies in 2 to 5 or in -5 to -2, never between -2 and 2.
    return engine::Random::Value() < 0.5f ? -value : value;
}

}  // namespace framework
