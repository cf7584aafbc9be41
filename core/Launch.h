#pragma once
// The start-up component of the first scene: waits briefly, loads "Main" and removes itself.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class Launch : public engine::Component {
public:
    static inline Launch* Instance = nullptr;

    // Clears Instance and destroys this object.
    void Close();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine LoadMain();
};
