/*
 * Pushes the cones with a blast and shows how many are off the screen. Watch stores a cone and
 * subscribes to its border reports, and each report has Recount count afresh through OutOfSight,
 * so no running total can drift.
 */
#include "yard/YardCones.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "framework/lifetime/ObjectOnScreenBorderEvent.h"

void YardCones::BlastAt(engine::Vec2 worldPoint) {
    for (const Cone& cone : Cones)
        if (cone.body != nullptr)
            framework::SceneExtension::AddExplosionForce(*cone.body, {worldPoint.x, worldPoint.y, 0.f},
                                                         Blast);
}

void YardCones::Watch(Cone cone) {
    Cones.push_back(cone);
    // A cone without a border component still takes blasts but is never counted.
    if (cone.border == nullptr) return;
    // Taken after the push, so the first cone is logged as 1.
    const size_t number = Cones.size();
    cone.border->onOutBorder.Subscribe([this, number] {
        ++reports_;
        engine::Log::Info("yard: cone " + std::to_string(number) + " left the screen");
        Recount();
    });
    cone.border->onInBorder.Subscribe([this] { Recount(); });
}

int YardCones::OutOfSight() const {
    int count = 0;
    // A border that has not started yet is not counted as out of sight.
    for (const Cone& cone : Cones)
        if (cone.border != nullptr && cone.border->HasStarted() && !cone.border->IsInBorder()) ++count;
    return count;
}

void YardCones::Recount() {
    if (Counter != nullptr) Counter->SetText("Cones out of sight: " + std::to_string(OutOfSight()));
}
