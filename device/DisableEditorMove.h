#pragma once
// A flag for editing tools only; nothing reads it while the game runs.
#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

class DisableEditorMove : public engine::Component {
public:
    bool Enable = true;

    const engine::FieldTable* DeclaredFields() const override;
};
