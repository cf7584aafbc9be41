#pragma once
// The drag-match board (levels of kind Drag2 and Drag3). Placeholder: the board comes with the
// drag-match levels; the game flow already hands it its level.
#include "engine/scene/Component.h"
#include "levels/LevelData.h"

class DragLevel3 : public engine::Component {
public:
    // Lays the level out on the board (comes with the drag-match board).
    void InitGame(const Level_Config& /*level*/, bool /*isrestart*/) {}
};
