#pragma once
// Decides frame by frame what of the screen to draw again: nothing while this frame's draw list looks as the
// one on screen does, else the part of the canvas the difference covers (or all of it). A difference made
// only by animations that never end (EndlessMotion) is shown at a lower rate; any other at once.
//
//   const RedrawPlan plan = tracker.Plan(list, now, pixelsPerUnit);
//   if (plan.draw && backend.Draw(list, plan)) tracker.Shown(now);
//
// Commands are compared by what they look like (text by its characters, a mesh by its vertices), never by
// where they came from, so a backend only has to say when the screen lost its picture (Invalidate).
// Allocates nothing once its storage has grown to the longest list.
#include <cstdint>
#include <vector>

#include "engine/render/DrawBounds.h"
#include "engine/render/DrawList.h"

namespace engine {

struct RedrawPlan {
    bool draw = false;         // the screen no longer shows the list
    bool whole = false;        // draw the whole canvas; else only `region`
    bool endlessOnly = false;  // every difference is the work of an animation that never ends
    CanvasBox region;          // canvas units, already grown for antialiasing
};

class RedrawTracker {
public:
    // Endless animations are shown at most this often by default: about 30 times a second, which reads as
    // smooth (a little under 1/30 s, so that every other frame at 60 Hz is on time whatever its jitter).
    static constexpr double kEndlessInterval = 0.03;
    // A region larger than this share of the canvas is drawn as the whole canvas.
    static constexpr float kWholeShare = 0.5f;

    RedrawTracker();

    // Endless animations at another rate from now on (a host that rests shows them less often).
    void SetEndlessInterval(double seconds) { endlessInterval_ = seconds; }
    double EndlessInterval() const { return endlessInterval_; }

    // Compares `list` with the list last shown. `now` is seconds on a steady clock, `pixelsPerUnit` the
    // output's pixels per canvas unit (for the antialiasing margin).
    RedrawPlan Plan(const DrawList& list, double now, float pixelsPerUnit);
    // The list last planned is on the screen now.
    void Shown(double now);
    // The screen no longer shows the last list (resized, exposed, a picture or font arrived late): the next
    // plan draws everything.
    void Invalidate() { valid_ = false; }

private:
    struct Look {
        uint64_t hash = 0;
        CanvasBox box;
        bool endless = false;
    };
    static uint64_t HashOf(const DrawCommand& command);
    static bool MovesEndlessly(const DrawCommand& command);

    std::vector<Look> shown_;
    std::vector<Look> planned_;
    bool valid_ = false;
    double shownAt_ = -1e9;
    double endlessInterval_ = kEndlessInterval;
};

}  // namespace engine
