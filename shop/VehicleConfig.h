#pragma once
// The player car templates, picked by the profile's CarSkin.
#include <vector>

#include "engine/scene/SceneManager.h"

class VehicleConfig {
public:
    std::vector<engine::Template> playerCars;

    // The template at CarSkin clamped to the list; null when the list is empty.
    const engine::Template* GetCurrentCarPrefab() const;
};
