#pragma once
// The level table in the scene: entry i is level i + 1.
#include <vector>

#include "engine/scene/Component.h"
#include "levels/LevelData.h"

class GameConfig : public engine::Component {
public:
    std::vector<Level_Config> levels;
};
