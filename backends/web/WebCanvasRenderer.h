#pragma once
// Draws a DrawList (canvas units, y up) on the page's canvas through the same 720 x 1280 letterbox as the
// window: pictures (the same SVG files, rasterised by the browser), tints and alpha, fill amounts, plain
// and rounded shapes, text and thick two-colour lines, turned commands (the page's canvas applies their map)
// and meshes (baked particles). Nothing is drawn outside the letterboxed canvas.
#include <string>
#include <vector>

#include "engine/render/DrawBounds.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"

namespace engine::web {

class WebCanvasRenderer {
public:
    // Lays captions out by the page's own measure of the font from now on.
    WebCanvasRenderer();
    // Fits the canvas's pixels to its size on the page and sets the letterbox for it.
    void FitToPage();
    const Letterbox& GetLetterbox() const { return box_; }
    // Pictures the frames drawn so far wanted that the browser is still decoding (decoding is
    // asynchronous; a picture still decoding is not drawn).
    static int PicturesDecoding();
    // While kept, decoded pictures stay decoded, so that any size can be drawn at once (a script's
    // screenshots); otherwise the page keeps only their rasters once they have not been drawn at a new
    // size for a while.
    static void KeepDecodedPictures(bool keep);
    // Clears the canvas and draws every command in order.
    void Draw(const DrawList& list);
    // Clears the pixels `region` touches (canvas units, ToPixelBox) and draws there, in order, the commands
    // that can paint inside them; the rest of the canvas keeps what it shows.
    void DrawRegion(const DrawList& list, const CanvasBox& region);
    // The canvas lost what it showed, or may show it wrong, since the last call: it was resized, a picture
    // or a font arrived after a frame was drawn without it, the page came back to the screen.
    static bool TakeStale();

private:
    void DrawOne(const DrawCommand& command);
    void DrawQuad(const DrawCommand& command);
    void DrawPlainRect(const DrawCommand& command, const Rect& rect);
    void DrawShape(const DrawCommand& command, const Rect& rect);
    void DrawPictureWhenDecoded(const DrawCommand& command, const Rect& rect);
    void DrawPicture(const DrawCommand& command, const Rect& rect);
    void DrawText(const DrawCommand& command);
    void DrawLine(const DrawCommand& command);
    void DrawMesh(const DrawCommand& command);
    // A command's map from canvas units to canvas units, as a map of backing pixels.
    Affine2 PixelMap(const Affine2& canvasMap) const;
    // A canvas rect as the pixel rect x, y (top-left), w, h.
    struct PixelRect {
        float x, y, w, h;
    };
    PixelRect ToPixels(const Rect& rect) const;

    Letterbox box_ = Letterbox::Fit(static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
    bool roundLineCaps_ = true;
    std::vector<float> meshScratch_;  // x, y, u, v, r, g, b, a per vertex; kept between frames
};

}  // namespace engine::web
