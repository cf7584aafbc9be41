#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

using test::MakeBox;
using test::MakeCanvas;

constexpr float kModalDt = 1.f / 60;

// A game canvas with a button, and a modal canvas above it whose only graphic is its own button elsewhere.
class ModalLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject::Create("EventSystem").AddComponent<EventSystem>();
        SceneObject& game = MakeCanvas("Game");
        MakeBox(game, "Play", {100, 100, 200, 100}).AddComponent<Button>().onClick.AddListener([this] {
            ++gameClicks;
        });
        advert = &MakeCanvas("Advert", 10);
        MakeBox(*advert, "Close", {500, 1100, 100, 100}).AddComponent<Button>().onClick.AddListener([this] {
            ++advertClicks;
        });
        advert->SetActive(false);
        rt.Frame(kModalDt);
    }
    void ShowAdvert(bool shown) {
        advert->SetActive(shown);
        advert->GetComponent<Canvas>()->SetModal(true);
    }
    void Tap(Vec2 at) {
        rt.Frame(kModalDt, true, at);
        rt.Frame(kModalDt, false, at);
    }

    Runtime rt;
    SceneObject* advert = nullptr;
    int gameClicks = 0;
    int advertClicks = 0;
};

TEST_F(ModalLayerTest, NothingBeneathAModalCanvasCatchesAPressButItsOwnButtonsWork) {
    ShowAdvert(true);
    Tap({200, 150});  // on the game's button, where the advert draws nothing
    EXPECT_EQ(gameClicks, 0);
    Tap({550, 1150});
    EXPECT_EQ(advertClicks, 1);
    ShowAdvert(false);
    rt.Frame(kModalDt);
    Tap({200, 150});
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(ModalLayerTest, TheGamesPointerAndKeyReadsSeeNothingUnderAModalLayer) {
    ShowAdvert(true);
    rt.Input().PressKey(Key::Back);
    rt.Frame(kModalDt, true, {200, 150});
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_FALSE(Input::GetMouseButton());
    EXPECT_FALSE(Input::GetKeyDown(Key::Back));
    EXPECT_TRUE(rt.Input().RawPointer().down);
    EXPECT_TRUE(rt.Input().RawKeyDown(Key::Back));
}

struct PointerStep {
    bool pressed;
    bool before;                     // before this frame: the modal layer shown, or the touch cancelled
    bool down, held, up, cancelled;  // what the game sees
};

void ExpectSteps(Runtime& rt, const PointerStep* steps, size_t count,
                 const std::function<void(const PointerStep&)>& before) {
    for (size_t frame = 0; frame < count; ++frame) {
        const PointerStep& step = steps[frame];
        before(step);
        rt.Frame(kModalDt, step.pressed, {200, 150});
        const PointerFrame& p = rt.Input().Pointer();
        EXPECT_EQ(p.down, step.down) << "frame " << frame;
        EXPECT_EQ(p.held, step.held) << "frame " << frame;
        EXPECT_EQ(p.up, step.up) << "frame " << frame;
        EXPECT_EQ(p.cancelled, step.cancelled) << "frame " << frame;
    }
}

TEST_F(ModalLayerTest, APressEndsWhenAModalLayerComesUpAndOneBegunUnderItIsNeverSeen) {
    const PointerStep steps[] = {
        {true, false, true, true, false, false},    // the game's press
        {true, true, false, false, true, true},     // the advert comes up: a cancelled touch ends it
        {true, true, false, false, false, false},   // still held under the advert
        {false, true, false, false, false, false},  // released under it
        {true, true, false, false, false, false},   // a press on the advert
        {true, false, false, false, false, false},  // the advert went; that press is still not the game's
        {false, false, false, false, false, false},
        {true, false, true, true, false, false},  // a new press is
        {false, false, false, false, true, false},
    };
    ExpectSteps(rt, steps, std::size(steps), [this](const PointerStep& step) { ShowAdvert(step.before); });
    EXPECT_EQ(gameClicks, 1) << "only the last press, the game's own, clicks the button beneath";
}

TEST_F(ModalLayerTest, ATouchTheDeviceCancelsEndsAsACancelNotARelease) {
    int fingerUps = 0;
    Connection released = rt.Input().OnFingerUp([&](const FingerRelease&) { ++fingerUps; });
    const PointerStep steps[] = {
        {true, false, true, true, false, false},    // a press
        {true, true, false, false, true, true},     // cancelled: ends so though the device still says held
        {true, false, true, true, false, false},    // the finger that is down now is a new press
        {false, false, false, false, true, false},  // released as usual
        {false, true, false, false, false, false},  // a cancel with nothing held does nothing
        {true, false, true, true, false, false},   {false, false, false, false, true, false},
    };
    ExpectSteps(rt, steps, std::size(steps), [this](const PointerStep& step) {
        if (step.before) rt.Input().CancelPress();
    });
    EXPECT_EQ(fingerUps, 2) << "a cancelled touch is no finger release";
}

TEST_F(ModalLayerTest, AKeyIsDownForOneFrameAndAUsedPressIsSeenNoMore) {
    rt.Input().PressKey(Key::F1);
    rt.Frame(kModalDt);
    EXPECT_TRUE(Input::GetKeyDown(Key::F1));
    EXPECT_FALSE(Input::GetKeyDown(Key::Back));
    Input::UseKey(Key::F1);
    EXPECT_FALSE(Input::GetKeyDown(Key::F1));
    rt.Frame(kModalDt);
    EXPECT_FALSE(rt.Input().RawKeyDown(Key::F1));
}

TEST(KeyNamesTest, ScriptNamesMapToKeys) {
    EXPECT_EQ(KeyFromName("Escape"), Key::Back);
    EXPECT_EQ(KeyFromName("Back"), Key::Back);
    EXPECT_EQ(KeyFromName("F1"), Key::F1);
    EXPECT_EQ(KeyFromName("F11"), Key::F11);
    EXPECT_EQ(KeyFromName("Return"), Key::Return);
    EXPECT_EQ(KeyFromName("Tab"), Key::Tab);
    EXPECT_EQ(KeyFromName("escape"), std::nullopt);
    EXPECT_EQ(KeyFromName(""), std::nullopt);
    // Every name the messages offer is one a script can use.
    const std::string_view names = KeyNames();
    for (size_t at = 0; at < names.size();) {
        const size_t end = std::min(names.find(", ", at), names.size());
        EXPECT_NE(KeyFromName(names.substr(at, end - at)), std::nullopt) << names.substr(at, end - at);
        at = end + 2;
    }
}

}  // namespace
}  // namespace engine
