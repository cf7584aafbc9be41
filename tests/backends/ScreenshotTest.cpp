/*
 * Draws small hand-built frames off screen and checks single pixels and pixel counts of the
 * result, from pictures, shapes, partial fills, text and lines to the picture cache and saving as
 * PNG. A test fills a DrawList through the Add helpers, a canvas or the headless screenshot
 * renders it, and the assertions look pixels up by canvas position through At and CountIn. Those
 * two rely on a picture 1280 pixels high at one pixel per canvas unit. Sprites are handed over by
 * address, so they must outlive the rendering. Tests about state kept between frames hold on to
 * one canvas, while Render makes a fresh one per call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>

#include "BackendTestFiles.h"
#include "backends/headless/HeadlessScreenshot.h"
#include "backends/sdl/OffscreenCanvas.h"
#include "backends/sdl/SdlCanvasRenderer.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "support/TestDirs.h"

namespace engine {
namespace {

using sdl::OffscreenCanvas;
using sdl::RgbaImage;
using sdl::RgbaPixel;

// Background and IsBackground have white written into their numbers, so another colour here means
// changing both of them too.
constexpr Color kBackground = Color::White();

// PNG rows run top-down; canvas y runs up from the bottom of a 1280-unit canvas drawn at one pixel per unit.
RgbaPixel At(const RgbaImage& image, float canvasX, float canvasY) {
    // Canvas y 1275 reads row 5. Canvas y 0 would read row 1280, one past the last, so probes at
    // the bottom edge have to stay a little above 0.
    return image.At(static_cast<int>(canvasX), static_cast<int>(1280.f - canvasY));
}

::testing::AssertionResult Near(RgbaPixel p, int r, int g, int b, int tolerance = 10) {
    // The channels are compared as ints, so a difference below zero does not wrap round. Alpha
    // takes no part.
    if (std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel (" << int{p.r} << ", " << int{p.g} << ", " << int{p.b}
                                         << ") is not near (" << r << ", " << g << ", " << b << ")";
}

::testing::AssertionResult Background(RgbaPixel p) {
    // A tolerance of 4 accepts 251 to 255 per channel, the same bound that IsBackground tests;
    // keep the two in step.
    return Near(p, 255, 255, 255, 4);
}
// For counting: no failure message built per pixel.
bool IsBackground(RgbaPixel p) {
    return p.r >= 251 && p.g >= 251 && p.b >= 251;
}
// Meant for black text on white: the limit of 100 counts the core of the strokes and leaves out
// the paler pixels of smoothed edges.
bool IsDark(RgbaPixel p) {
    return p.r < 100 && p.g < 100 && p.b < 100;
}

// Pixels of `rect` (canvas units) that satisfy `test`.
template <typename Test>
int CountIn(const RgbaImage& image, const Rect& rect, Test test) {
    int count = 0;
    // The top edge of the rect gives the first row, because rows run down. A rect with y 1000 and
    // height 120 covers rows 160 to 279; the end row and end column are left out, so rects that
    // touch share no pixel.
    for (int y = static_cast<int>(1280.f - rect.y - rect.height); y < static_cast<int>(1280.f - rect.y);
         ++y) {
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
            // Parts of the rect beyond the picture are skipped, so a grown rect may reach over the
            // edge.
            if (x >= 0 && y >= 0 && x < image.width && y < image.height && test(image.At(x, y))) ++count;
        }
    }
    return count;
}

// Moves each side outwards by the given amount. Comparing the count in the grown rect with the
// count in the rect itself shows whether anything was painted in the margin around it.
Rect Grow(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Returns the new command so that a test can set the rarer fields, such as fill or transform,
// which the callers do before they add another command. Without a sprite the quad is a plain rect
// in its colour; with a picture the colour acts as a tint, and white leaves the picture as it is.
DrawCommand& AddQuad(DrawList& list, Rect rect, Color color, const Sprite* sprite = nullptr) {
    DrawCommand& c = list.Add();
    c.kind = DrawKind::Quad;
    c.rect = rect;
    c.color = color;
    c.sprite = sprite;
    return c;
}

// The colour is fixed to black because the text tests find their ink with IsDark.
DrawCommand& AddText(DrawList& list, Rect rect, std::string_view text, float size, TextAlign align) {
    DrawCommand& c = list.Add();
    c.kind = DrawKind::Text;
    c.rect = rect;
    c.color = Color::Black();
    c.text = text;
    c.fontSize = size;
    c.align = align;
    return c;
}

// One width serves both ends, while the two colours may differ to give a gradient along the line.
DrawCommand& AddLine(DrawList& list, Vec2 from, Vec2 to, float width, Color start, Color end) {
    DrawCommand& c = list.Add();
    c.kind = DrawKind::Line;
    c.from = from;
    c.to = to;
    c.widthFrom = c.widthTo = width;
    c.color = start;
    c.colorTo = end;
    return c;
}

Sprite PictureSprite(std::string file, Vec2 nativeSize = {100.f, 100.f}) {
    Sprite s;
    // The name has to be taken before the next line moves the path away; "blue.svg" gives the name
    // "blue".
    s.name = std::filesystem::path(file).stem().string();
    s.file = std::move(file);
    s.nativeSize = nativeSize;
    return s;
}

// No file is set, so the outline comes from the shape alone. The radius is in the sprite's native
// units and grows with the drawn size.
Sprite ShapeSprite(SpriteShape shape, float cornerRadius = 0.f) {
    Sprite s;
    s.shape = shape;
    s.cornerRadius = cornerRadius;
    return s;
}

// A PNG of one colour, made with the off-screen canvas itself.
std::string WriteSolidPng(const std::string& name, Color color) {
    auto canvas = OffscreenCanvas::Create(16, 16);
    const std::string path = (testing::ScratchDir() / name).string();
    // With an empty draw list the clear colour is the whole picture.
    canvas->Render(DrawList{}, color);
    // EXPECT rather than ASSERT, because an ASSERT can only be used in a function that returns
    // void.
    EXPECT_TRUE(canvas->SavePng(path));
    return path;
}

// The new canvas starts with an empty picture cache, so one rendering cannot influence the next.
// The size of 720 x 1280 is what makes a canvas unit one pixel for At and CountIn.
RgbaImage Render(const DrawList& list, sdl::CanvasRendererOptions options = {}) {
    auto canvas = OffscreenCanvas::Create(720, 1280, std::move(options));
    canvas->Render(list, kBackground);
    return canvas->Pixels();
}

// One hand-built frame through the headless screenshot to a PNG, read back and checked where each thing is.
TEST(Screenshot, PngShowsEachKindOfDrawingWhereItWasPut) {
    const Sprite svg = PictureSprite(testing::WriteSolidSvg("blue.svg", "#0000ff"));
    const Sprite png = PictureSprite(WriteSolidPng("white.png", Color::White()));
    // The three rects and the line lie well apart, so that the probes beside each of them hit bare
    // background.
    const Rect svgRect{40, 1000, 160, 160}, textRect{400, 1000, 280, 120}, fillRect{40, 760, 320, 160};

    DrawList list;
    AddQuad(list, svgRect, Color::White(), &svg);
    DrawCommand& fill = AddQuad(list, fillRect, Color(1.f, 0.5f, 0.f), &png);
    fill.fill = FillMethod::Horizontal;
    // Half of a 320-wide rect from x 40 covers 40 to 200, so the probe at 120 is filled and the
    // one at 280 is not.
    fill.fillAmount = 0.5f;
    AddText(list, textRect, "Hello", 48, TextAlign::Center);
    AddLine(list, {400, 800}, {680, 800}, 20, Color::Red(), Color(0.f, 0.f, 1.f));
    AddQuad(list, {0, 0, 720, 40}, Color::Black());

    const std::string path = (testing::ScratchDir() / "frame.png").string();
    headless::HeadlessScreenshot shot({}, kBackground);
    ASSERT_TRUE(shot.Save(list, path));
    RgbaImage image;
    // The checks run on the file read back, so they cover writing the PNG as well as the drawing.
    ASSERT_TRUE(sdl::ReadImage(path, image));
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 1280);

    // The SVG picture, rasterised.
    EXPECT_TRUE(Near(At(image, 120, 1080), 0, 0, 255));
    // The rect ends at y 1160, so this point is ten units above it.
    EXPECT_TRUE(Background(At(image, 120, 1170)));
    // The tinted PNG filled to one half: coloured left, background right.
    EXPECT_TRUE(Near(At(image, 120, 840), 255, 128, 0));
    EXPECT_TRUE(Background(At(image, 280, 840)));
    // Text: ink inside its rect, none around it.
    EXPECT_GT(CountIn(image, textRect, IsDark), 100);
    // Equal counts mean that the 24-unit margin holds no dark pixel.
    EXPECT_EQ(CountIn(image, Grow(textRect, 24), IsDark), CountIn(image, textRect, IsDark));
    // The line: its colour on it, shading from the start colour to the end colour, background beside it.
    EXPECT_TRUE(Near(At(image, 540, 800), 128, 0, 128, 12));
    // At x 420 the line is 20 of 280 units along, about 7 percent, so red is still near 237; x 660
    // mirrors this for blue.
    EXPECT_GT(At(image, 420, 800).r, 200);
    EXPECT_GT(At(image, 660, 800).b, 200);
    // A width of 20 around y 800 covers 790 to 810, so both probes are 20 units clear of it.
    EXPECT_TRUE(Background(At(image, 540, 830)));
    EXPECT_TRUE(Background(At(image, 540, 770)));
    // Drawn at the bottom of the canvas, it is at the bottom of the picture.
    EXPECT_TRUE(Near(image.At(360, 1275), 0, 0, 0));
    EXPECT_TRUE(Background(image.At(360, 5)));
}

// One way of filling a quad partly, with a point that must be painted and one that must stay
// background.
struct FillCase {
    const char* name;
    FillMethod method;
    bool fromEnd;
    float amount;
    Vec2 filled, empty;  // canvas points inside {200, 200, 200, 200}
};

// GoogleTest finds this by its name and parameter type and prints the case with it; otherwise a
// failure would show the raw bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class FillAmount : public ::testing::TestWithParam<FillCase> {};

// A picture with a colour per quadrant (red, green / blue, yellow), so that a fill showing the wrong part of
// the picture shows the wrong colour.
std::string WriteQuadrantPng() {
    // The 720 x 1280 canvas units are scaled down to 72 x 128 pixels, so each quadrant becomes 36
    // x 64.
    auto canvas = OffscreenCanvas::Create(72, 128);
    DrawList list;
    AddQuad(list, {0, 640, 360, 640}, Color(1.f, 0.f, 0.f));
    AddQuad(list, {360, 640, 360, 640}, Color(0.f, 1.f, 0.f));
    AddQuad(list, {0, 0, 360, 640}, Color(0.f, 0.f, 1.f));
    AddQuad(list, {360, 0, 360, 640}, Color(1.f, 1.f, 0.f));
    canvas->Render(list, Color::White());
    const std::string path = (testing::ScratchDir() / "quadrants.png").string();
    EXPECT_TRUE(canvas->SavePng(path));
    return path;
}

// Each case is drawn twice: as a plain rect, which shows which area is painted, and as the
// quadrant picture, which also shows that the fill cuts the picture instead of moving or squeezing
// it.
TEST_P(FillAmount, KeepsTheSideItStartsFrom) {
    const FillCase& c = GetParam();
    const Rect rect{200, 200, 200, 200};
    // Static, so the cases that run in one process share a single file.
    static const Sprite quadrants = PictureSprite(WriteQuadrantPng());
    {
        SCOPED_TRACE("plain rect");
        DrawList list;
        DrawCommand& quad = AddQuad(list, rect, Color(0.f, 0.6f, 0.f));
        quad.fill = c.method;
        quad.fillFromEnd = c.fromEnd;
        quad.fillAmount = c.amount;
        const RgbaImage image = Render(list);
        // Green of 0.6 is 153 out of 255.
        EXPECT_TRUE(Near(At(image, c.filled.x, c.filled.y), 0, 153, 0));
        EXPECT_TRUE(Background(At(image, c.empty.x, c.empty.y)));
    }
    {
        SCOPED_TRACE("picture");
        DrawList list;
        DrawCommand& quad = AddQuad(list, rect, Color::White(), &quadrants);
        quad.fill = c.method;
        quad.fillFromEnd = c.fromEnd;
        quad.fillAmount = c.amount;
        const RgbaImage image = Render(list);
        // The expected colour follows from where the point lies in the full rect, whose centre is
        // (300, 300). For VerticalFromTop the point (350, 370) is right and above, so it must be
        // green; yellow would mean that the lower part of the picture was shown at the top.
        const bool left = c.filled.x<rect.Center().x, top = c.filled.y> rect.Center().y;
        const RgbaPixel expected = top ? (left ? RgbaPixel{255, 0, 0} : RgbaPixel{0, 255, 0})
                                       : (left ? RgbaPixel{0, 0, 255} : RgbaPixel{255, 255, 0});
        EXPECT_TRUE(Near(At(image, c.filled.x, c.filled.y), expected.r, expected.g, expected.b));
        EXPECT_TRUE(Background(At(image, c.empty.x, c.empty.y)));
    }
}

// An amount of 0.3 paints 60 of the 200 units: x 200 to 260 from the left, 340 to 400 from the
// right. The centre is therefore empty in all four straight cases. The names become part of the
// test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Methods, FillAmount,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", FillMethod::Horizontal, false, 0.3f, {230, 250}, {300, 300}},
        FillCase{"HorizontalFromRight", FillMethod::Horizontal, true, 0.3f, {370, 350}, {300, 300}},
        FillCase{"VerticalFromBottom", FillMethod::Vertical, false, 0.3f, {250, 230}, {300, 300}},
        FillCase{"VerticalFromTop", FillMethod::Vertical, true, 0.3f, {350, 370}, {300, 300}},
        // Radial sweeps clockwise from twelve o'clock: a quarter is the top-right quadrant.
        FillCase{"RadialQuarter", FillMethod::Radial360, false, 0.25f, {350, 350}, {250, 350}},
        FillCase{"RadialQuarterBackwards", FillMethod::Radial360, true, 0.25f, {250, 350}, {350, 350}},
        FillCase{"RadialThreeQuarters", FillMethod::Radial360, false, 0.75f, {250, 250}, {250, 350}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Screenshot, ShapesCutTheirCorners) {
    const Sprite circle = ShapeSprite(SpriteShape::Circle);
    const Sprite rounded = ShapeSprite(SpriteShape::RoundedRect, 20.f);  // 40 at twice the native size
    DrawList list;
    AddQuad(list, {100, 100, 200, 200}, Color::Red(), &circle);
    AddQuad(list, {400, 100, 200, 200}, Color(0.f, 0.f, 1.f), &rounded);
    const RgbaImage image = Render(list);

    EXPECT_TRUE(Near(At(image, 200, 200), 255, 0, 0));
    EXPECT_TRUE(Near(At(image, 200, 105), 255, 0, 0));
    // The circle has radius 100 around (200, 200): this corner point is about 127 away and
    // outside, while the point at y 105 is 95 away and inside.
    EXPECT_TRUE(Background(At(image, 110, 110)));
    EXPECT_TRUE(Near(At(image, 500, 200), 0, 0, 255));
    EXPECT_TRUE(Near(At(image, 500, 103), 0, 0, 255));  // the middle of an edge is straight
    // The corner's arc has radius 40 around (440, 140). This point is about 51 from there and cut
    // off; (420, 120) is about 28 away and painted.
    EXPECT_TRUE(Background(At(image, 404, 104)));
    EXPECT_TRUE(Near(At(image, 420, 120), 0, 0, 255));  // inside the corner's arc
}

TEST(Screenshot, TextAlignsInsideItsRect) {
    const Rect rect{100, 600, 520, 100};
    struct Case {
        TextAlign align;
        float inkFrom, inkTo;  // where the ink may be, in canvas x
    };
    // Each window is 200 wide and sits at the left, middle or right of the rect; the middle of 100
    // to 620 is 360, hence 260 to 460.
    for (const Case& c : {Case{TextAlign::Left, 100, 300}, Case{TextAlign::Center, 260, 460},
                          Case{TextAlign::Right, 420, 620}}) {
        DrawList list;
        AddText(list, rect, "Pair", 40, c.align);
        const RgbaImage image = Render(list);
        const int all = CountIn(image, rect, IsDark);
        // Without a minimum, a frame with no text at all would pass the comparison below as 0
        // equal to 0.
        EXPECT_GT(all, 50);
        EXPECT_EQ(CountIn(image, {c.inkFrom, rect.y, c.inkTo - c.inkFrom, rect.height}, IsDark), all)
            << "alignment " << static_cast<int>(c.align);
    }
}

TEST(Screenshot, PreserveAspectLetterboxesThePicture) {
    // The file itself is square. The 2:1 proportion comes from the native size, so in a 200 x 200
    // rect the picture takes 200 x 100, from y 250 to 350, with bars of 50 above and below.
    const Sprite wide = PictureSprite(testing::WriteSolidSvg("wide.svg", "#00ff00"), {100.f, 50.f});
    DrawList list;
    AddQuad(list, {200, 200, 200, 200}, Color::White(), &wide).preserveAspect = true;
    const RgbaImage image = Render(list);
    EXPECT_TRUE(Near(At(image, 300, 300), 0, 255, 0));
    EXPECT_TRUE(Near(At(image, 205, 255), 0, 255, 0));
    EXPECT_TRUE(Background(At(image, 300, 380)));
    EXPECT_TRUE(Background(At(image, 300, 220)));
}

TEST(Screenshot, SilhouetteKeepsTheOutlineAndDarkensTheColours) {
    Sprite shadow = PictureSprite(testing::WriteSolidSvg("shadow.svg", "#ffdd00"), {100.f, 100.f});
    shadow.silhouette = true;
    DrawList list;
    AddQuad(list, {200, 200, 200, 200}, Color::White(), &shadow);
    const RgbaImage image = Render(list);
    // The file's yellow has red 255 and green 221, so values below 60 show that its own colours
    // are gone.
    const auto inside = At(image, 300, 300);
    EXPECT_LT(inside.r, 60);
    EXPECT_LT(inside.g, 60);
    EXPECT_TRUE(Background(At(image, 300, 420)));
}

TEST(Screenshot, AlphaBlendsOverWhatIsBelow) {
    DrawList list;
    AddQuad(list, {200, 200, 200, 200}, Color(0.f, 0.f, 0.f, 0.5f));
    const RgbaImage image = Render(list);
    // Half of white shows through the half-transparent black: 127.5, rounded to 128.
    EXPECT_TRUE(Near(At(image, 300, 300), 128, 128, 128, 3));
}

TEST(Screenshot, MissingPictureIsLoggedOnceAndDrawnAsPlainRect) {
    const Sprite missing = PictureSprite((testing::ScratchDir() / "no-such-picture.svg").string());
    ScopedLogCapture log;
    auto canvas = OffscreenCanvas::Create();
    DrawList list;
    AddQuad(list, {200, 200, 100, 100}, Color::Red(), &missing);
    canvas->Render(list, kBackground);
    // The second frame on the same canvas is what would log the missing file again if the failure
    // were not remembered.
    canvas->Render(list, kBackground);
    EXPECT_TRUE(Near(At(canvas->Pixels(), 250, 250), 255, 0, 0));
    EXPECT_EQ(testing::LinesMentioning(log.Text(), "no-such-picture.svg"), 1) << log.Text();
}

TEST(Screenshot, PicturesAreCachedPerDrawnSizeWithinTheLimit) {
    const Sprite svg = PictureSprite(testing::WriteSolidSvg("cached.svg", "#ff00ff"));
    sdl::CanvasRendererOptions options;
    options.pictureCacheLimit = 2;
    auto canvas = OffscreenCanvas::Create(720, 1280, options);
    auto drawAt = [&](float size) {
        DrawList list;
        AddQuad(list, {0, 0, size, size}, Color::White(), &svg);
        canvas->Render(list, kBackground);
    };
    drawAt(40);
    drawAt(40);
    // Two frames at the same size share one entry.
    EXPECT_EQ(canvas->Renderer().CachedPictures(), 1u);
    drawAt(80);
    drawAt(300);
    // Sizes 40, 80 and 300 have been drawn by now, and the limit of 2 keeps only two of them.
    EXPECT_EQ(canvas->Renderer().CachedPictures(), 2u);
    // The picture is still right after its older sizes were evicted.
    drawAt(40);
    EXPECT_TRUE(Near(At(canvas->Pixels(), 20, 20), 255, 0, 255));
}

TEST(Screenshot, ASmoothPictureIsRasterisedSmallAndDrawnFullSize) {
    Sprite glow = PictureSprite(testing::WriteSolidSvg("glow.svg", "#00ff00"), {720.f, 1280.f});
    glow.rasterScale = 0.25f;
    auto canvas = OffscreenCanvas::Create();
    DrawList list;
    AddQuad(list, {0, 0, 720, 1280}, Color::White(), &glow);
    canvas->Render(list, kBackground);
    // A quarter of each side is 180 x 320 pixels, 230400 bytes at 4 bytes each. The bound of one
    // twelfth of the full size, 307200, leaves room for rounding but not for a full raster.
    EXPECT_LE(canvas->Renderer().CachedPictureBytes(), 720u * 1280u * 4u / 12u);
    // Points near two opposite corners show that the small raster is stretched over the whole
    // rect.
    for (auto [x, y] : {std::pair{2.f, 2.f}, std::pair{360.f, 640.f}, std::pair{717.f, 1277.f}})
        EXPECT_TRUE(Near(At(canvas->Pixels(), x, y), 0, 255, 0)) << x << ", " << y;
}

TEST(Screenshot, APictureOverTheCanvasEdgeShowsThePartInside) {
    // Red on the left half, blue on the right; drawn 400 wide from x = -100 and from y = 1180 (the top
    // 100 units inside), both beyond the canvas edges.
    const std::string file = testing::WriteText(
        "halves.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\" viewBox=\"0 0 20 20\">"
        "<rect width=\"10\" height=\"20\" fill=\"#ff0000\"/><rect x=\"10\" width=\"10\" height=\"20\" "
        "fill=\"#0000ff\"/></svg>");
    const Sprite halves = PictureSprite(file, {20.f, 20.f});
    DrawList list;
    // The picture spans x -100 to 300, so its colours meet at x 100, between the probes at 95 and
    // 105. If it were squeezed into the visible part instead, they would meet at 150.
    AddQuad(list, {-100, 1180, 400, 400}, Color::White(), &halves);
    const RgbaImage image = Render(list);
    EXPECT_TRUE(Near(At(image, 2, 1275), 255, 0, 0));
    EXPECT_TRUE(Near(At(image, 95, 1185), 255, 0, 0));
    EXPECT_TRUE(Near(At(image, 105, 1185), 0, 0, 255));
    EXPECT_TRUE(Near(At(image, 295, 1275), 0, 0, 255));
    EXPECT_TRUE(IsBackground(At(image, 305, 1275)));
    EXPECT_TRUE(IsBackground(At(image, 150, 1175)));
}

TEST(Screenshot, UnwritablePathFailsNamingIt) {
    ScopedLogCapture log;
    headless::HeadlessScreenshot shot;
    // A missing folder is made, as for every file we write; a folder under /proc never can be.
    const std::string path = "/proc/nope/shot.png";
    EXPECT_FALSE(shot.Save(DrawList{}, path));
    EXPECT_TRUE(log.Contains(path)) << log.Text();
}

TEST(Screenshot, APlantedLinkAtTheShotsNameIsReplacedNotWrittenThrough) {
    const auto victim = testing::ScratchDir() / "victim.txt";
    const auto shotPath = testing::ScratchDir() / "linked.png";
    // Creating the link throws if the name is already taken; removing a file that is not there is
    // no error.
    std::filesystem::remove(shotPath);
    // The temporary stream is closed at the end of this statement, so all 8 bytes are on disk
    // before the shot is saved.
    std::ofstream(victim) << "precious";
    std::filesystem::create_symlink(victim, shotPath);
    headless::HeadlessScreenshot shot;
    ASSERT_TRUE(shot.Save(DrawList{}, shotPath.string()));
    EXPECT_FALSE(std::filesystem::is_symlink(shotPath));
    // Still the 8 bytes of "precious": the PNG did not go into the file the link pointed to.
    EXPECT_EQ(std::filesystem::file_size(victim), 8u);
    RgbaImage image;
    ASSERT_TRUE(sdl::ReadImage(shotPath.string(), image));
    EXPECT_EQ(image.width, 720);
}

TEST(Screenshot, PictureSetSvgRasterises) {
    const auto file = pairlink::testing::SourceDir() / "node_modules/@twemoji/svg/1f436.svg";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "picture set not installed: " << file;
    const Sprite dog = PictureSprite(file.string());
    const Rect rect{280, 560, 160, 160};
    DrawList list;
    AddQuad(list, rect, Color::White(), &dog);
    const RgbaImage image = Render(list);
    auto painted = [](RgbaPixel p) { return !IsBackground(p); };
    // The dog does not fill its square, so a third of the 25600 pixels is enough.
    EXPECT_GT(CountIn(image, rect, painted), 160 * 160 / 3);
    EXPECT_EQ(CountIn(image, Grow(rect, 10), painted), CountIn(image, rect, painted));
}

// Every kind of quad and text turned by the same map: a 200 x 40 bar turned 90 degrees stands 40 x 200.
TEST(Screenshot, TurnedCommandsDrawTheirRectThroughTheTurn) {
    const Sprite svg = PictureSprite(testing::WriteSolidSvg("turned.svg", "#0000ff"));
    const Sprite rounded = ShapeSprite(SpriteShape::RoundedRect, 4.f);
    const Rect bar{100, 200, 200, 40};
    // The cast gives the null pointer the type of the other two; without it the list has no common
    // element type and does not compile. Null stands for the plain rect.
    for (const Sprite* sprite : {static_cast<const Sprite*>(nullptr), &svg, &rounded}) {
        DrawList list;
        // Turned about its centre (200, 220), the bar covers x 180 to 220 and y 120 to 320. The
        // first probe lies only in the standing bar, the second only in the lying one.
        AddQuad(list, bar, Color(0.f, 0.f, 1.f), sprite).transform =
            Affine2::RotationAbout(Quat::Euler(0, 0, 90), bar.Center());
        const RgbaImage image = Render(list);
        EXPECT_TRUE(Near(At(image, 200, 310), 0, 0, 255)) << "inside the standing bar";
        EXPECT_TRUE(Background(At(image, 120, 220))) << "where the lying bar was";
    }
    DrawList list;
    AddText(list, {200, 600, 300, 80}, "WIDE", 60, TextAlign::Center).transform =
        Affine2::RotationAbout(Quat::Euler(0, 0, 90), {350, 640});
    const RgbaImage image = Render(list);
    const int all = CountIn(image, {0, 0, 720, 1280}, IsDark);
    EXPECT_GT(all, 100);
    // The 300 x 80 text rect turned about (350, 640) becomes x 310 to 390 and y 490 to 790.
    // Comparing with the whole canvas shows that no ink falls outside that column.
    EXPECT_EQ(CountIn(image, {310, 490, 80, 300}, IsDark), all)
        << "the text stands upright in a narrow column";
}

}  // namespace
}  // namespace engine
