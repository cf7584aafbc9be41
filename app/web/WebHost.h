#pragma once
// The browser page's host: sets up a session as the desktop does (clock and seed, resources, services,
// scenes) over the web backend (canvas, WebAudio, the browser's preferences) and runs one step per browser
// frame, drawing only what changed. With a script (passed to the page) it plays one script command per
// browser frame with the automation driver's fixed frames, so the page stays responsive and the run is the
// headless run; its outputs (dumps, preferences, screenshots) are handed to the page. After the script, or
// without one, the player plays in real time.
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/automation/Script.h"
#include "engine/render/DrawList.h"
#include "engine/render/RedrawTracker.h"

namespace engine {
class Runtime;
namespace web {
class WebCanvasRenderer;
class WebInput;
}  // namespace web
}  // namespace engine

namespace app {

class ScriptRunner;
class PageAccess;

class WebHost {
public:
    explicit WebHost(Options options);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Builds the session and opens the first scene; false (reported to the page) when it cannot.
    bool Start();
    // One browser frame.
    void Tick();

private:
    void RunNextCommand();
    // A script's screenshots show every picture, as the desktop's do: before a shot, true while the
    // browser still decodes a picture the frame wants (for at most a bounded wait, should one never come).
    bool WaitingForPictures(double now);
    void LiveFrame();
    // The whole canvas, now.
    void Draw();
    // What changed since the frame on the canvas, if anything, at the rate the tracker allows.
    void DrawChanges();
    // After a while with nothing changing, the next frames come from a timer a few times a second (often
    // enough for the game's clocks and to show endless animations moving) until the player touches the page.
    void RestIfQuiet(double now, bool pressed);
    bool SafeFrame(float delta, bool pressed, engine::Vec2 position);
    void Report(const char* state, int code, const std::string& message);
    // Empty stand-ins for the language's spoken lines in the game's file system, once per language.
    void PrepareVoices(const std::string& soundDir, const std::string& language);
    // The scene dump the page asked for (a test looking at a session played live).
    void DumpLive();
    // The player quit from the hall: the session ends and the page takes over.
    void Leave();

    Options options_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::web::WebCanvasRenderer> renderer_;
    std::unique_ptr<engine::web::WebInput> input_;
    std::unique_ptr<ScriptRunner> runner_;
    std::unique_ptr<PageAccess> access_;  // the page's screen-reader layer
    Script script_;
    size_t nextCommand_ = 0;
    bool scripted_ = false;
    bool stopped_ = false;
    double lastTick_ = 0.0;
    double pictureWaitFrom_ = -1.0;  // when the shot next in the script began to wait, or -1
    engine::DrawList drawList_;      // reused every frame
    engine::RedrawTracker redraw_;
    engine::RedrawPlan lastPlan_;  // of the frame last drawn or left undrawn
    double lastBusy_ = 0.0;
    std::vector<std::string> voiceLanguages_;  // whose spoken lines have their stand-ins        // when the
                                               // player last held the pointer or the screen last changed
};

}  // namespace app
