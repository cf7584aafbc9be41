#pragma once
// The cones of the yard: bodies that a blast pushes away (nothing happens to a cone beyond the blast's
// reach) or a car knocks over, each reporting when it leaves and re-enters the screen. The counter shows
// how many are knocked over (turned onto a side, or knocked from where they stood), from 0 at the start.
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
        engine::Vec2 home{};  // where it stood at the start; Watch takes it from the cone's position
    };
    std::vector<Cone> Cones;
    engine::Text* Counter = nullptr;  // "Cones knocked over: n"
    // Newtons for one step on a cone of about a third of a kilogram: it flies off at several m/s.
    framework::ExplosionForce Blast{320.f, 3.5f, 0.6f};
    // A cone turned further than this from upright, or this far from where it stood, is knocked over.
    float KnockedOverDegrees = 45.f;
    float KnockedOverDistance = 0.5f;  // m

    // A blast at a world point.
    void BlastAt(engine::Vec2 worldPoint);
    // Wires one cone's border reports to the log; called by the builder.
    void Watch(Cone cone);
    int KnockedOver() const;
    // How many times a cone has left the screen.
    int Reports() const { return reports_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Show(int knockedOver);
    int reports_ = 0;
    int shown_ = -1;
};
