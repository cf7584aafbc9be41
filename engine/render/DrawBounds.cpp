#include "engine/render/DrawBounds.h"

#include <cmath>
#include <cstddef>

#include "engine/render/Affine2.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Generous measures of a line of text, in font sizes: no glyph of the game's fonts is wider than this,
// nor is a line of wrapped text taller.
constexpr float kGlyphWidth = 1.1f;
constexpr float kLineHeight = 1.25f;
// Ink above the first line box and below the last one.
constexpr float kInkSlack = 0.5f;

// The rect a text can cover: wrapped lines fit the rect's width, but a word longer than it spills out
// (either way, whatever the alignment), and lines beyond the rect's height spill above and below it.
Rect TextReach(const DrawCommand& command) {
    const float size = std::max(command.fontSize, 0.f);
    size_t spaces = 0, breaks = 0;
    for (char c : command.text) {
        if (c == ' ') ++spaces;
        if (c == '\n') ++breaks;
    }
    const float textWidth = static_cast<float>(command.text.size()) * kGlyphWidth * size;
    const float width = command.rect.width;
    // Each wrapped line but the last is followed by a word that did not fit beside it, so two lines together
    // are wider than the rect: a paragraph takes at most twice its width over the rect's, plus one, lines.
    float lines = static_cast<float>(breaks + 1);
    if (width > 0.f) lines += std::min(static_cast<float>(spaces), 2.f * textWidth / width + 1.f);
    const float spillX = std::max(0.f, textWidth - width) + kInkSlack * size;
    const float spillY = std::max(0.f, lines * kLineHeight * size - command.rect.height) + kInkSlack * size;
    return {command.rect.x - spillX, command.rect.y - spillY, width + 2.f * spillX,
            command.rect.height + 2.f * spillY};
}

CanvasBox BoxOfQuad(const Rect& rect, const Affine2& map) {
    CanvasBox box;
    for (const Vec2& corner : QuadCorners(rect, map)) box.Add(corner);
    return box;
}

}  // namespace

CanvasBox DrawBounds(const DrawCommand& command) {
    const Affine2& map = command.transform;
    switch (command.kind) {
        case DrawKind::Quad:
            return BoxOfQuad(command.rect, map);
        case DrawKind::Text:
            return BoxOfQuad(TextReach(command), map);
        case DrawKind::Line: {
            CanvasBox box;
            box.Add(map.Apply(command.from));
            box.Add(map.Apply(command.to));
            // Round caps reach half the width past each end.
            return box.Grown(0.5f * std::max(command.widthFrom, command.widthTo) * map.LinearScale());
        }
        case DrawKind::Mesh: {
            CanvasBox box;
            if (command.mesh == nullptr) return box;
            for (const Vec3& p : command.mesh->Vertices()) box.Add(map.Apply(p.XY()));
            return box;
        }
    }
    return {};
}

PixelBox ToPixelBox(const CanvasBox& region, const Letterbox& box) {
    if (region.Empty()) return {};
    const Vec2 topLeft = box.ToPixels({std::max(region.x0, 0.f), std::min(region.y1, kCanvasHeight)});
    const Vec2 bottomRight = box.ToPixels({std::min(region.x1, kCanvasWidth), std::max(region.y0, 0.f)});
    const int x0 = static_cast<int>(std::floor(topLeft.x)), y0 = static_cast<int>(std::floor(topLeft.y));
    const int x1 = static_cast<int>(std::ceil(bottomRight.x)),
              y1 = static_cast<int>(std::ceil(bottomRight.y));
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
