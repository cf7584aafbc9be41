#pragma once
// SDL_image and SDL_ttf, opened at run time when first needed instead of by the program loader at start-up:
// binding their dependency trees (png, jpeg, tiff, webp; freetype, harfbuzz, glib) cost more instructions
// than everything else the game does before its first frame. A window has them opened on a worker while it
// starts; a headless run opens them only when it first draws (a screenshot), so `--frames` never does.
// Only the main thread calls these, except the worker inside.
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace engine::sdl {

struct ImageLibrary {
    decltype(&IMG_Load_RW) Load_RW = nullptr;
    decltype(&IMG_LoadSizedSVG_RW) LoadSizedSVG_RW = nullptr;
    decltype(&IMG_SavePNG_RW) SavePNG_RW = nullptr;
};

struct FontLibrary {
    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_Quit) Quit = nullptr;
    decltype(&TTF_OpenFont) OpenFont = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_SetFontSize) SetFontSize = nullptr;
    decltype(&TTF_SetFontWrappedAlign) SetFontWrappedAlign = nullptr;
    decltype(&TTF_RenderUTF8_Blended_Wrapped) RenderUTF8_Blended_Wrapped = nullptr;
};

// Starts opening both libraries on a worker thread; later calls do nothing.
void OpenMediaLibrariesInBackground();
// True while that worker is still at it: drawing waits for nothing, so a frame is not shown before then.
bool MediaLibrariesOpening();
// The library's functions, opened here if nothing has opened it yet (waiting for an attempt under way);
// null when it cannot be opened, said once in an error line naming the file and the fault.
const ImageLibrary* Images();
const FontLibrary* Fonts();

}  // namespace engine::sdl
