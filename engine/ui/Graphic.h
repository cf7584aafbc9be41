#pragma once
// Base of the UI widgets that draw: a colour and whether the raycaster sees it.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

namespace engine {

class Graphic : public Component, public Drawable {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied into `color` when drawn; a button drives it with its state tints, leaving `color` to the
    // game.
    Color tint = Color::White();

    // The game's colour, without the tint.
    Color GetColor() const { return color; }
    // Sets the game's colour.
    void SetColor(Color c) { color = c; }
    // The colour's alpha.
    float Alpha() const { return color.a; }
    // Sets the colour's alpha, keeping its hue.
    void SetAlpha(float a) { color.a = a; }

    // The colour a draw command carries: colour, tint and the enclosing groups' alpha.
    Color DrawColor(float groupAlpha) const {
        Color c = color * tint;
        c.a *= groupAlpha;
        return c;
    }
    // The plain white texture: a graphic without a texture of its own draws with it.
    static const Sprite* WhiteTexture() {
        static const Sprite white{"white", "", {4.f, 4.f}, SpriteShape::Rect};
        return &white;
    }

    // Whether a screen point hits this graphic: inside its rect (turned with it).
    virtual bool HitTest(Vec2 screenPoint) const {
        const RectTransform& t = Transform();
        if (t.Rotation().IsIdentity()) return t.WorldRect().Contains(screenPoint);
        return t.LocalRect().Contains(t.InverseTransformPoint(screenPoint));
    }
};

}  // namespace engine
