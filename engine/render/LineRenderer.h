#pragma once
// A straight segment between two world points, drawn through the main camera with widths and colours
// blended from start to end. Without a camera, world points are taken as screen points. A segment of
// zero length draws nothing. A dashed line is drawn as dashes and gaps from its start, so that it does not
// rely on its colour alone to stand out.
#include <array>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace engine {

class LineRenderer : public Component, public Drawable {
public:
    static constexpr int positionCount = 2;

    float startWidth = 1.f;  // world units
    float endWidth = 1.f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;  // false: points are relative to this object's position
    float dashLength = 0.f;     // world units; 0 draws the line solid
    float gapLength = 0.f;      // world units between dashes
    // At most this many dashes: a longer line gets longer dashes, so a frame's draw list stays bounded.
    static constexpr int kMaxDashes = 32;

    // Sets point 0 (start) or 1 (end); any other index is a programming error.
    void SetPosition(int index, Vec3 position);
    // Point 0 or 1 as last set.
    Vec3 GetPosition(int index) const;
    // Sets both widths (world units).
    void SetWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }
    // Sets both colours.
    void SetColors(Color start, Color end) {
        startColor = start;
        endColor = end;
    }

    // Dashes of `dash` with `gap` between them (world units); 0 for `dash` draws solid again.
    void SetDash(float dash, float gap) {
        dashLength = dash;
        gapLength = gap;
    }
    bool Dashed() const { return dashLength > 0.f; }

    // One line command (one per dash when dashed) in screen units through the main camera; nothing for a
    // zero-length segment.
    void AppendDraw(DrawList& list, float alpha) const override;

private:
    std::array<Vec3, positionCount> points_{};
};

}  // namespace engine
