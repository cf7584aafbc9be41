// The yard's captions at the window sizes players use: each caption, drawn as a window of that size draws
// it, stays on one line inside its rectangle, and the car's caption stays clear of the car card; the cone
// counter says what it counts and starts at nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "YardScene.h"
#include "backends/sdl/OffscreenCanvas.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "yard/YardCones.h"
#include "yard/YardSession.h"

namespace {

using engine::Rect;
using engine::SceneObject;

struct Window {
    int width, height;
    const char* name;
};

void PrintTo(const Window& w, std::ostream* out) {
    *out << w.name;
}

// A box in window pixels, rows from the top.
struct Box {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    bool Empty() const { return right < left; }
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool Inside(const Box& o, float slack) const {
        return left >= o.left - slack && right <= o.right + slack && top >= o.top - slack &&
               bottom <= o.bottom + slack;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.left << ", " << b.top << " .. " << b.right << ", " << b.bottom << "]";
}

class YardCaptions : public ::testing::TestWithParam<Window> {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        bench::YardScene::Build(runtime);
    }
    void TearDown() override { engine::Log::SetConsole(true); }

    SceneObject& At(const std::string& path) {
        SceneObject* object = runtime.Scenes().FindObject(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    // A canvas rect as the window letterboxes it.
    Box InWindow(const Rect& r) const {
        const Window& w = GetParam();
        const float scale = std::min(w.width / 720.f, w.height / 1280.f);
        const float x0 = (w.width - 720.f * scale) * 0.5f, y0 = (w.height - 1280.f * scale) * 0.5f;
        return {x0 + r.x * scale, y0 + (1280.f - r.y - r.height) * scale, x0 + (r.x + r.width) * scale,
                y0 + (1280.f - r.y) * scale};
    }
    // Where the text of `caption` puts ink in a window of the case's size, drawn alone on white.
    Box Ink(const engine::Text& caption) {
        engine::DrawList scene, alone;
        engine::SceneRenderer::BuildDrawList(runtime, scene);
        for (const engine::DrawCommand& c : scene.Commands())
            if (c.kind == engine::DrawKind::Text && c.text == caption.text) alone.Add() = c;
        EXPECT_EQ(alone.Size(), 1u) << caption.text;
        if (!canvas) canvas = engine::sdl::OffscreenCanvas::Create(GetParam().width, GetParam().height);
        canvas->Render(alone, engine::Color::White());
        const engine::sdl::RgbaImage image = canvas->Pixels();
        Box ink;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (const engine::sdl::RgbaPixel p = image.At(x, y); p.r < 200 || p.g < 200 || p.b < 200) {
                    ink.left = std::min(ink.left, static_cast<float>(x));
                    ink.right = std::max(ink.right, static_cast<float>(x + 1));
                    ink.top = std::min(ink.top, static_cast<float>(y));
                    ink.bottom = std::max(ink.bottom, static_cast<float>(y + 1));
                }
        return ink;
    }

    engine::Runtime runtime;
    std::unique_ptr<engine::sdl::OffscreenCanvas> canvas;
};

TEST_P(YardCaptions, EachCaptionKeepsToItsOneLineAndTheCarsCaptionClearsTheCard) {
    auto* session = At("/YardCanvas").GetComponent<YardSession>();
    session->ShowCar(1);  // a fresh profile owns the first car only
    runtime.Frame(1.f / 60.f);
    const auto* label = At("/YardCanvas/TopBar/CarLabel").GetComponent<engine::Text>();
    ASSERT_EQ(label->text, "Locked: buy it in the shop");

    for (const char* path : {"/YardCanvas/TopBar/CarLabel", "/YardCanvas/ConeCounter", "/YardCanvas/Hint"}) {
        SceneObject& object = At(path);
        const auto* caption = object.GetComponent<engine::Text>();
        const Box ink = Ink(*caption);
        const Box rect = InWindow(object.Transform().WorldRect());
        ASSERT_FALSE(ink.Empty()) << path;
        // One line: the ink stays within the rectangle (a wrapped second line would spill out of it).
        EXPECT_TRUE(ink.Inside(rect, 1.f))
            << path << " \"" << caption->text << "\" ink " << ink << " rect " << rect;
    }
    const Box labelInk = Ink(*label);
    SceneObject& card = At("/YardCanvas/TopBar/CarCard");
    EXPECT_FALSE(labelInk.Overlaps(InWindow(card.Transform().WorldRect()))) << "the card";
    // And clear of everything the card shows: the car, its wheels.
    int parts = 0;
    auto clear = [&](auto& self, const SceneObject& node) -> void {
        for (size_t i = 0; i < node.ChildCount(); ++i) {
            const SceneObject& part = *node.Child(i);
            ++parts;
            EXPECT_FALSE(labelInk.Overlaps(InWindow(part.Transform().WorldRect()))) << part.Path();
            self(self, part);
        }
    };
    clear(clear, card);
    EXPECT_GT(parts, 0) << "the card shows the car";
}

INSTANTIATE_TEST_SUITE_P(Windows, YardCaptions,
                         ::testing::Values(Window{720, 1280, "reference"}, Window{450, 800, "small"},
                                           Window{360, 640, "smallest"}, Window{1280, 720, "landscape"}),
                         [](const auto& windowCase) { return std::string(windowCase.param.name); });

TEST(YardConeCounter, CountsTheConesKnockedOverFromNothing) {
    engine::Log::SetConsole(false);
    engine::Runtime runtime;
    bench::YardScene::Build(runtime);
    const auto* counter =
        runtime.Scenes().FindObject("/YardCanvas/ConeCounter")->GetComponent<engine::Text>();
    auto* cones = runtime.Scenes().FindObject("/YardCanvas")->GetComponent<YardCones>();
    EXPECT_EQ(counter->text, "Cones knocked over: 0") << "nothing has happened yet";
    // A blast under the first two cones, on the ground behind the car.
    const engine::Vec3 first = runtime.Scenes().FindObject("/YardWorld/Cone1")->Transform().Position();
    const engine::Vec3 second = runtime.Scenes().FindObject("/YardWorld/Cone2")->Transform().Position();
    cones->BlastAt({(first.x + second.x) * 0.5f, first.y - 0.4f});
    for (int frame = 0; frame < 180; ++frame) runtime.Frame(1.f / 60.f);
    EXPECT_GT(cones->KnockedOver(), 0);
    EXPECT_EQ(counter->text, "Cones knocked over: " + std::to_string(cones->KnockedOver()));
    engine::Log::SetConsole(true);
}

}  // namespace
