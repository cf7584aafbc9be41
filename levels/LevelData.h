#pragma once
// The level data model: what each entry of the level table holds and the two enumerations the boards
// share. Left picture i and right picture i form pair i.
#include <cassert>
#include <vector>

#include "engine/render/Sprite.h"

// The kind of board that plays a level.
enum class LevelSate { Line = 0, Drag = 1, Drag1 = 2, Drag2 = 3, Drag3 = 4 };

// The category of a picture in the drag levels.
enum class SpriteState { tree = 0, flower = 1, fruit = 2, plane = 3, car = 4 };

struct LevelAttribute {
    std::vector<const engine::Sprite*> Sp_Left;   // left column, or the draggable answers
    std::vector<const engine::Sprite*> Sp_Right;  // right column, or the slots
    ::LevelSate LevelSate = ::LevelSate::Line;
};

// One level's data; only the first attribute is read. No attribute: an empty entry.
struct Level_Config {
    std::vector<LevelAttribute> LevelConfig;

    // An entry without attributes.
    bool IsEmpty() const { return LevelConfig.empty(); }
    // The attribute the boards read; the entry must not be empty.
    const LevelAttribute& First() const {
        assert(!LevelConfig.empty() && "Level_Config::First on an empty entry");
        return LevelConfig.front();
    }
};

// One list of pictures (a round of the first drag level).
struct SpriteCon {
    std::vector<const engine::Sprite*> sp;
};
