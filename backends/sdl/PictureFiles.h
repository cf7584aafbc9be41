#pragma once
// Picture files in and out through the house's file helpers: a picture is read whole by the
// non-blocking reader (a pipe or device put in its place is refused, never waited on), and a PNG is
// encoded in memory and written by the safe whole-file writer (never through a planted link).
#include <SDL.h>

#include <string>

#include "backends/sdl/MediaLibraries.h"

namespace engine::sdl {

// Pictures are a few kilobytes; a larger file is refused before it costs memory or time.
inline constexpr size_t kMaxPictureFileBytes = 16u << 20;

// Decodes a picture file (an SVG rasterised at `width` x `height`; other formats at their own size).
// Null with `error` naming the file and the fault.
SDL_Surface* LoadPictureFile(const ImageLibrary& images, const std::string& path, bool svg, int width,
                             int height, std::string& error);
// Writes `surface` to `path` as a PNG; false with `error` naming the path and the fault.
bool SavePngFile(const ImageLibrary& images, SDL_Surface* surface, const std::string& path,
                 std::string& error);

}  // namespace engine::sdl
