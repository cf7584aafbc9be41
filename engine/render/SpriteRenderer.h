#pragma once
// A picture in the world, outside the UI: drawn through the main camera at its object's position, turned
// and scaled with it, tinted by its colour and the scene's fog. Within a root object outside any canvas,
// drawables draw by sorting layer, then sorting order, then hierarchy order; a camera that keeps a depth
// texture puts farther ones first among equals.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

class SpriteRenderer : public Component, public Drawable {
public:
    const Sprite* sprite = nullptr;  // none draws a plain rect in `color`
    Color color = Color::White();
    Vec2 size{100.f, 100.f};  // drawn size in world units, before the object's scale
    Vec2 pivot{0.5f, 0.5f};   // the point of the picture at the object's position
    int sortingLayer = 0;
    int sortingOrder = 0;

    // Shows another sprite and takes its native size.
    void SetSprite(const Sprite* s);
    int SortingLayer() const override { return sortingLayer; }
    int SortingOrder() const override { return sortingOrder; }
    float SortingDepth() const override;
    void AppendDraw(DrawList& list, float alpha) const override;
};

}  // namespace engine
