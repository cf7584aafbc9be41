#pragma once
// One connecting line of a line board: a straight segment between two world points, joining two cells
// while in use.
#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class LineRenderer;
}
class BaseImage;

class UILineRenderer : public engine::Component {
public:
    engine::LineRenderer* lineRenderer = nullptr;  // the segment drawer on this node
    float sc = 1.f;                                // line width
    bool IsUsed = false;                           // joins a pair
    bool StartIsProblem = false;                   // side of the cell where the drawing started
    std::array<BaseImage*, 2> baseimg{};           // the two ends
    engine::Vec3 v1{};
    engine::Vec3 v2{};
    engine::Color color = engine::Color::White();  // the normal colour

    // Collapses the segment, frees the line and gives it its normal colour again.
    void Restore();
    // Restore and forget both ends.
    void ReStart();

protected:
    void Start() override;
    void Update() override;
};
