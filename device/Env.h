#pragma once
// The scene's fog colour, applied at the first frame (and whenever Apply is called). The render settings
// are the runtime's, not the scene's, so a scene that lies over another one (the yard over the hall)
// turns its fog on through EnableFog and hands the settings back as they were when it goes.
#include "engine/core/Math.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

class Env : public engine::Component {
public:
    engine::Color FogColor = engine::Color::White();
    // With it, Apply also turns the fog on between these depths in front of the camera.
    bool EnableFog = false;
    float FogStartDistance = 0.f;
    float FogEndDistance = 300.f;

    // Sets the scene's fog colour to FogColor (and the fog itself with EnableFog).
    void Apply();
    const engine::FieldTable* DeclaredFields() const override;

protected:
    void Start() override { Apply(); }
    void OnDestroy() override;

private:
    engine::RenderSettings before_;  // as the first Apply found them
    bool applied_ = false;
};
