#pragma once
// A line board: the left and right cells, one line per pair, and the layout of a level's pictures on
// the cells. The cell arrays are permuted in place by the shuffles: a cell's meaning is its idx.
#include <vector>

#include "engine/scene/Component.h"
#include "levels/LevelData.h"

class BaseImage;
class UILineRenderer;

class GameArea : public engine::Component {
public:
    std::vector<BaseImage*> left;
    std::vector<BaseImage*> right;
    std::vector<UILineRenderer*> uILines;
    const Level_Config* lev = nullptr;
    bool isFist = true;  // level 1's fixed arrangement not applied yet

    // Lays the level out: shuffles (except on level 1 and on a retry) and gives every cell its picture.
    void init(const Level_Config& level, bool isrestart);
    // Clears every cell's link and frame and every line.
    void Restart();
    // Highlights the selected cell and the linked ones; the others go plain.
    void CheckSelect(BaseImage* selected);
    // Shuffles in place: every position swapped with one drawn from the whole array.
    static void RandomImage(std::vector<BaseImage*>& cells);

private:
    static void GivePictures(std::vector<BaseImage*>& cells,
                             const std::vector<const engine::Sprite*>& pictures, const char* side);
};
