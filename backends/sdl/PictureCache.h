#pragma once
// Textures of picture files, rasterised from SVG at the pixel size they are drawn (rounded up to a coarse
// step so that a scale tween does not rasterise every frame) or loaded once from PNG. Bounded: the least
// recently used texture goes first. A file that fails to load is logged once and remembered.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::sdl {

struct ImageLibrary;

struct PictureTexture {
    SDL_Texture* texture = nullptr;  // null: the file could not be loaded
    int width = 0, height = 0;
};

class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, size_t limit);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The texture of `file` for drawing at about this many pixels.
    PictureTexture Get(const std::string& file, int pixelWidth, int pixelHeight);
    // Textures held; dropping them all (failed files stay remembered).
    size_t Size() const { return entries_.size(); }
    // Pixel bytes of the textures held.
    size_t Bytes() const;
    void Clear();

    // The pixel size an SVG is rasterised at when drawn at `pixels`.
    static int RasterSize(int pixels);

private:
    struct Entry {
        size_t hash = 0;
        std::string file;
        int keyWidth = 0, keyHeight = 0;  // 0 x 0 for raster files, which are sized once
        PictureTexture picture;
        uint64_t lastUse = 0;
    };
    SDL_Texture* Load(const ImageLibrary& images, const std::string& file, bool svg, int width, int height);
    bool HasFailed(size_t hash, const std::string& file) const;
    void EvictOldest();

    SDL_Renderer* renderer_;
    size_t limit_;
    uint64_t useCounter_ = 0;
    std::vector<Entry> entries_;
    std::vector<std::pair<size_t, std::string>> failed_;
};

}  // namespace engine::sdl
