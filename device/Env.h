#pragma once
// The scene's fog colour, applied at the first frame (and whenever Apply is called).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

class Env : public engine::Component {
public:
    engine::Color FogColor = engine::Color::White();

    // Sets the scene's fog colour to FogColor.
    void Apply();
    const engine::FieldTable* DeclaredFields() const override;

protected:
    void Start() override { Apply(); }
};
