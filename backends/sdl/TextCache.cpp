/*
 * Turns strings into textures and keeps up to limit_ of them. Get looks for an entry with the same
 * key and otherwise picks a font, evicts the least recently used entry if full, and renders a new
 * one. The cache owns the textures: a returned TextTexture is a plain copy of the pointer and may
 * dangle after a later Get evicts it or Clear runs. The font library and the fonts are opened on
 * first use.
 */
#include "backends/sdl/TextCache.h"

#include <algorithm>
#include <cassert>
#include <functional>

#include "backends/sdl/MediaLibraries.h"
#include "engine/core/Log.h"

namespace engine::sdl {
namespace {

// Each step mixes in the hash so far, so the order of the parts matters. Collisions are harmless,
// because Get compares the full key as well.
size_t TextHash(std::string_view text, int pixelSize, bool bold, int wrapWidth, TextAlign align) {
    size_t hash = std::hash<std::string_view>{}(text);
    for (size_t part : {static_cast<size_t>(pixelSize), static_cast<size_t>(bold),
                        static_cast<size_t>(wrapWidth), static_cast<size_t>(align)}) {
        hash ^= part + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    }
    return hash;
}

template <typename T>
typename std::vector<T>::iterator Oldest(std::vector<T>& items) {
    return std::min_element(items.begin(), items.end(),
                            [](const T& a, const T& b) { return a.lastUse < b.lastUse; });
}

// Fills the gap with the last entry, which avoids shifting the rest but changes their order;
// lookups do not depend on it. The check avoids moving the last element onto itself.
template <typename T>
void SwapRemove(std::vector<T>& items, typename std::vector<T>::iterator it) {
    if (it != items.end() - 1) *it = std::move(items.back());
    items.pop_back();
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string regularFont, std::string boldFont, size_t limit)
    : renderer_(renderer),
      fontPaths_{std::move(regularFont), std::move(boldFont)},
      limit_(std::max<size_t>(limit, 1)) {
    assert(renderer_ && "TextCache needs a renderer");
    entries_.reserve(limit_);
    scratch_.reserve(256);
}

TextCache::~TextCache() {
    Clear();
    // Fonts must be closed before the library quits. A font can only be open if Library()
    // succeeded, so ttf_ is set here.
    for (TTF_Font* font : fonts_)
        if (font) ttf_->CloseFont(font);
    if (start_ == Start::Ready) ttf_->Quit();
}

const FontLibrary* TextCache::Library() {
    if (start_ == Start::NotTried) {
        // Assumes failure up front, so a missing library and a failed Init both end as Failed and
        // neither is tried again.
        start_ = Start::Failed;
        if (const FontLibrary* library = Fonts()) {
            if (library->Init() == 0) {
                ttf_ = library;
                start_ = Start::Ready;
            } else {
                Log::Error(std::string("text: SDL_ttf failed to start: ") + SDL_GetError());
            }
        }
    }
    return ttf_;
}

void TextCache::Clear() {
    for (Entry& entry : entries_) {
        if (entry.rendered.texture) SDL_DestroyTexture(entry.rendered.texture);
    }
    entries_.clear();
}

TextTexture TextCache::Get(std::string_view text, int pixelSize, bool bold, int wrapWidth, TextAlign align) {
    if (text.empty() || pixelSize <= 0 || !Library()) return {};
    const size_t hash = TextHash(text, pixelSize, bold, wrapWidth, align);
    ++useCounter_;
    for (Entry& entry : entries_) {
        if (entry.hash == hash && entry.pixelSize == pixelSize && entry.bold == bold &&
            entry.wrapWidth == wrapWidth && entry.align == align && entry.text == text) {
            entry.lastUse = useCounter_;
            return entry.rendered;
        }
    }
    // Done before evicting, so a font that cannot be had costs no cached texture.
    TTF_Font* font = FontFor(bold, pixelSize);
    if (!font) return {};
    if (entries_.size() >= limit_) {
        auto oldest = Oldest(entries_);
        if (oldest->rendered.texture) SDL_DestroyTexture(oldest->rendered.texture);
        SwapRemove(entries_, oldest);
    }
    // Failed renders are cached too, so that a bad string is not retried every frame.
    Entry& entry = entries_.emplace_back();
    entry.hash = hash;
    entry.text = text;
    entry.pixelSize = pixelSize;
    entry.wrapWidth = wrapWidth;
    entry.bold = bold;
    entry.align = align;
    entry.rendered = Render(text, font, wrapWidth, align);
    entry.lastUse = useCounter_;
    return entry.rendered;
}

TTF_Font* TextCache::FontFor(bool bold, int pixelSize) {
    const int style = bold ? 1 : 0;
    // A font that failed to open is not tried again, so the warning appears once per style.
    if (fontFailed_[style]) return nullptr;
    if (!fonts_[style]) {
        fonts_[style] = ttf_->OpenFont(fontPaths_[style].c_str(), pixelSize);
        if (!fonts_[style]) {
            Log::Warning("text: cannot open font '" + fontPaths_[style] + "': " + SDL_GetError());
            fontFailed_[style] = true;
            return nullptr;
        }
        fontSizes_[style] = pixelSize;
    }
    // One face per style, resized as needed: each open face holds its own copy of the font's tables.
    if (fontSizes_[style] != pixelSize) {
        // On failure the recorded size stays as it was, so the next request tries again.
        if (ttf_->SetFontSize(fonts_[style], pixelSize) != 0) return nullptr;
        fontSizes_[style] = pixelSize;
    }
    return fonts_[style];
}

TextTexture TextCache::Render(std::string_view text, TTF_Font* font, int wrapWidth, TextAlign align) {
    // A string_view need not end in a null. Reusing one buffer also saves an allocation for most
    // strings.
    scratch_.assign(text);
    const int wrapAlign = align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                          : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                      : TTF_WRAPPED_ALIGN_CENTER;
    ttf_->SetFontWrappedAlign(font, wrapAlign);
    SDL_Surface* surface = ttf_->RenderUTF8_Blended_Wrapped(
        font, scratch_.c_str(), SDL_Color{255, 255, 255, 255}, std::max(wrapWidth, 0));
    if (!surface) return {};
    TextTexture result;
    result.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    result.width = surface->w;
    result.height = surface->h;
    SDL_FreeSurface(surface);
    if (result.texture) SDL_SetTextureBlendMode(result.texture, SDL_BLENDMODE_BLEND);
    return result;
}

}  // namespace engine::sdl
