#pragma once
// The cones of the yard: bodies that a blast pushes away (nothing happens to a cone beyond the blast's
// reach) and that report leaving and re-entering the screen; the count out of sight is shown.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "framework/SceneExtension.h"

namespace engine {
class Rigidbody2D;
class Text;
}  // namespace engine
namespace framework {
class ObjectOnScreenBorderEvent;
}

class YardCones : public engine::Component {
public:
    struct Cone {
        engine::Rigidbody2D* body = nullptr;
        framework::ObjectOnScreenBorderEvent* border = nullptr;
    };
    std::vector<Cone> Cones;
    engine::Text* Counter = nullptr;  // "Cones out of sight: n"
    // Newtons for one step on a cone of about a third of a kilogram: it flies off at several m/s.
    framework::ExplosionForce Blast{320.f, 3.5f, 0.6f};

    // A blast at a world point.
    void BlastAt(engine::Vec2 worldPoint);
    // Wires one cone's border reports to the count; called by the builder.
    void Watch(Cone cone);
    int OutOfSight() const;
    int Reports() const { return reports_; }

private:
    void Recount();
    int reports_ = 0;
};
