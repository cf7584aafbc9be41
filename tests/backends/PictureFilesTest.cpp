#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "BackendTestFiles.h"
#include "backends/sdl/MediaLibraries.h"
#include "backends/sdl/PictureFiles.h"

namespace engine::sdl {
namespace {

// What a damaged picture set can hold in place of a picture: each is refused with the file named, and
// nothing of it is kept (the sanitizer build checks that nothing leaks).
TEST(PictureFiles, ABadPictureFileIsRefusedNamingIt) {
    const ImageLibrary* images = Images();
    ASSERT_NE(images, nullptr);
    const std::string pipe = (testing::ScratchDir() / "pipe.svg").string();
    ::mkfifo(pipe.c_str(), 0600);
    const struct {
        std::string path;
        std::string fault;
    } cases[] = {
        {testing::WriteText("garbage.svg", std::string("\x01\x02 not a picture \xff", 19)),
         "not an SVG picture"},
        {testing::WriteText("empty.svg", ""), "not an SVG picture"},
        {pipe, "not a regular file (a pipe)"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(LoadPictureFile(*images, c.path, true, 64, 64, error), nullptr) << c.path;
        EXPECT_EQ(error, c.path + ": " + c.fault);
    }
}

}  // namespace
}  // namespace engine::sdl
