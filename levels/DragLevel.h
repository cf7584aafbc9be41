#pragma once
// The two drag levels made from templates (levels 10 and 20). Placeholder: their turns, sorting and
// pictures come with the drag levels; the game flow and the cells already call these operations.
#include "engine/scene/Component.h"

class DragLevel : public engine::Component {
public:
    // Sets up turn 0 (comes with the drag levels).
    void Init() {}
    // Cross-fades the question cells to the current turn (comes with the drag levels).
    void ChangeQuSkin() {}
};

class DragLevel2 : public DragLevel {
public:
    // Shuffles the pictures and shows the first (comes with the drag levels).
    void Init1() {}
};
