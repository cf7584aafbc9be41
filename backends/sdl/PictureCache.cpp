/*
 * Looks textures up by file and raster size, and loads them on a miss. Get searches the held
 * entries, then the list of failed files, and only then goes to the image library; a new texture
 * may push out the least recently used one. A counter raised on each Get serves as the clock for
 * that choice. The cache owns its textures, so one handed out is good only until a later Get
 * evicts it or Clear runs.
 */
#include "backends/sdl/PictureCache.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <string_view>

#include "backends/sdl/MediaLibraries.h"
#include "backends/sdl/PictureFiles.h"
#include "engine/core/Log.h"

namespace engine::sdl {
namespace {

// Only all-lower or all-upper case counts: a file ending in ".Svg" is treated as a raster picture.
bool IsSvg(std::string_view file) {
    if (file.size() < 4) return false;
    std::string_view ext = file.substr(file.size() - 4);
    return ext == ".svg" || ext == ".SVG";
}

}  // namespace

// A limit of 0 becomes 1, so EvictOldest always finds an entry to remove when the cache is full.
PictureCache::PictureCache(SDL_Renderer* renderer, size_t limit)
    : renderer_(renderer), limit_(std::max<size_t>(limit, 1)) {
    assert(renderer_ && "PictureCache needs a renderer");
    entries_.reserve(limit_);
}

PictureCache::~PictureCache() {
    Clear();
}

void PictureCache::Clear() {
    for (Entry& entry : entries_) {
        if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
    }
    entries_.clear();
}

size_t PictureCache::Bytes() const {
    size_t bytes = 0;
    for (const Entry& entry : entries_)
        bytes += static_cast<size_t>(entry.picture.width) * static_cast<size_t>(entry.picture.height) * 4;
    return bytes;
}

int PictureCache::RasterSize(int pixels) {
    if (pixels <= 1) return 1;
    // The step grows with the size, and sizes below 64 are kept exactly. For example 101 has step
    // 4 and gives 104, 201 has step 8 and gives 208, and 300 has step 16 and gives 304.
    const int step = pixels < 64 ? 1 : pixels < 128 ? 4 : pixels < 256 ? 8 : 16;
    return (pixels + step - 1) / step * step;
}

PictureTexture PictureCache::Get(const std::string& file, int pixelWidth, int pixelHeight) {
    const size_t hash = std::hash<std::string_view>{}(file);
    const bool svg = IsSvg(file);
    // Raster files get the key 0 x 0, so one texture serves them at every drawn size, while an SVG
    // has an entry for each stepped size.
    const int keyWidth = svg ? RasterSize(pixelWidth) : 0;
    const int keyHeight = svg ? RasterSize(pixelHeight) : 0;
    ++useCounter_;
    for (Entry& entry : entries_) {
        // The hash is compared first so that the string comparison runs only for a likely match;
        // the name still decides, as two names can share a hash.
        if (entry.hash == hash && entry.keyWidth == keyWidth && entry.keyHeight == keyHeight &&
            entry.file == file) {
            entry.lastUse = useCounter_;
            return entry.picture;
        }
    }
    // Failure is kept by name alone, so an SVG that failed at one size is not tried again at
    // another.
    if (HasFailed(hash, file)) return {};
    const ImageLibrary* images = Images();
    // A missing library does not put the file on the failed list.
    if (!images) return {};  // said once by the library loader

    SDL_Texture* texture = Load(*images, file, svg, keyWidth, keyHeight);
    if (!texture) {
        Log::Warning("picture: cannot load '" + file + "': " + SDL_GetError() + "; drawing a plain rect");
        failed_.emplace_back(hash, file);
        return {};
    }
    // Evicting before adding keeps the count within the limit, and so within the reserved storage.
    if (entries_.size() >= limit_) EvictOldest();
    Entry& entry = entries_.emplace_back();
    entry.hash = hash;
    entry.file = file;
    entry.keyWidth = keyWidth;
    entry.keyHeight = keyHeight;
    entry.picture.texture = texture;
    // The size comes from the texture itself, as the key says nothing about a raster file's size.
    SDL_QueryTexture(texture, nullptr, nullptr, &entry.picture.width, &entry.picture.height);
    entry.lastUse = useCounter_;
    return entry.picture;
}

SDL_Texture* PictureCache::Load(const ImageLibrary& images, const std::string& file, bool svg, int width,
                                int height) {
    std::string error;
    SDL_Surface* surface = LoadPictureFile(images, file, svg, width, height, error);
    if (!surface) {
        // Passes the reason to Get, which logs SDL_GetError for either failure here. The "%s"
        // keeps a percent sign in the message from being read as a format.
        SDL_SetError("%s", error.c_str());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

bool PictureCache::HasFailed(size_t hash, const std::string& file) const {
    return std::any_of(failed_.begin(), failed_.end(),
                       [&](const auto& failed) { return failed.first == hash && failed.second == file; });
}

void PictureCache::EvictOldest() {
    auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                   [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    SDL_DestroyTexture(oldest->picture.texture);
    // The last entry fills the gap, so nothing else shifts; order carries no meaning because age
    // is in lastUse. The test avoids moving an entry onto itself.
    if (oldest != entries_.end() - 1) *oldest = std::move(entries_.back());
    entries_.pop_back();
}

}  // namespace engine::sdl
