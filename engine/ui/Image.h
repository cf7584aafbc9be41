#pragma once
// A picture widget: a sprite (none draws a plain rect) tinted by its colour, shown whole or filled in part.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType : unsigned char { Simple, Filled };

class Image : public Graphic {
public:
    // Fill origins: horizontal fills grow from the left or the right, vertical ones from the bottom or the
    // top. A radial fill always starts at twelve o'clock and runs clockwise unless `fillClockwise` is false.
    static constexpr int kOriginLeft = 0, kOriginRight = 1;
    static constexpr int kOriginBottom = 0, kOriginTop = 1;

    const Sprite* sprite = nullptr;  // borrowed from the resource store
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.f;  // 0..1, used when Filled
    bool preserveAspect = false;

    // Shows another sprite (none: a plain rect).
    void SetSprite(const Sprite* s) { sprite = s; }
    // Sets the filled share, clamped to 0..1.
    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }
    // Sizes the rect to the sprite's native size (anchors collapse to a point); no sprite leaves it as is.
    void SetNativeSize();

    // One quad command: the world rect, sprite, fill and colour times the groups' alpha.
    void AppendDraw(DrawList& list, float alpha) const override;
};

}  // namespace engine
