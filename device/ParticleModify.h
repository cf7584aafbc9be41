#pragma once
// Tints the material of each listed particle renderer.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

namespace engine {
class ParticleSystemRenderer;
}

class ParticleModify : public engine::Component {
public:
    std::vector<engine::ParticleSystemRenderer*> PsrColorNeedSets;

    // For each listed renderer in order: its own material instance, coloured c, assigned back.
    void SetColor(engine::Color c);
    const engine::FieldTable* DeclaredFields() const override;
};
