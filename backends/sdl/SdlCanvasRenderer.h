#pragma once
// Draws a DrawList (canvas units, y up) onto an SDL_Renderer through a letterbox: pictures (SVG rasterised at
// the drawn size, or PNG), tints and alpha, fill amounts, plain shapes, text and thick lines. Nothing is
// drawn outside the letterboxed canvas. The SDL_Renderer must outlive this object.
#include <SDL.h>

#include <vector>

#include "backends/sdl/CanvasRendererOptions.h"
#include "backends/sdl/PictureCache.h"
#include "backends/sdl/TextCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"

namespace engine::sdl {

class SdlCanvasRenderer {
public:
    explicit SdlCanvasRenderer(SDL_Renderer* renderer, CanvasRendererOptions options = {});
    SdlCanvasRenderer(const SdlCanvasRenderer&) = delete;
    SdlCanvasRenderer& operator=(const SdlCanvasRenderer&) = delete;

    // Where the canvas lands in the renderer's output pixels; set again whenever the output resizes.
    void SetLetterbox(const Letterbox& box) { box_ = box; }
    const Letterbox& GetLetterbox() const { return box_; }
    // Draws every command in order over what is already in the output.
    void Draw(const DrawList& list);

    // Textures held in the caches (pictures at each raster size; texts).
    size_t CachedPictures() const { return pictures_.Size(); }
    size_t CachedPictureBytes() const { return pictures_.Bytes(); }
    size_t CachedTexts() const { return texts_.Size(); }
    // Drops every cached picture and text texture (fonts stay open).
    void DropTextures() {
        pictures_.Clear();
        texts_.Clear();
    }

private:
    void DrawQuad(const DrawCommand& command);
    void DrawPlainRect(const DrawCommand& command, const Rect& rect);
    // A picture quad: rasterised at its size on screen, a plain rect when the picture cannot be had.
    void DrawPicture(const DrawCommand& command, const Rect& rect);
    void DrawPicture(const DrawCommand& command, const Rect& rect, const PictureTexture& picture);
    static Color SilhouetteAware(const DrawCommand& command);
    void DrawShape(const DrawCommand& command, const Rect& rect);
    void DrawText(const DrawCommand& command);
    void DrawLine(const DrawCommand& command);
    void DrawMesh(const DrawCommand& command);
    void FlushGeometry(SDL_Texture* texture);
    // Flushes after moving the vertices from `first` on through the command's turn, if it has one.
    void FlushTurned(SDL_Texture* texture, size_t first);
    static DrawCommand MovedByTransform(const DrawCommand& command);
    SDL_FRect ToPixelRect(const Rect& rect) const;
    // Cuts a picture's source and destination rects to the canvas; false when nothing is left.
    bool CutToCanvas(SDL_Rect& source, SDL_FRect& destination) const;
    void SetClip(const SDL_FRect* within);

    SDL_Renderer* renderer_;
    CanvasRendererOptions options_;
    Letterbox box_;
    PictureCache pictures_;
    TextCache texts_;
    std::vector<SDL_Vertex> vertices_;
    const Affine2* turn_ = nullptr;  // the turn of the command being drawn, if it has one
};

}  // namespace engine::sdl
