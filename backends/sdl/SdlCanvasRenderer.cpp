#include "backends/sdl/SdlCanvasRenderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "backends/sdl/CanvasGeometry.h"
#include "engine/render/Mesh.h"
#include "engine/render/QuadFit.h"
#include "engine/render/Sprite.h"

namespace engine::sdl {
namespace {

// The tint is state of the texture and stays until it is set again. Cached textures are shared
// between commands, so each draw sets its own tint first: the command's colour for a plain copy,
// white where the colour travels in the vertices.
void ApplyTint(SDL_Texture* texture, const Color& color) {
    const SDL_Color c = ToSdlColor(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
}

}  // namespace

SdlCanvasRenderer::SdlCanvasRenderer(SDL_Renderer* renderer, CanvasRendererOptions options)
    : renderer_(renderer),
      options_(std::move(options)),
      pictures_(renderer, options_.pictureCacheLimit),
      texts_(renderer, options_.fontPath, options_.boldFontPath, options_.textCacheLimit) {
    assert(renderer_ && "SdlCanvasRenderer needs a renderer");
    // Clearing the vector keeps its capacity, so after this most flushes need no allocation;
    // larger batches simply grow it.
    vertices_.reserve(1024);
}

void SdlCanvasRenderer::Draw(const DrawList& list) {
    // Window clearing leaves the blend mode at none, and rects filled with alpha below need
    // blending.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SetClip(nullptr);
    for (const DrawCommand& original : list.Commands()) {
        // A map that keeps axes (a camera at rest, a zoom) moves the command itself; a turn is applied to
        // the triangles drawn for it.
        DrawCommand moved;
        const DrawCommand* chosen = &original;
        // Cleared for every command, so that one command's turn never reaches the next.
        turn_ = nullptr;
        if (!original.transform.IsIdentity()) {
            // A line is fully described by its two ends and widths, so even a real turn can be
            // worked into the command. A rect cannot hold a turn, which is why other kinds go
            // through turn_ unless the map keeps axes.
            if (original.kind == DrawKind::Line || original.transform.KeepsAxes()) {
                moved = MovedByTransform(original);
                chosen = &moved;
            } else {
                turn_ = &original.transform;
            }
        }
        const DrawCommand& command = *chosen;
        // A mesh gets the original command: DrawMesh applies the transform to each vertex itself,
        // while the moved copy has its transform reset and would lose the map.
        if (original.kind == DrawKind::Mesh) {
            DrawMesh(original);
        } else if (command.kind == DrawKind::Quad) {
            DrawQuad(command);
        } else if (command.kind == DrawKind::Text) {
            DrawText(command);
        } else {
            DrawLine(command);
        }
    }
    // Lifts the clip, so that whatever is drawn on the renderer next is not held to the canvas.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Returns a copy with the map already applied and the transform reset to identity, so that nothing
// applies it a second time. Ends are mapped as points, and widths grow by the map's overall scale.
DrawCommand SdlCanvasRenderer::MovedByTransform(const DrawCommand& command) {
    DrawCommand moved = command;
    const Affine2& map = command.transform;
    moved.transform = {};
    moved.from = map.Apply(command.from);
    moved.to = map.Apply(command.to);
    moved.widthFrom = command.widthFrom * map.LinearScale();
    moved.widthTo = command.widthTo * map.LinearScale();
    // Only an axis-keeping map turns a rect into another upright rect. The font follows the
    // vertical scale: size 20 under d = 1.5 becomes 30. For a turned line both fields stay as they
    // were, and DrawLine reads neither.
    if (map.KeepsAxes()) {
        moved.rect = MapRect(command.rect, map);
        moved.fontSize = command.fontSize * map.d;
    }
    return moved;
}

void SdlCanvasRenderer::FlushTurned(SDL_Texture* texture, size_t first) {
    if (turn_ != nullptr) MapVertices(vertices_, first, box_, *turn_);
    FlushGeometry(texture);
}

// A canvas rect's y is its bottom edge, a pixel rect's y its top one, so the upper edge is what
// gets mapped: with y = 10 and height = 20, the canvas line y = 30 becomes the top of the pixel
// rect.
SDL_FRect SdlCanvasRenderer::ToPixelRect(const Rect& rect) const {
    const Vec2 topLeft = box_.ToPixels({rect.x, rect.y + rect.height});
    return SDL_FRect{topLeft.x, topLeft.y, rect.width * box_.scale, rect.height * box_.scale};
}

// Clips to the canvas, or to the part of `within` inside it.
void SdlCanvasRenderer::SetClip(const SDL_FRect* within) {
    float x0 = box_.x, y0 = box_.y, x1 = box_.x + box_.Width(), y1 = box_.y + box_.Height();
    if (within) {
        x0 = std::max(x0, within->x);
        y0 = std::max(y0, within->y);
        x1 = std::min(x1, within->x + within->w);
        y1 = std::min(y1, within->y + within->h);
    }
    // The edges are rounded, not the size, so areas that share an edge also meet on the same
    // pixel. From 10.4 to 20.6 gives left 10 and width 11, where rounding the width alone would
    // give 10. If `within` lies outside the canvas the difference turns negative and is held to 0.
    const int left = static_cast<int>(std::lround(x0)), top = static_cast<int>(std::lround(y0));
    const SDL_Rect clip{left, top, std::max(0, static_cast<int>(std::lround(x1)) - left),
                        std::max(0, static_cast<int>(std::lround(y1)) - top)};
    SDL_RenderSetClipRect(renderer_, &clip);
}

// Without an index list SDL takes each three vertices in a row as one triangle, so callers must
// append whole triangles. A null texture draws the vertex colours alone.
void SdlCanvasRenderer::FlushGeometry(SDL_Texture* texture) {
    if (!vertices_.empty()) {
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr,
                           0);
    }
    vertices_.clear();
}

// A silhouette keeps the picture's alpha (its outline) and darkens every colour to a shadow tone.
Color SdlCanvasRenderer::SilhouetteAware(const DrawCommand& command) {
    if (command.sprite == nullptr || !command.sprite->silhouette) return command.color;
    return SilhouetteTint(command.color);
}

void SdlCanvasRenderer::DrawQuad(const DrawCommand& command) {
    DrawQuadByLook(*this, command, &SdlCanvasRenderer::DrawPlainRect, &SdlCanvasRenderer::DrawShape,
                   &SdlCanvasRenderer::DrawPicture);
}

void SdlCanvasRenderer::DrawPicture(const DrawCommand& command, const Rect& rect) {
    const Sprite* sprite = command.sprite;
    const SDL_FRect pixels = ToPixelRect(rect);
    // A turned or mirrored picture is drawn through its map: rasterise it at the size it ends up on
    // screen, not at the size of its own plane (a world picture's plane is in metres).
    const float raster = std::clamp(sprite->rasterScale, 0.01f, 1.f);
    const float stretchX = raster * (turn_ != nullptr ? std::hypot(turn_->a, turn_->b) : 1.f);
    const float stretchY = raster * (turn_ != nullptr ? std::hypot(turn_->c, turn_->d) : 1.f);
    const PictureTexture picture =
        pictures_.Get(sprite->file, static_cast<int>(std::lround(pixels.w * stretchX)),
                      static_cast<int>(std::lround(pixels.h * stretchY)));
    if (!picture.texture) {
        DrawPlainRect(command, rect);
        return;
    }
    DrawPicture(command, rect, picture);
}

void SdlCanvasRenderer::DrawPlainRect(const DrawCommand& command, const Rect& rect) {
    const SDL_Color c = ToSdlColor(command.color);
    // A partial radial fill is a fan of triangles and no rect can express it. At a fillAmount of 1
    // there is nothing to cut, so the rect paths below serve.
    if (command.fill == FillMethod::Radial360 && command.fillAmount < 1.f) {
        AppendRadialFill(vertices_, box_, rect, FanShape::Rect, command.fillAmount, command.fillFromEnd, c);
        FlushTurned(nullptr, 0);
        return;
    }
    const FillCut cut = CutForFill(rect, command.fill, command.fillFromEnd, command.fillAmount);
    // SDL fills upright rects only, so a turned one is sent as a quad of triangles.
    if (turn_ != nullptr) {
        AppendQuad(vertices_, box_, cut.rect, c);
        FlushTurned(nullptr, 0);
        return;
    }
    const SDL_FRect pixels = ToPixelRect(cut.rect);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &pixels);
}

void SdlCanvasRenderer::DrawPicture(const DrawCommand& command, const Rect& rect,
                                    const PictureTexture& picture) {
    if (command.fill == FillMethod::Radial360 && command.fillAmount < 1.f) {
        // The colour goes into the vertices on the two triangle paths, so the texture itself is
        // set to white.
        ApplyTint(picture.texture, Color::White());
        AppendRadialFill(vertices_, box_, rect, FanShape::Rect, command.fillAmount, command.fillFromEnd,
                         ToSdlColor(SilhouetteAware(command)));
        FlushTurned(picture.texture, 0);
        return;
    }
    const FillCut cut = CutForFill(rect, command.fill, command.fillFromEnd, command.fillAmount);
    if (turn_ != nullptr) {
        ApplyTint(picture.texture, Color::White());
        AppendQuad(vertices_, box_, cut.rect, ToSdlColor(SilhouetteAware(command)), cut.u0, cut.v0, cut.u1,
                   cut.v1);
        FlushTurned(picture.texture, 0);
        return;
    }
    const float w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
    // Both edges are rounded and the size is their difference, so complementary fills share a
    // boundary. A picture 101 pixels wide cut at one half splits at pixel 51: the first part takes
    // 51 pixels and the second 50, with no gap or overlap.
    const int sx = static_cast<int>(std::lround(cut.u0 * w)), sy = static_cast<int>(std::lround(cut.v0 * h));
    SDL_Rect source{sx, sy, static_cast<int>(std::lround(cut.u1 * w)) - sx,
                    static_cast<int>(std::lround(cut.v1 * h)) - sy};
    // A very small fill can round to no pixels at all. Returning here also keeps CutToCanvas from
    // dividing by a zero source size.
    if (source.w <= 0 || source.h <= 0) return;
    SDL_FRect destination = ToPixelRect(cut.rect);
    if (!CutToCanvas(source, destination)) return;
    ApplyTint(picture.texture, SilhouetteAware(command));
    SDL_RenderCopyF(renderer_, picture.texture, &source, &destination);
}

// SDL's software renderer scales a picture that crosses the target's edge into a temporary surface of its
// whole drawn size (4 MB for a full-screen one, every frame), so the part outside the canvas is cut off
// both rects first. The source keeps whole pixels (rounded outwards); the destination is their exact image,
// held to the canvas, which stretches the picture by less than one of its pixels.
bool SdlCanvasRenderer::CutToCanvas(SDL_Rect& source, SDL_FRect& destination) const {
    const float x0 = box_.x, y0 = box_.y, x1 = box_.x + box_.Width(), y1 = box_.y + box_.Height();
    // A picture wholly inside the canvas keeps its exact rects, so only pictures that cross the
    // edge are stretched at all.
    if (destination.x >= x0 && destination.y >= y0 && destination.x + destination.w <= x1 &&
        destination.y + destination.h <= y1)
        return true;
    if (destination.w <= 0.f || destination.h <= 0.f) return false;
    // One axis at a time: [from, from + size) of the source onto [at, at + span) of the destination.
    auto cut = [](int& from, int& size, float& at, float& span, float lo, float hi) {
        const float perPixel = span / static_cast<float>(size);
        const float start = std::max(at, lo), end = std::min(at + span, hi);
        if (end <= start) return false;
        // Example: 100 source pixels drawn from -51 over a span of 200, canvas 0 to 120. One
        // source pixel covers 2, so first = floor(25.5) = 25 and last = ceil(85.5) = 86. Their
        // image runs from -1 to 121 and is then held to 0 and 120: 61 source pixels drawn over 120
        // instead of 122.
        const int first = std::max(from, from + static_cast<int>(std::floor((start - at) / perPixel)));
        const int last = std::min(from + size, from + static_cast<int>(std::ceil((end - at) / perPixel)));
        const float newAt = at + static_cast<float>(first - from) * perPixel;
        const float newEnd = at + static_cast<float>(last - from) * perPixel;
        from = first;
        size = last - first;
        at = std::max(newAt, lo);
        span = std::min(newEnd, hi) - at;
        return size > 0 && span > 0.f;
    };
    // When an axis has nothing left the rects may be half changed, so after false the caller must
    // not draw with them.
    return cut(source.x, source.w, destination.x, destination.w, x0, x1) &&
           cut(source.y, source.h, destination.y, destination.h, y0, y1);
}

void SdlCanvasRenderer::DrawShape(const DrawCommand& command, const Rect& rect) {
    const SDL_Color c = ToSdlColor(command.color);
    const Sprite& sprite = *command.sprite;
    const bool circle = sprite.shape == SpriteShape::Circle;
    if (command.fill == FillMethod::Radial360 && command.fillAmount < 1.f) {
        AppendRadialFill(vertices_, box_, rect, circle ? FanShape::Ellipse : FanShape::Rect,
                         command.fillAmount, command.fillFromEnd, c);
        FlushTurned(nullptr, 0);
        return;
    }
    if (circle) {
        AppendEllipse(vertices_, box_, rect, c);
    } else {
        // The corner radius is authored at the sprite's native size and scales with it.
        const float scale = std::min(rect.width / std::max(sprite.nativeSize.x, 1e-3f),
                                     rect.height / std::max(sprite.nativeSize.y, 1e-3f));
        // The smaller ratio keeps corners round in a stretched rect: a native 100 x 100 with
        // radius 10 drawn at 200 x 50 scales by 0.5 and gets radius 5. The 1e-3 floor avoids
        // dividing by a native size of zero.
        AppendRoundedRect(vertices_, box_, rect, sprite.cornerRadius * scale, c);
    }
    // A turned shape is drawn whole: the clip that cuts a fill is upright.
    const bool cut = turn_ == nullptr && IsCutFill(command.fill) && command.fillAmount < 1.f;
    if (turn_ != nullptr) MapVertices(vertices_, 0, box_, *turn_);
    // The outline is built whole and the clip does the cutting, so a partly filled bar keeps its
    // rounded end and gets a straight edge where the fill stops.
    if (cut) {
        const SDL_FRect kept =
            ToPixelRect(CutForFill(rect, command.fill, command.fillFromEnd, command.fillAmount).rect);
        SetClip(&kept);
    }
    FlushGeometry(nullptr);
    // The clip must stay narrowed until the triangles are flushed, and go back to the full canvas
    // before the next command.
    if (cut) SetClip(nullptr);
}

void SdlCanvasRenderer::DrawText(const DrawCommand& command) {
    if (command.text.empty() || command.color.a <= 0.f) return;
    const int pixelSize = static_cast<int>(std::lround(command.fontSize * box_.scale));
    const SDL_FRect area = ToPixelRect(command.rect);
    // The lines come broken already (engine::Text lays them out by the font's measures): no wrap here, so
    // that a hinted glyph a fraction wider never breaks a line the layout kept whole.
    const TextTexture rendered = texts_.Get(command.text, pixelSize, command.bold, 0, command.align);
    if (!rendered.texture) return;

    const float tw = static_cast<float>(rendered.width), th = static_cast<float>(rendered.height);
    float x = area.x, y = area.y;
    if (command.align == TextAlign::Center) x += (area.w - tw) * 0.5f;
    if (command.align == TextAlign::Right) x += area.w - tw;
    if (command.valign == TextVAlign::Middle) y += (area.h - th) * 0.5f;
    if (command.valign == TextVAlign::Bottom) y += area.h - th;
    // Whole pixels keep glyphs crisp.
    if (turn_ != nullptr) {
        const Vec2 topLeft = box_.ToCanvas({x, y});
        const Rect placed{topLeft.x, topLeft.y - th / box_.scale, tw / box_.scale, th / box_.scale};
        ApplyTint(rendered.texture, Color::White());
        AppendQuad(vertices_, box_, placed, ToSdlColor(command.color));
        FlushTurned(rendered.texture, 0);
        return;
    }
    const SDL_Rect destination{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                               rendered.width, rendered.height};
    ApplyTint(rendered.texture, command.color);
    SDL_RenderCopy(renderer_, rendered.texture, nullptr, &destination);
}

void SdlCanvasRenderer::DrawMesh(const DrawCommand& command) {
    if (command.mesh == nullptr || command.color.a <= 0.f) return;
    const Mesh& mesh = *command.mesh;
    SDL_Texture* texture = nullptr;
    if (command.sprite != nullptr && command.sprite->shape == SpriteShape::Picture) {
        // One raster per sprite at its native size on screen: particles reuse it at every size.
        const int side =
            std::clamp(static_cast<int>(std::lround(command.sprite->nativeSize.y * box_.scale)), 16, 256);
        // The raster is square, its side taken from the sprite's native height. If there is no
        // texture the mesh is still drawn, in its vertex colours alone.
        texture = pictures_.Get(command.sprite->file, side, side).texture;
        if (texture != nullptr) ApplyTint(texture, Color::White());
    }
    const std::vector<Vec3>& positions = mesh.Vertices();
    const std::vector<Color>& colors = mesh.Colors();
    const std::vector<Vec2>& uvs = mesh.Uvs();
    for (uint32_t index : mesh.Indices()) {
        // Colours and uvs are read with the same index, so a mesh must supply at least as many of
        // each as it has positions.
        if (index >= positions.size()) continue;
        const Vec2 p = box_.ToPixels(command.transform.Apply(positions[index].XY()));
        const SDL_Color c = ToSdlColor(colors[index] * command.color);
        vertices_.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{uvs[index].x, uvs[index].y}});
    }
    FlushGeometry(texture);
}

void SdlCanvasRenderer::DrawLine(const DrawCommand& command) {
    // A line may fade in from or out to nothing, so it is skipped only when both ends are
    // invisible.
    if (command.color.a <= 0.f && command.colorTo.a <= 0.f) return;
    AppendLine(vertices_, box_, command.from, command.to, command.widthFrom, command.widthTo,
               ToSdlColor(command.color), ToSdlColor(command.colorTo), options_.roundLineCaps);
    // No turn is applied here, since Draw has already worked the line's transform into its ends
    // and widths.
    FlushGeometry(nullptr);
}

}  // namespace engine::sdl
