/*
 * Keeps a list of cones, pushes them with a shared blast and recounts the fallen ones each frame
 * from their present pose. Nothing is latched, so a cone set upright again at its home leaves the
 * count. Watch must see a cone where it should stand, since distance is measured from there.
 */
#include "yard/YardCones.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/BoundTexts.h"
#include "engine/ui/Text.h"
#include "framework/lifetime/ObjectOnScreenBorderEvent.h"

void YardCones::BlastAt(engine::Vec2 worldPoint) {
    for (const Cone& cone : Cones)
        if (cone.body != nullptr)
            framework::SceneExtension::AddExplosionForce(*cone.body, {worldPoint.x, worldPoint.y, 0.f},
                                                         Blast);
}

void YardCones::Watch(Cone cone) {
    if (cone.body != nullptr) cone.home = cone.body->Transform().Position().XY();
    Cones.push_back(cone);
    if (cone.border == nullptr) return;
    // Captured by value as a number from 1, which stays valid when the vector grows and moves its
    // cones.
    const size_t number = Cones.size();
    cone.border->onOutBorder.Subscribe([this, number] {
        ++reports_;
        engine::Log::Info("yard: cone " + std::to_string(number) + " left the screen");
    });
}

int YardCones::KnockedOver() const {
    int count = 0;
    for (const Cone& cone : Cones) {
        if (cone.body == nullptr) continue;
        const engine::RectTransform& t = cone.body->Transform();
        // The turn about the view axis, folded to 0..180 degrees away from upright.
        const float turn = std::fmod(std::abs(t.EulerAngles().z), 360.f);
        // Taking the shorter way round makes 350 degrees a lean of 10, still upright, while 270
        // becomes 90 and counts as tipped.
        const bool tipped = std::min(turn, 360.f - turn) > KnockedOverDegrees;
        if (tipped || (t.Position().XY() - cone.home).Length() > KnockedOverDistance) ++count;
    }
    return count;
}

void YardCones::Start() {
    Show(KnockedOver());
}

void YardCones::Update() {
    // The text changes only when the count does: a steady frame builds no string.
    if (const int count = KnockedOver(); count != shown_) Show(count);
}

void YardCones::Show(int knockedOver) {
    shown_ = knockedOver;
    if (Counter != nullptr) engine::SetTextKey(*Counter, "yard.cones", {std::to_string(knockedOver)});
}
