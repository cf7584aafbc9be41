#pragma once
// Where a quad's picture lands inside its rect, shared by every renderer: the aspect-kept fit, the part a
// horizontal or vertical fill keeps (with its span of texture coordinates) and a silhouette's tone.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace engine {

// The part of `rect` a horizontal or vertical fill keeps, with the matching span of texture coordinates
// (u0..u1 across, v0..v1 down, texture rows running top-down).
struct FillCut {
    Rect rect;
    float u0 = 0.f, u1 = 1.f, v0 = 0.f, v1 = 1.f;
};

inline FillCut CutForFill(const Rect& rect, FillMethod method, bool fromEnd, float amount) {
    FillCut cut{rect};
    const float a = Clamp01(amount);
    if (method == FillMethod::Horizontal) {
        cut.rect.width = rect.width * a;
        if (fromEnd) cut.rect.x = rect.x + rect.width * (1.f - a);
        cut.u0 = fromEnd ? 1.f - a : 0.f;
        cut.u1 = fromEnd ? 1.f : a;
    } else if (method == FillMethod::Vertical) {
        cut.rect.height = rect.height * a;
        if (fromEnd) cut.rect.y = rect.y + rect.height * (1.f - a);
        cut.v0 = fromEnd ? 0.f : 1.f - a;
        cut.v1 = fromEnd ? a : 1.f;
    }
    return cut;
}

inline bool IsCutFill(FillMethod method) {
    return method == FillMethod::Horizontal || method == FillMethod::Vertical;
}

// The largest rect of the picture's aspect centred inside `rect`.
inline Rect FitAspect(const Rect& rect, Vec2 nativeSize) {
    if (nativeSize.x <= 0.f || nativeSize.y <= 0.f || rect.height <= 0.f) return rect;
    const float aspect = nativeSize.x / nativeSize.y;
    Rect fitted = rect;
    if (rect.width / rect.height > aspect) {
        fitted.width = rect.height * aspect;
        fitted.x = rect.x + (rect.width - fitted.width) * 0.5f;
    } else {
        fitted.height = rect.width / aspect;
        fitted.y = rect.y + (rect.height - fitted.height) * 0.5f;
    }
    return fitted;
}

// A silhouette keeps the picture's alpha (its outline) and darkens every colour to a shadow tone.
inline Color SilhouetteTint(const Color& tint) {
    constexpr float kShade = 0.16f;
    return {tint.r * kShade, tint.g * kShade, tint.b * (kShade + 0.04f), tint.a};
}

// How a quad is drawn: not at all (empty, clear, or filled to nothing), as a plain rect, as a shape
// sprite, or as a picture.
enum class QuadLook { Nothing, PlainRect, Shape, Picture };

// The look of `command`, and the rect to draw it in (for a picture asked to keep its aspect, the fitted
// rect).
inline QuadLook LookOfQuad(const DrawCommand& command, Rect& rect) {
    rect = command.rect;
    if (rect.width <= 0.f || rect.height <= 0.f || command.color.a <= 0.f) return QuadLook::Nothing;
    if (command.fill != FillMethod::None && command.fillAmount <= 0.f) return QuadLook::Nothing;
    const Sprite* sprite = command.sprite;
    if (sprite == nullptr || sprite->shape == SpriteShape::Rect) return QuadLook::PlainRect;
    if (sprite->shape != SpriteShape::Picture) return QuadLook::Shape;
    if (command.preserveAspect) rect = FitAspect(rect, sprite->nativeSize);
    return QuadLook::Picture;
}

// Draws `command` by its look through a renderer's own parts, each given the rect to draw in.
template <class Renderer>
void DrawQuadByLook(Renderer& renderer, const DrawCommand& command,
                    void (Renderer::*plainRect)(const DrawCommand&, const Rect&),
                    void (Renderer::*shape)(const DrawCommand&, const Rect&),
                    void (Renderer::*picture)(const DrawCommand&, const Rect&)) {
    Rect rect;
    switch (LookOfQuad(command, rect)) {
        case QuadLook::Nothing:
            return;
        case QuadLook::PlainRect:
            (renderer.*plainRect)(command, rect);
            return;
        case QuadLook::Shape:
            (renderer.*shape)(command, rect);
            return;
        case QuadLook::Picture:
            (renderer.*picture)(command, rect);
            return;
    }
}

}  // namespace engine
