#pragma once
// The hint guide of the line boards: a guide line between the two cells of the first pair not yet
// correctly linked, and a finger moving back and forth along it, until the player links that pair.
#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class LineRenderer;
class SceneObject;
}  // namespace engine
class BaseImage;

class UIHint : public engine::Component {
public:
    engine::LineRenderer* lineRenderer = nullptr;  // the guide line, on this node
    float sc = 1.f;                                // line width
    engine::Vec3 v1{};                             // guide line ends (world points)
    engine::Vec3 v2{};
    engine::Vec3 v3{};  // the finger's start and end (canvas positions)
    engine::Vec3 v4{};
    std::array<BaseImage*, 2> bases{};      // the hinted pair: left cell, right cell
    engine::SceneObject* Finger = nullptr;  // hidden when no hint is shown
    // The hint reads the line board, so its button is offered on line levels only, and whenever no
    // hint plays (a press with nothing to hint would otherwise lose the button for good).
    bool lineLevelsOnly = true;

    // Shows the hint for the first pair not correctly linked; bound to the game screen's hint button.
    void ShowHint();
    // One back-and-forth of the finger; it starts the next itself.
    void AniFiner();
    // Ends the hint: button back, line collapsed, finger stopped and hidden.
    void Restore();
    // A hint is playing.
    bool IsShowing() const;

protected:
    void Start() override;
    void Update() override;

private:
    void SetLine(engine::Vec3 from, engine::Vec3 to);
    static engine::SceneObject* Button();
};
