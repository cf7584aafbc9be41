#pragma once
// Destroys its own object `delay` game seconds after its first frame.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

class AutoDestroy : public engine::Component {
public:
    float delay = 0.3f;

    const engine::FieldTable* DeclaredFields() const override;

protected:
    void Start() override;

private:
    engine::Routine DestroyLater();
};
