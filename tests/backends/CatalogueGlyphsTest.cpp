// Every character of every text catalogue is one the fonts the game draws with have: a letter a font
// lacks shows as an empty box, and a translator's keyboard makes such letters easily (a curly quote, a
// ligature, an emoji).
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/sdl/CanvasRendererOptions.h"
#include "engine/core/Json.h"
#include "engine/core/SharedLibrary.h"
#include "support/TestDirs.h"

namespace {

namespace fs = std::filesystem;

// The code points of UTF-8 text (the JSON reader has refused anything else).
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            point = point << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

// Each text of a catalogue with where it is: its name and every text or plural form.
void CollectTexts(const engine::Json& root, std::vector<std::pair<std::string, std::string>>& out) {
    if (root.contains("name") && root["name"].is_string()) out.emplace_back("name", root["name"]);
    if (!root.contains("texts")) return;
    for (const auto& [key, value] : root["texts"].items()) {
        if (value.is_string()) out.emplace_back(key, value);
        if (value.is_object())
            for (const auto& [category, form] : value.items())
                if (form.is_string()) out.emplace_back(key + "." + category, form);
    }
}

TEST(CatalogueGlyphsTest, TheGameFontsDrawEveryCharacterOfEveryCatalogue) {
    engine::SharedLibrary library("libSDL2_ttf-2.0.so.0");
    decltype(&TTF_Init) init = nullptr;
    decltype(&TTF_Quit) quit = nullptr;
    decltype(&TTF_OpenFont) open = nullptr;
    decltype(&TTF_CloseFont) close = nullptr;
    decltype(&TTF_GlyphIsProvided32) provided = nullptr;
    ASSERT_TRUE(library.Bind("TTF_Init", init) && library.Bind("TTF_Quit", quit) &&
                library.Bind("TTF_OpenFont", open) && library.Bind("TTF_CloseFont", close) &&
                library.Bind("TTF_GlyphIsProvided32", provided))
        << library.Fault();
    ASSERT_EQ(init(), 0);
    const engine::sdl::CanvasRendererOptions options;
    std::vector<TTF_Font*> fonts;
    for (const std::string& path : {options.fontPath, options.boldFontPath}) {
        TTF_Font* font = open(path.c_str(), 16);
        ASSERT_NE(font, nullptr) << path;
        // The check can fail: a picture's emoji is no letter of these fonts.
        EXPECT_EQ(provided(font, U'\U0001F436'), 0) << path;
        fonts.push_back(font);
    }
    int files = 0;
    for (const fs::directory_entry& file :
         fs::directory_iterator(pairlink::testing::SourceDir() / "assets/text")) {
        engine::Json root;
        std::string error;
        ASSERT_TRUE(engine::ReadJsonFile(file.path().string(), root, error)) << error;
        ++files;
        std::vector<std::pair<std::string, std::string>> texts;
        CollectTexts(root, texts);
        for (const auto& [where, text] : texts) {
            for (char32_t point : CodePoints(text)) {
                for (size_t f = 0; f < fonts.size(); ++f) {
                    if (provided(fonts[f], static_cast<Uint32>(point)) != 0) continue;
                    char code[16];
                    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(point));
                    ADD_FAILURE() << file.path().filename().string() << " " << where << ": " << code
                                  << " in \"" << text << "\" is not in "
                                  << (f == 0 ? options.fontPath : options.boldFontPath);
                }
            }
        }
    }
    EXPECT_EQ(files, 8);
    for (TTF_Font* font : fonts) close(font);
    quit();
}

}  // namespace
