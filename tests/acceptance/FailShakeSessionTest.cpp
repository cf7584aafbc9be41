// The camera shake of a failed level, seen in headless screenshots: while the view sways, the fail
// screen's dim backdrop still covers the whole screen, with no undimmed strip at either edge.
#include <cmath>
#include <string>

#include "SessionFixture.h"
#include "backends/sdl/OffscreenCanvas.h"
#include "support/Names.h"

namespace acceptance {
namespace {

class FailShakeSessionTest : public SessionTest {};

// Level 1's fixed layout: left pictures 0, 1, 2 from the top, right pictures 2, 0, 1; row to row is wrong.
const std::string kFailLevelOne =
    "wait 1.2s\n" + SessionTest::Drag(0, 0, 0) + SessionTest::Drag(0, 1, 1) + SessionTest::Drag(0, 2, 2);
constexpr int kFrames = 12;

// The camera's turn about the vertical axis, in degrees either way (0 when still).
double Yaw(const json& tree) {
    const json camera = SessionTest::ObjectAt(tree, "/MainCamera");
    if (!camera.contains("rotation")) return 0.0;
    double y = camera["rotation"][1].get<double>();
    if (y > 180.0) y -= 360.0;
    return y;
}

// The largest step in green between neighbouring pixels of a row within `reach` pixels of either edge.
// The flash's vignette and the backdrop's dim change smoothly; the edge of a backdrop that stops short of
// the screen's edge is a sharp step.
int EdgeStep(const engine::sdl::RgbaImage& image, int row, int reach) {
    int step = 0;
    for (int x = 0; x + 1 < image.width; ++x) {
        if (x >= reach && x + 1 < image.width - reach) continue;
        step = std::max(step, std::abs(image.At(x + 1, row).g - image.At(x, row).g));
    }
    return step;
}

TEST_F(FailShakeSessionTest, TheDimBackdropCoversEveryEdgeWhileTheViewSways) {
    NoAdverts();
    std::string script = kFailLevelOne;
    for (int i = 0; i < kFrames; ++i)
        script += "wait 1\nshot f" + std::to_string(i) + ".png\ndump f" + std::to_string(i) + ".json\n";
    const RunResult run = RunScript(script);
    ASSERT_EQ(run.status, 0) << run.output;

    int judged = 0;
    double widest = 0.0;
    for (int i = 0; i < kFrames; ++i) {
        const json tree = Dump(pairlink::testing::Numbered("f", i) + ".json");
        if (!Has(tree, "/Canvas/Popup/FailScreen")) continue;
        ++judged;
        widest = std::max(widest, std::abs(Yaw(tree)));
        engine::sdl::RgbaImage image;
        ASSERT_TRUE(engine::sdl::ReadImage(
            (dir / "shots" / (pairlink::testing::Numbered("f", i) + ".png")).string(), image));
        // A row near the top: only the background lies there, under the backdrop and the flash.
        EXPECT_LT(EdgeStep(image, 40, 80), 20)
            << "frame " << i << ", camera turned " << Yaw(tree) << " degrees";
    }
    EXPECT_GT(judged, 6) << "the fail screen shows while the view sways";
    EXPECT_GT(widest, 1.0) << "the view swayed far enough to show an edge";
}

}  // namespace
}  // namespace acceptance
