#pragma once
// Textures of rendered text through SDL_ttf, rendered white so that colour and alpha are applied as texture
// modulation: a colour or fade tween then reuses the same texture. Keyed by (text, pixel size, bold, wrap
// width, alignment); bounded, least recently used first. One font is open per style, set to the size drawn.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine::sdl {

struct FontLibrary;

struct TextTexture {
    SDL_Texture* texture = nullptr;  // null: nothing to draw (no font, or the text renders empty)
    int width = 0, height = 0;
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, std::string regularFont, std::string boldFont, size_t limit);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // White text at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at line breaks).
    TextTexture Get(std::string_view text, int pixelSize, bool bold, int wrapWidth, TextAlign align);
    // Textures held; dropping them all.
    size_t Size() const { return entries_.size(); }
    void Clear();

private:
    struct Entry {
        size_t hash = 0;
        std::string text;
        int pixelSize = 0, wrapWidth = 0;
        bool bold = false;
        TextAlign align = TextAlign::Center;
        TextTexture rendered;
        uint64_t lastUse = 0;
    };
    // The font library, started on the first text drawn (not when the window opens: it may still be loading).
    const FontLibrary* Library();
    TTF_Font* FontFor(bool bold, int pixelSize);
    TextTexture Render(std::string_view text, TTF_Font* font, int wrapWidth, TextAlign align);

    SDL_Renderer* renderer_;
    std::string fontPaths_[2];
    bool fontFailed_[2] = {false, false};
    enum class Start { NotTried, Ready, Failed } start_ = Start::NotTried;
    const FontLibrary* ttf_ = nullptr;
    size_t limit_;
    uint64_t useCounter_ = 0;
    std::vector<Entry> entries_;
    TTF_Font* fonts_[2] = {nullptr, nullptr};  // regular, bold
    int fontSizes_[2] = {0, 0};
    std::string scratch_;  // SDL_ttf wants a terminated string
};

}  // namespace engine::sdl
