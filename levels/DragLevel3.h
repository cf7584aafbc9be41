#pragma once
// The drag-match board (levels of kind Drag2 and Drag3): a row of slots with question pictures and a set
// of answers; every answer is dragged onto the slot it matches, and the board is judged once all lie on
// slots. The arrays are permuted in place by the shuffles: an object's meaning is its idx.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "levels/LevelData.h"

class DragImage;

class DragLevel3 : public engine::Component {
public:
    std::vector<DragImage*> Answs;  // the answers in play
    std::vector<DragImage*> Quess;  // the slots in play, as many as answers
    const Level_Config* lev = nullptr;
    int idx = 0;  // answers lying on slots
    engine::Color Succ = engine::Color::Hex(0x2e9e5b);
    engine::Color fail = engine::Color::Hex(0xe5533d);
    bool isFist = true;  // level 5's fixed arrangement not applied yet
    // The verdict marks shown on the slots when judged.
    const engine::Sprite* markRight = nullptr;
    const engine::Sprite* markWrong = nullptr;

    // Lays the level out: shuffles (except on level 5) and gives every answer and slot its picture.
    void InitGame(const Level_Config& level, bool isrestart);
    // Counts a placement; judges the board once every answer lies on a slot.
    void CheckSucc();
    // Colours every placement right or wrong; true when all are right.
    bool IsSucc();
    // Shuffles in place: every position swapped with one drawn from the whole array.
    static void RangeImage(std::vector<DragImage*>& images);

private:
    // The layout authored for the board, captured at the first lay-out: a level with fewer pairs plays
    // on the first objects of each, re-centred on the same line.
    struct Layout {
        std::vector<DragImage*> objects;
        std::vector<engine::Vec3> places;
    };
    void CaptureLayout();
    size_t PairsToPlay(const LevelAttribute& attribute) const;
    static void FitInPlay(const Layout& layout, size_t count, std::vector<DragImage*>& inPlay);

    bool captured_ = false;
    Layout answers_;
    Layout slots_;
};
