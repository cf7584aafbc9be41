#pragma once
// What an animation that never ends (a pulsing halo, a guide finger's round trip) says about itself: while
// it plays, what it moves looks different every frame, and that is no reason to show every frame. The
// redraw tracker shows such changes at a lower rate; any other change is shown at once.
namespace engine {

class EndlessMotion {
public:
    virtual ~EndlessMotion() = default;
    // True while it moves its object and the object's children without end.
    virtual bool MovesEndlessly() const = 0;
};

}  // namespace engine
