#pragma once
// Small helpers: canvas-group fades, image and sprite opacity, ring walks over lists, device tests,
// scene-object lists and signed random values.
#include <iterator>
#include <list>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {
class CanvasGroup;
class Image;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace framework {

class CUtils {
public:
    CUtils() = delete;

    // A sequence that fades the group's alpha to `alpha` over `duration` game seconds (at once when the
    // duration is 0 or less). The group must outlive the sequence: start it on a component of its object.
    static engine::Routine FadeIn(engine::CanvasGroup* group, float alpha, float duration);
    // The same as FadeIn.
    static engine::Routine FadeOut(engine::CanvasGroup* group, float alpha, float duration);
    // Replaces the image colour's alpha.
    static void SetOpacity(engine::Image& image, float opacity);
    // Replaces the sprite colour's alpha.
    static void SetOpacity(engine::SpriteRenderer& sprite, float opacity);
    // Sets the alpha of the object's own 2D sprite and each direct child's, where they have one; nothing
    // for no object.
    static void SetSpriteOpacityWithChildren(engine::SceneObject* object, float opacity);

    // The element after `it`, or the first one after the last.
    template <class T>
    static typename std::list<T>::iterator Next(std::list<T>& list, typename std::list<T>::iterator it) {
        auto next = std::next(it);
        return next == list.end() ? list.begin() : next;
    }
    // The element before `it`, or the last one before the first.
    template <class T>
    static typename std::list<T>::iterator Previous(std::list<T>& list, typename std::list<T>::iterator it) {
        return it == list.begin() ? std::prev(list.end()) : std::prev(it);
    }

    // The device model, lower-cased and trimmed, starts with "ipad".
    static bool IsIpad();
    // The root and every descendant, in the order of TransformExtension::GetAllChildren.
    static std::vector<engine::SceneObject*> GetAllSceneObjects(engine::SceneObject& root);
    // A value from [min, max], negated when a second draw from [0, 1] is below 0.5.
    static float RandomWithSign(float min, float max);
};

}  // namespace framework
