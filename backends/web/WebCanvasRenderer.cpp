/*
 * Turns a DrawList into calls to the page's pl_ drawing functions. Commands arrive in canvas units
 * with y up, while the page draws in backing pixels with y down, so box_, the letterbox last set
 * by FitToPage, takes part in each conversion. Draw and DrawRegion bracket their commands with a
 * begin and an end call and send them in list order through DrawOne, which picks a painter by
 * kind. Quads branch again into plain rects, shapes and pictures. Captions are measured by the
 * page as well, through the metrics object that the constructor registers.
 */
#include "backends/web/WebCanvasRenderer.h"

#include <algorithm>

#include "backends/web/WebBindings.h"
#include "engine/render/Mesh.h"
#include "engine/render/QuadFit.h"
#include "engine/render/Sprite.h"
#include "engine/text/FontMetrics.h"

namespace engine::web {
namespace {

// Captions are laid out by what the page's canvas measures: the same font as drawn, once it has arrived.
class CanvasFontMetrics final : public FontMetrics {
public:
    // The page's measure is taken as the width at size 1 and scaled here, so a measure of 2.5 at
    // size 24 gives 60. The byte length goes along because a string_view need not end in a zero.
    float Width(std::string_view utf8, float size, bool bold) const override {
        return static_cast<float>(pl_measure_text(utf8.data(), static_cast<int>(utf8.size()), bold ? 1 : 0)) *
               size;
    }
    // The line height pl_draw_text draws with.
    float LineSkip(float size, bool) const override { return 1.17f * size; }
};

// A function-local static, so the address handed to UseFontMetrics stays valid whichever renderer
// is destroyed.
const CanvasFontMetrics& PageMetrics() {
    static const CanvasFontMetrics metrics;
    return metrics;
}

}  // namespace

WebCanvasRenderer::WebCanvasRenderer() {
    UseFontMetrics(&PageMetrics());
}

void WebCanvasRenderer::FitToPage() {
    int size[2] = {0, 0};
    pl_canvas_fit(size);
    box_ = Letterbox::Fit(size[0], size[1]);
}

int WebCanvasRenderer::PicturesDecoding() {
    return pl_pictures_pending();
}

void WebCanvasRenderer::KeepDecodedPictures(bool keep) {
    pl_keep_pictures(keep ? 1 : 0);
}

// A canvas rect's y is its bottom edge, so the top-left corner is taken at y + height. With scale
// 0.5 and the box at 0, 0, the rect 100, 200, 300 x 80 has its top at 280 and becomes x 50, y
// (1280 - 280) * 0.5 = 500, 150 x 40.
WebCanvasRenderer::PixelRect WebCanvasRenderer::ToPixels(const Rect& rect) const {
    const Vec2 topLeft = box_.ToPixels({rect.x, rect.y + rect.height});
    return {topLeft.x, topLeft.y, rect.width * box_.scale, rect.height * box_.scale};
}

Affine2 WebCanvasRenderer::PixelMap(const Affine2& canvasMap) const {
    // The negative scale flips y, and the offset puts canvas y 0 at the bottom of the box: at
    // scale 0.5 with box_.y 0, y 0 lands on pixel 640 and y 1280 on pixel 0. The result goes from
    // pixels back to canvas units, applies the command's map there and returns to pixels, so it
    // can act on coordinates that ToPixels has already converted.
    const Affine2 toPixels{box_.scale, 0.f, 0.f, -box_.scale, box_.x, box_.y + kCanvasHeight * box_.scale};
    return Affine2::Then(Affine2::Then(toPixels.Inverse(), canvasMap), toPixels);
}

void WebCanvasRenderer::Draw(const DrawList& list) {
    pl_begin_frame(box_.x, box_.y, box_.Width(), box_.Height());
    for (const DrawCommand& command : list.Commands()) DrawOne(command);
    pl_end_frame();
}

void WebCanvasRenderer::DrawRegion(const DrawList& list, const CanvasBox& region) {
    const PixelBox pixels = ToPixelBox(region, box_);
    // Leaves before pl_begin_region, so an empty region clears nothing and opens no frame that
    // would need an end.
    if (pixels.w <= 0 || pixels.h <= 0) return;
    pl_begin_region(box_.x, box_.y, box_.Width(), box_.Height(), static_cast<float>(pixels.x),
                    static_cast<float>(pixels.y), static_cast<float>(pixels.w), static_cast<float>(pixels.h));
    // The test is made in canvas units against what a command paints, and commands that pass keep
    // their list order, so overlaps look the same as in a full Draw.
    for (const DrawCommand& command : list.Commands())
        if (PaintedBounds(command, box_.scale).Overlaps(region)) DrawOne(command);
    pl_end_frame();
}

bool WebCanvasRenderer::TakeStale() {
    if (pl_canvas_stale() == 0) return false;
    // A font that arrived late measures differently: captions lay themselves out again.
    UseFontMetrics(&PageMetrics());
    return true;
}

// Meshes and lines leave early because they apply command.transform to their own points; under a
// pushed transform they would be mapped twice.
void WebCanvasRenderer::DrawOne(const DrawCommand& command) {
    if (command.kind == DrawKind::Mesh) {
        DrawMesh(command);
        return;
    }
    if (command.kind == DrawKind::Line) {
        DrawLine(command);
        return;
    }
    // Quads and text are laid out unturned; the page's canvas draws them through their map.
    const bool turned = !command.transform.IsIdentity();
    // An identity map needs no push. The same flag decides the pop, so the page's transform stack
    // is level again before the next command.
    if (turned) {
        const Affine2 m = PixelMap(command.transform);
        pl_push_transform(m.a, m.b, m.c, m.d, m.tx, m.ty);
    }
    if (command.kind == DrawKind::Quad) {
        DrawQuad(command);
    } else {
        DrawText(command);
    }
    if (turned) pl_pop_transform();
}

void WebCanvasRenderer::DrawQuad(const DrawCommand& command) {
    // Only the choice of look is made there; the three painters get the command and the rect to
    // fill.
    DrawQuadByLook(*this, command, &WebCanvasRenderer::DrawPlainRect, &WebCanvasRenderer::DrawShape,
                   &WebCanvasRenderer::DrawPictureWhenDecoded);
}

void WebCanvasRenderer::DrawPictureWhenDecoded(const DrawCommand& command, const Rect& rect) {
    const int ready = pl_picture_ready(command.sprite->file.c_str());
    // A picture the browser cannot decode shows as a plain rect, as on the desktop; one still decoding
    // (the first frames after start) shows nothing rather than flashing a rect.
    if (ready < 0) DrawPlainRect(command, rect);
    if (ready > 0) DrawPicture(command, rect);
}

void WebCanvasRenderer::DrawPlainRect(const DrawCommand& command, const Rect& rect) {
    const Color& c = command.color;
    // A partial radial fill is a pie, which no cut rect can express. A radial fill at 1 or more
    // takes the ordinary rect path below.
    if (command.fill == FillMethod::Radial360 && command.fillAmount < 1.f) {
        const PixelRect p = ToPixels(rect);
        pl_fill_pie(0, p.x, p.y, p.w, p.h, command.fillAmount, command.fillFromEnd ? 1 : 0, c.r, c.g, c.b,
                    c.a);
        return;
    }
    const PixelRect p =
        ToPixels(CutForFill(rect, command.fill, command.fillFromEnd, command.fillAmount).rect);
    pl_fill_rect(p.x, p.y, p.w, p.h, c.r, c.g, c.b, c.a);
}

void WebCanvasRenderer::DrawShape(const DrawCommand& command, const Rect& rect) {
    const Color& c = command.color;
    const Sprite& sprite = *command.sprite;
    const bool circle = sprite.shape == SpriteShape::Circle;
    const PixelRect p = ToPixels(rect);
    if (command.fill == FillMethod::Radial360 && command.fillAmount < 1.f) {
        pl_fill_pie(circle ? 1 : 0, p.x, p.y, p.w, p.h, command.fillAmount, command.fillFromEnd ? 1 : 0, c.r,
                    c.g, c.b, c.a);
        return;
    }
    // The corner radius is authored at the sprite's native size and scales with it.
    const float scale = std::min(rect.width / std::max(sprite.nativeSize.x, 1e-3f),
                                 rect.height / std::max(sprite.nativeSize.y, 1e-3f));
    const bool cut = IsCutFill(command.fill) && command.fillAmount < 1.f;
    // A partly filled shape is drawn whole under a clip, so its corners stay those of the full
    // shape instead of being rounded anew at the cut edge. The clip must be popped again below.
    if (cut) {
        const PixelRect kept =
            ToPixels(CutForFill(rect, command.fill, command.fillFromEnd, command.fillAmount).rect);
        pl_push_clip(kept.x, kept.y, kept.w, kept.h);
    }
    pl_fill_shape(circle ? 1 : 0, p.x, p.y, p.w, p.h, sprite.cornerRadius * scale * box_.scale, c.r, c.g, c.b,
                  c.a);
    if (cut) pl_pop_clip();
}

void WebCanvasRenderer::DrawPicture(const DrawCommand& command, const Rect& rect) {
    const Color c = command.sprite->silhouette ? SilhouetteTint(command.color) : command.color;
    const char* file = command.sprite->file.c_str();
    if (command.fill == FillMethod::Radial360 && command.fillAmount < 1.f) {
        const PixelRect p = ToPixels(rect);
        pl_draw_picture(file, p.w, p.h, 0.f, 0.f, 1.f, 1.f, p.x, p.y, p.w, p.h, c.r, c.g, c.b, c.a, 1,
                        command.fillAmount, command.fillFromEnd ? 1 : 0);
        return;
    }
    const FillCut cut = CutForFill(rect, command.fill, command.fillFromEnd, command.fillAmount);
    // The page gets the size of the whole picture as well as the cut rect. The full size depends
    // on rect alone, so it stays the same while a fill amount changes; the u, v range selects the
    // part shown.
    const PixelRect full = ToPixels(rect), p = ToPixels(cut.rect);
    pl_draw_picture(file, full.w, full.h, cut.u0, cut.v0, cut.u1, cut.v1, p.x, p.y, p.w, p.h, c.r, c.g, c.b,
                    c.a, 0, 1.f, 0);
}

void WebCanvasRenderer::DrawText(const DrawCommand& command) {
    if (command.text.empty() || command.color.a <= 0.f) return;
    const PixelRect p = ToPixels(command.rect);
    const Color& c = command.color;
    // The font is at least 1 pixel high, however small the letterbox. The alignments cross as
    // plain integers, so the page depends on the enumerators' numeric values.
    pl_draw_text(command.text.data(), static_cast<int>(command.text.size()), p.x, p.y, p.w, p.h,
                 std::max(1.f, command.fontSize * box_.scale), command.bold ? 1 : 0,
                 static_cast<int>(command.align), static_cast<int>(command.valign), c.r, c.g, c.b, c.a);
}

void WebCanvasRenderer::DrawLine(const DrawCommand& command) {
    // Skipped only when both ends are transparent; a line fading in from alpha 0 still has
    // something to show.
    if (command.color.a <= 0.f && command.colorTo.a <= 0.f) return;
    // A line's ends go through its map; its width grows with the map's scale.
    const Affine2& map = command.transform;
    const Vec2 from = box_.ToPixels(map.Apply(command.from)), to = box_.ToPixels(map.Apply(command.to));
    // With a letterbox scale of 0.5 and a map that doubles sizes, a width of 4 stays 4 pixels.
    const float widthScale = box_.scale * map.LinearScale();
    const Color &a = command.color, &b = command.colorTo;
    pl_draw_line(from.x, from.y, to.x, to.y, command.widthFrom * widthScale, command.widthTo * widthScale,
                 a.r, a.g, a.b, a.a, b.r, b.g, b.b, b.a, roundLineCaps_ ? 1 : 0);
}

// Flattens the indexed mesh into one run of vertices, repeating shared ones, with the transform
// and tint already applied, so the page needs neither indices nor a map.
void WebCanvasRenderer::DrawMesh(const DrawCommand& command) {
    if (command.mesh == nullptr || command.color.a <= 0.f) return;
    const Mesh& mesh = *command.mesh;
    const std::vector<Vec3>& positions = mesh.Vertices();
    const std::vector<Color>& colors = mesh.Colors();
    const std::vector<Vec2>& uvs = mesh.Uvs();
    // Clearing keeps the vector's capacity, so later meshes of similar size need no new
    // allocation.
    meshScratch_.clear();
    for (uint32_t index : mesh.Indices()) {
        if (index >= positions.size() || index >= colors.size() || index >= uvs.size()) continue;
        const Vec2 p = box_.ToPixels(command.transform.Apply(positions[index].XY()));
        const Color c = colors[index] * command.color;
        meshScratch_.insert(meshScratch_.end(), {p.x, p.y, uvs[index].x, uvs[index].y, c.r, c.g, c.b, c.a});
    }
    // Each vertex takes 8 floats, so the smallest triangle is 24 floats.
    const int vertices = static_cast<int>(meshScratch_.size() / 8);
    if (vertices < 3) return;
    // Until its picture is decoded the mesh is still sent, with a null file name.
    const bool picture = command.sprite != nullptr && command.sprite->shape == SpriteShape::Picture &&
                         pl_picture_ready(command.sprite->file.c_str()) > 0;
    pl_draw_mesh(meshScratch_.data(), vertices, picture ? command.sprite->file.c_str() : nullptr);
}

}  // namespace engine::web
