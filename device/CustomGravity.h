#pragma once
// A gravity of its own for a body: the engine's gravity is switched off and, at every physics step, an
// acceleration of globalGravity x gravityScale along the world's up axis is added, whatever the mass.
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

namespace engine {
class Rigidbody2D;
}

class CustomGravity : public engine::Component {
public:
    engine::Rigidbody2D* Rigidbody = nullptr;
    float gravityScale = 1.f;
    float globalGravity = -9.81f;

    const engine::FieldTable* DeclaredFields() const override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Step();
};
