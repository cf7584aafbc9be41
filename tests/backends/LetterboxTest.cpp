#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"

namespace engine {
namespace {

TEST(Letterbox, FitsThePortraitCanvasWithBarsOnTheLongSide) {
    struct Case {
        int width, height;
        float x, y, scale;
    };
    for (const Case& c : {Case{720, 1280, 0, 0, 1}, Case{1920, 1080, 656.25f, 0, 0.84375f},
                          Case{1080, 2400, 0, 240, 1.5f}, Case{360, 640, 0, 0, 0.5f}}) {
        const Letterbox box = Letterbox::Fit(c.width, c.height);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(box.x, c.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(box.y, c.y) << c.width << "x" << c.height;
    }
}

TEST(Letterbox, PixelsAndCanvasMapBothWaysWithYFlipped) {
    const Letterbox box = Letterbox::Fit(1920, 1080);
    // The canvas's bottom-left corner is the bottom-left of the centred column.
    EXPECT_EQ(box.ToPixels({0, 0}), Vec2(656.25f, 1080.f));
    EXPECT_EQ(box.ToPixels({720, 1280}), Vec2(656.25f + 607.5f, 0.f));
    const Vec2 canvas = box.ToCanvas(box.ToPixels({123.f, 456.f}));
    EXPECT_NEAR(canvas.x, 123.f, 1e-3f);
    EXPECT_NEAR(canvas.y, 456.f, 1e-3f);
    // A point in a side bar lands left of the canvas.
    EXPECT_LT(box.ToCanvas({100.f, 540.f}).x, 0.f);
}

}  // namespace
}  // namespace engine
