/*
 * Draws a list into a memory surface through SDL's software renderer and reads the result back as
 * a PNG or as packed pixels. Create makes the surface, then a renderer bound to it, then the
 * canvas renderer on top, and teardown runs the other way. Render replaces the whole picture, and
 * SavePng and Pixels read whatever the last Render left in the surface. ReadImage stands apart
 * from the canvas but shares the pixel copy, so a picture from disk and a rendered one have the
 * same layout.
 */
#include "backends/sdl/OffscreenCanvas.h"

#include <SDL.h>

#include <cstring>

#include "backends/sdl/CanvasGeometry.h"
#include "backends/sdl/MediaLibraries.h"
#include "backends/sdl/PictureFiles.h"
#include "backends/sdl/SdlCanvasRenderer.h"
#include "engine/core/Log.h"

namespace engine::sdl {
namespace {

// Copies any surface into tightly packed RGBA bytes.
bool CopyPixels(SDL_Surface* surface, RgbaImage& out) {
    // RGBA32 means the bytes lie as r, g, b, a in memory on either byte order, which is the field
    // order of RgbaPixel, so whole rows can be copied as they are. A failed conversion returns
    // before `out` is touched.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found by pitch, counted in bytes, because SDL may pad them; the target has no
        // padding, so its row y starts at pixel y * w.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        std::memcpy(&out.pixels[static_cast<size_t>(y) * static_cast<size_t>(rgba->w)], row,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

// Owns the raw SDL pair. The renderer is destroyed first because it draws into the surface.
struct OffscreenCanvas::Handles {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Handles() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

bool ReadImage(const std::string& path, RgbaImage& out) {
    const ImageLibrary* images = Images();
    if (!images) {
        Log::Warning("image: cannot read '" + path + "': no image library");
        return false;
    }
    std::string error;
    SDL_Surface* surface = LoadPictureFile(*images, path, false, 0, 0, error);
    const bool ok = surface && CopyPixels(surface, out);
    if (surface) SDL_FreeSurface(surface);
    // The surface is already freed, and its pointer only tells which step failed: non-null means
    // the conversion, whose reason is in SDL_GetError; null means the load, whose reason is in
    // `error`.
    if (!ok) Log::Warning("image: cannot read " + (surface ? "'" + path + "': " + SDL_GetError() : error));
    return ok;
}

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::Create(int width, int height,
                                                         CanvasRendererOptions options) {
    auto handles = std::make_unique<Handles>();
    handles->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (handles->surface) handles->renderer = SDL_CreateSoftwareRenderer(handles->surface);
    // One test covers both steps, since the renderer stays null when there is no surface. If only
    // the renderer failed, `handles` frees the surface on return.
    if (!handles->renderer) {
        Log::Error("offscreen canvas: cannot create a " + std::to_string(width) + " x " +
                   std::to_string(height) + " software renderer: " + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<OffscreenCanvas>(new OffscreenCanvas(std::move(handles), std::move(options)));
}

// The canvas renderer is built from handles_->renderer, so handles_ must stay declared before
// canvas_ in the class: members are initialised in declaration order.
OffscreenCanvas::OffscreenCanvas(std::unique_ptr<Handles> handles, CanvasRendererOptions options)
    : handles_(std::move(handles)),
      canvas_(std::make_unique<SdlCanvasRenderer>(handles_->renderer, std::move(options))) {
    canvas_->SetLetterbox(Letterbox::Fit(handles_->surface->w, handles_->surface->h));
}

// The renderer's textures go before the renderer itself.
OffscreenCanvas::~OffscreenCanvas() {
    canvas_.reset();
}

void OffscreenCanvas::Render(const DrawList& list, Color background) {
    const SDL_Color c = ToSdlColor(background);
    SDL_SetRenderDrawBlendMode(handles_->renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(handles_->renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(handles_->renderer);
    canvas_->Draw(list);
    // SDL may queue drawing until the present, so the surface holds the finished frame only after
    // this call.
    SDL_RenderPresent(handles_->renderer);
}

bool OffscreenCanvas::SavePng(const std::string& path) const {
    const ImageLibrary* images = Images();
    if (!images) {
        Log::Error("screenshot: cannot write '" + path + "': no image library");
        return false;
    }
    std::string error;
    if (!SavePngFile(*images, handles_->surface, path, error)) {
        Log::Error("screenshot: not written: " + error);
        return false;
    }
    return true;
}

// Returns a copy that later renders do not change, or an empty 0 x 0 image when the conversion
// fails.
RgbaImage OffscreenCanvas::Pixels() const {
    RgbaImage image;
    CopyPixels(handles_->surface, image);
    return image;
}

int OffscreenCanvas::Width() const {
    return handles_->surface->w;
}
int OffscreenCanvas::Height() const {
    return handles_->surface->h;
}

}  // namespace engine::sdl
