#include "backends/sdl/PictureFiles.h"

#include <cstring>

#include "engine/core/Files.h"

namespace engine::sdl {
namespace {

// An SDL stream that appends what is written to a string: the PNG encoder writes, the file helper
// then puts the bytes where they belong.
std::string& Bytes(SDL_RWops* rw) {
    return *static_cast<std::string*>(rw->hidden.unknown.data1);
}

Sint64 SizeOf(SDL_RWops* rw) {
    return static_cast<Sint64>(Bytes(rw).size());
}

Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
    // Only where the end is can be asked: the encoder writes straight through.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return SizeOf(rw);
    SDL_SetError("the PNG buffer cannot seek");
    return -1;
}

size_t Append(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    Bytes(rw).append(static_cast<const char*>(data), size * count);
    return count;
}

size_t NoRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

int Free(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

SDL_RWops* StringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) return nullptr;
    rw->size = SizeOf;
    rw->seek = Seek;
    rw->read = NoRead;
    rw->write = Append;
    rw->close = Free;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    return rw;
}

}  // namespace

SDL_Surface* LoadPictureFile(const ImageLibrary& images, const std::string& path, bool svg, int width,
                             int height, std::string& error) {
    std::string bytes;
    if (!ReadFileCapped(path, kMaxPictureFileBytes, bytes, error)) return nullptr;
    // SDL_image keeps the parsed image of an SVG it cannot size (garbage parses to an empty one): text
    // with no svg element in it is refused here instead.
    if (svg && bytes.find("<svg") == std::string::npos) {
        error = path + ": not an SVG picture";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) {
        error = path + ": " + SDL_GetError();
        return nullptr;
    }
    // Both close the stream; the bytes outlive it.
    SDL_Surface* surface = svg ? images.LoadSizedSVG_RW(rw, width, height) : images.Load_RW(rw, 1);
    if (svg) SDL_RWclose(rw);
    if (surface == nullptr) error = path + ": " + SDL_GetError();
    return surface;
}

bool SavePngFile(const ImageLibrary& images, SDL_Surface* surface, const std::string& path,
                 std::string& error) {
    std::string png;
    SDL_RWops* rw = StringWriter(png);
    if (rw == nullptr || images.SavePNG_RW(surface, rw, 1) != 0) {
        error = path + ": cannot encode the picture (" + SDL_GetError() + ")";
        return false;
    }
    return WriteFileSafely(path, png, error);
}

}  // namespace engine::sdl
