#include <gtest/gtest.h>

#include "backends/sdl/MediaLibraries.h"

namespace engine::sdl {
namespace {

// Every function the drawing code calls is bound: a slot left out would be a call through null.
TEST(MediaLibrariesTest, EveryFunctionIsBound) {
    const ImageLibrary* images = Images();
    ASSERT_NE(images, nullptr);
    for (const void* function : {reinterpret_cast<const void*>(images->Load_RW),
                                 reinterpret_cast<const void*>(images->LoadSizedSVG_RW),
                                 reinterpret_cast<const void*>(images->SavePNG_RW)})
        EXPECT_NE(function, nullptr);
    const FontLibrary* fonts = Fonts();
    ASSERT_NE(fonts, nullptr);
    for (const void* function :
         {reinterpret_cast<const void*>(fonts->Init), reinterpret_cast<const void*>(fonts->Quit),
          reinterpret_cast<const void*>(fonts->OpenFont), reinterpret_cast<const void*>(fonts->CloseFont),
          reinterpret_cast<const void*>(fonts->SetFontSize),
          reinterpret_cast<const void*>(fonts->SetFontWrappedAlign),
          reinterpret_cast<const void*>(fonts->RenderUTF8_Blended_Wrapped)})
        EXPECT_NE(function, nullptr);
}

// Opened on a worker, then taken on the main thread without a second attempt; drawing may go on once the
// worker is done.
TEST(MediaLibrariesTest, BackgroundOpeningSettlesAndHandsTheSameLibraries) {
    OpenMediaLibrariesInBackground();
    const ImageLibrary* images = Images();  // waits for the worker's attempt
    const FontLibrary* fonts = Fonts();
    ASSERT_NE(images, nullptr);
    ASSERT_NE(fonts, nullptr);
    for (int i = 0; i < 1000 && MediaLibrariesOpening(); ++i) SDL_Delay(1);
    EXPECT_FALSE(MediaLibrariesOpening());
    OpenMediaLibrariesInBackground();  // a second call starts nothing
    EXPECT_FALSE(MediaLibrariesOpening());
    EXPECT_EQ(Images(), images);
    EXPECT_EQ(Fonts(), fonts);
}

}  // namespace
}  // namespace engine::sdl
