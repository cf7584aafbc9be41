/*
 * Checks how SDL events and drawing pass through SdlWindow, on SDL's dummy video driver. A test
 * pushes raw events onto SDL's queue, calls PollEvents and reads the outcome from the
 * PointerSample it fills; the return value turns false once the run should end. The queue belongs
 * to the process rather than to a window, so opening a window here also empties it. Drawing is
 * checked by presenting and then reading single pixels back from the renderer. Window pixels count
 * down from the top, canvas units up from the bottom.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <utility>

#include "backends/sdl/SdlWindow.h"

namespace engine {
namespace {

using sdl::PointerSample;
using sdl::SdlWindow;

// SDL's dummy video driver gives a real window object without a display. 900 x 800 puts the canvas at
// 0.625 pixels per unit in a 450-pixel column with 225-pixel bars either side.
std::unique_ptr<SdlWindow> OpenDummyWindow() {
    // SDL picks its driver when the video subsystem starts, so this has to be set before Create.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl::SdlWindowOptions options;
    options.width = 900;
    options.height = 800;
    options.vsync = false;
    options.barColor = Color::Black();
    options.canvasColor = Color::White();
    auto window = SdlWindow::Create(options);
    // Opening a window can queue events of its own, such as an exposure; dropped here, they can't
    // reach a test's first poll.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return window;
}

// SDL_PushEvent copies the event, so the local may go out of scope. The coordinates go into the
// button member of the union, which suits button events but not motion events.
void PushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
}

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = OpenDummyWindow();
        // A skip in SetUp also keeps the test body from running, so the tests use the window
        // without a null check.
        if (!window) GTEST_SKIP() << "no dummy video driver";
    }
    std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowTest, MousePressMapsThroughTheLetterbox) {
    const Letterbox box = window->CurrentLetterbox();
    ASSERT_FLOAT_EQ(box.scale, 0.625f);
    ASSERT_FLOAT_EQ(box.x, 225.f);

    PointerSample pointer;
    // Row 550 is 250 pixels above the bottom: 250 / 0.625 = 400 up, and 100 / 0.625 = 160 across
    // from the bar's edge.
    PushMouse(SDL_MOUSEBUTTONDOWN, 225 + 100, 800 - 250);  // canvas (160, 400)
    ASSERT_TRUE(window->PollEvents(pointer));
    EXPECT_TRUE(pointer.pressed);
    EXPECT_NEAR(pointer.position.x, 160.f, 0.01f);
    EXPECT_NEAR(pointer.position.y, 400.f, 0.01f);

    PushMouse(SDL_MOUSEBUTTONUP, 225 + 100, 800 - 250);
    ASSERT_TRUE(window->PollEvents(pointer));
    EXPECT_FALSE(pointer.pressed);
}

TEST_F(SdlWindowTest, TapBetweenTwoPollsStillShowsOnePressedFrame) {
    PointerSample pointer;
    PushMouse(SDL_MOUSEBUTTONDOWN, 450, 400);
    PushMouse(SDL_MOUSEBUTTONUP, 450, 400);
    // Both events are already queued, yet this poll may report only the press. The release is held
    // for the next poll, which gets no new event; a game that looks once per frame would otherwise
    // miss the tap.
    ASSERT_TRUE(window->PollEvents(pointer));
    EXPECT_TRUE(pointer.pressed);
    EXPECT_NEAR(pointer.position.x, 360.f, 0.01f);
    EXPECT_NEAR(pointer.position.y, 640.f, 0.01f);
    ASSERT_TRUE(window->PollEvents(pointer));
    EXPECT_FALSE(pointer.pressed);
}

TEST_F(SdlWindowTest, QuitAndCloseEndTheRunAtOnce) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    for (SDL_Event event : {quit, close}) {
        window = OpenDummyWindow();
        PointerSample pointer;
        EXPECT_TRUE(window->PollEvents(pointer));
        SDL_PushEvent(&event);
        EXPECT_FALSE(window->PollEvents(pointer)) << "event type " << event.type;
    }
}

// The window shows a frame only when it changed, so a window that lost its picture must say so once.
TEST_F(SdlWindowTest, AWindowThatMayHaveLostItsPictureSaysSoForOnePoll) {
    PointerSample pointer;
    window->PollEvents(pointer);
    EXPECT_FALSE(pointer.exposed);
    for (Uint8 what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESTORED}) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        SDL_PushEvent(&event);
        window->PollEvents(pointer);
        // A Uint8 would print as a character; int{what} prints the number.
        EXPECT_TRUE(pointer.exposed) << "window event " << int{what};
        window->PollEvents(pointer);
        EXPECT_FALSE(pointer.exposed) << "window event " << int{what};
    }
    SDL_Event reset{};
    // This is an event type of its own, not a window event, so it can't go through the loop above.
    reset.type = SDL_RENDER_TARGETS_RESET;
    SDL_PushEvent(&reset);
    window->PollEvents(pointer);
    EXPECT_TRUE(pointer.exposed);
}

TEST_F(SdlWindowTest, EscapeAndThePhonesBackKeyAreTheBackKeyForOnePoll) {
    PointerSample pointer;
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        PushKey(key);
        ASSERT_TRUE(window->PollEvents(pointer)) << "back does not end the run";
        EXPECT_TRUE(pointer.keys.Has(Key::Back));
        ASSERT_TRUE(window->PollEvents(pointer));
        // No key-up was pushed: a key is in the sample of the poll that read it and gone by the
        // next.
        EXPECT_TRUE(pointer.keys.Empty());
    }
    PushKey(SDLK_F1);
    ASSERT_TRUE(window->PollEvents(pointer));
    EXPECT_TRUE(pointer.keys.Has(Key::F1));
    EXPECT_FALSE(pointer.keys.Has(Key::Back));
}

TEST_F(SdlWindowTest, TheDisplayIsTheScreenTheWindowIsOn) {
    const sdl::DisplayInfo display = window->Display();
    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window->NativeWindow()), &mode), 0);
    EXPECT_EQ(display.width, mode.w) << "the display, not the 900 x 800 window";
    EXPECT_EQ(display.height, mode.h);
    EXPECT_GE(display.dpi, 0.f);
}

TEST_F(SdlWindowTest, F11AndAltEnterToggleFullscreen) {
    PointerSample pointer;
    PushKey(SDLK_F11);
    ASSERT_TRUE(window->PollEvents(pointer));
    EXPECT_TRUE(window->IsFullscreen());
    PushKey(SDLK_RETURN, KMOD_LALT);
    ASSERT_TRUE(window->PollEvents(pointer));
    EXPECT_FALSE(window->IsFullscreen());
    PushKey(SDLK_RETURN);  // Enter alone does nothing
    ASSERT_TRUE(window->PollEvents(pointer));
    EXPECT_FALSE(window->IsFullscreen());
}

// Reads one window pixel back from the renderer, with y counted from the top. RGBA32 means the
// bytes lie in r, g, b, a order on either endianness; the pitch of 4 is one pixel.
SDL_Color PixelAt(SdlWindow& window, int x, int y) {
    Uint8 rgba[4] = {};
    const SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(window.NativeRenderer(), &one, SDL_PIXELFORMAT_RGBA32, rgba, 4);
    return SDL_Color{rgba[0], rgba[1], rgba[2], rgba[3]};
}

TEST_F(SdlWindowTest, PresentFillsBarsAndCanvas) {
    DrawList list;
    DrawCommand& quad = list.Add();
    quad.rect = {0, 0, 720, 64};  // the canvas's bottom strip: 40 pixels high
    quad.color = Color::Red();
    window->Present(list);

    auto pixel = [&](int x, int y) { return PixelAt(*window, x, y); };
    EXPECT_EQ(pixel(100, 400).r, 0);    // bar
    EXPECT_EQ(pixel(450, 400).g, 255);  // canvas background
    // The strip covers rows 760 to 799. Red and the white canvas both have r = 255, so the zero
    // green checked next is what tells them apart.
    EXPECT_EQ(pixel(450, 790).r, 255);  // the red strip at the bottom
    EXPECT_EQ(pixel(450, 790).g, 0);
    EXPECT_EQ(pixel(100, 790).r, 0);  // but not in the bar beside it
}

TEST_F(SdlWindowTest, TheLaunchFrameIsTheWholeWindowInOneColour) {
    window->PresentLaunchFrame(Color::Hex(0x3366CC));
    for (auto [x, y] : {std::pair{450, 400}, std::pair{100, 400}, std::pair{0, 0}, std::pair{899, 799}}) {
        const SDL_Color c = PixelAt(*window, x, y);
        EXPECT_EQ(c.r, 0x33) << x << ", " << y;
        EXPECT_EQ(c.g, 0x66);
        EXPECT_EQ(c.b, 0xCC);
    }
}

}  // namespace
}  // namespace engine
