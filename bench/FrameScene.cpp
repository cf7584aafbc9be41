/*
 * Builds a grid of UI cells and drives it one frame at a time for timing. Cells take turns as
 * image, text and button, and some images carry a component that keeps a tween and a timed routine
 * alive, so a frame has animation work besides drawing. Step holds the pointer down at a fixed
 * time step, then turns the runtime's state into a draw list; it needs a runtime that Build has
 * filled.
 */
#include "FrameScene.h"

#include <string>

#include "engine/render/SceneRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace bench {
namespace {

// Keeps one tween pulsing forever by starting the next leg from the completion callback, and one
// sequence waiting in game time, as screens do.
class Pulse : public engine::Component {
protected:
    void Start() override {
        Grow();
        StartRoutine(Tick());
    }

private:
    void Grow() {
        // Two legs of 0.25 s make a pulse of half a second, up to 1.2 and back to 1.
        engine::Tween::Scale(Object(), 1.2f, 0.25f).OnComplete([this] { Shrink(); });
    }
    void Shrink() {
        engine::Tween::Scale(Object(), 1.f, 0.25f).OnComplete([this] { Grow(); });
    }
    engine::Routine Tick() {
        // The loop has no end: each turn only waits another half second, about 30 frames at the
        // step used below.
        for (;;) co_await engine::WaitSeconds{0.5f};
    }
};

}  // namespace

void FrameScene::Build(engine::Runtime& runtime, int objects, int inactive) {
    engine::BuildScope build(runtime);
    auto& root = engine::SceneObject::Create("Canvas");
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::GraphicRaycaster>();
    root.AddComponent<engine::EventSystem>();
    // The inactive ones go under a hidden panel, as a closed screen's do.
    auto& hidden = engine::SceneObject::Create("Hidden", &root);
    for (int i = 0; i < objects + inactive; ++i) {
        auto& cell = engine::SceneObject::Create("Cell" + std::to_string(i), i < objects ? &root : &hidden);
        // Six cells make a row: cell 8 is in column 2 of row 1, which gives x 300 and y 150.
        const float x = 60.f + static_cast<float>(i % 6) * 120.f;
        const float y = 80.f + static_cast<float>(i / 6) * 70.f;
        cell.Transform().Place({0.f, 0.f}, {x, y}, {100.f, 60.f});
        switch (i % 3) {
            case 0: {
                auto& image = cell.AddComponent<engine::Image>();
                image.color = engine::Color::Hex(0x88ccee);
                // Nine is a multiple of three, so these are always image cells. With 100 objects,
                // cells 0, 9 and so on to 99 give 12 pulses.
                if (i % 9 == 0) cell.AddComponent<Pulse>();
                break;
            }
            case 1: {
                auto& text = cell.AddComponent<engine::Text>();
                text.text = "Cell " + std::to_string(i);
                break;
            }
            default: {
                cell.AddComponent<engine::Image>();
                auto& button = cell.AddComponent<engine::Button>();
                button.onClick.AddListener([] {});
                break;
            }
        }
    }
    hidden.SetActive(false);
}

void FrameScene::Step(engine::Runtime& runtime, engine::DrawList& list, int frame) {
    // The path repeats every 120 frames: frame 60 has t 0.5 and the pointer at (360, 400), and
    // frame 120 jumps back to (60, 200).
    const float t = static_cast<float>(frame % 120) / 120.f;
    runtime.Frame(1.f / 60.f, true, {60.f + 600.f * t, 200.f + 400.f * t});
    engine::SceneRenderer::BuildDrawList(runtime, list);
}

}  // namespace bench
