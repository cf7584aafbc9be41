/*
 * Lays out a line board's pictures and keeps its cell highlights current. init hands the lines to
 * the touch controller, orders both columns and gives the cell at position i picture i, so equal
 * positions left and right form a pair. Restart resets cells and lines without reordering the
 * arrays, while CheckSelect derives the highlights from the selection and each cell's uiline.
 */
#include "levels/GameArea.h"

#include <string>
#include <utility>

#include "core/GamePlay.h"
#include "engine/core/Log.h"
#include "engine/runtime/Random.h"
#include "engine/ui/Image.h"
#include "levels/BaseImage.h"
#include "levels/Contral.h"
#include "levels/UILineRenderer.h"

void GameArea::init(const Level_Config& level, bool isrestart) {
    lev = &level;
    GamePlay* flow = GamePlay::Instance;
    if (flow != nullptr && flow->contral != nullptr) {
        // Comes before the empty check, so the controller gets this board's lines even when there
        // are no pictures to lay out.
        flow->contral->InitUils(uILines);
    } else {
        engine::Log::Warning("GameArea: no touch controller to hand the lines to");
    }
    if (level.IsEmpty()) return;
    const LevelAttribute& attribute = level.First();
    const int currentLevel = flow != nullptr ? flow->CurrentLevel : 0;

    // The shuffle works in place, so skipping it on a retry keeps the last arrangement.
    if (currentLevel != 1 && !isrestart) RandomImage(left);
    GivePictures(left, attribute.Sp_Left, "left");
    if (currentLevel == 1) {
        if (!isrestart && isFist && right.size() >= 3) {
            // A second pass over the reordered array would turn B, C, A into C, A, B.
            isFist = false;
            // A, B, C become B, C, A: level 1 always shows the same crossing lines to draw.
            std::swap(right[1], right[2]);
            std::swap(right[0], right[2]);
        }
    } else if (!isrestart) {
        RandomImage(right);
    }
    GivePictures(right, attribute.Sp_Right, "right");
}

void GameArea::GivePictures(std::vector<BaseImage*>& cells,
                            const std::vector<const engine::Sprite*>& pictures, const char* side) {
    for (size_t i = 0; i < cells.size(); ++i) {
        // Cells beyond the last picture keep what they showed before; surplus pictures are ignored
        // without a warning.
        if (i >= pictures.size()) {
            engine::Log::Warning(std::string("GameArea: the level has ") + std::to_string(pictures.size()) +
                                 " " + side + " pictures for " + std::to_string(cells.size()) + " cells");
            return;
        }
        if (cells[i] != nullptr) cells[i]->Init(static_cast<int>(i), pictures[i]);
    }
}

void GameArea::Restart() {
    for (BaseImage* cell : left)
        if (cell != nullptr) cell->ReStart();
    for (BaseImage* cell : right)
        if (cell != nullptr) cell->ReStart();
    for (UILineRenderer* line : uILines)
        if (line != nullptr) line->ReStart();
}

// Null cells are skipped first, so a null selection matches nothing and leaves only the linked
// cells highlighted.
void GameArea::CheckSelect(BaseImage* selected) {
    auto refresh = [selected](BaseImage* cell) {
        if (cell == nullptr) return;
        if (cell == selected) {
            cell->ShowFrame(true);
            if (cell->image_bg != nullptr) cell->image_bg->SetColor(cell->color1.WithAlpha(1.f));
        } else {
            cell->SetHighlight(cell->uiline != nullptr);
        }
    };
    for (BaseImage* cell : left) refresh(cell);
    for (BaseImage* cell : right) refresh(cell);
}

void GameArea::RandomImage(std::vector<BaseImage*>& cells) {
    const int count = static_cast<int>(cells.size());
    for (int i = 0; i < count; ++i) {
        // The draw may return i itself, in which case the cell stays put for this step.
        const int other = engine::Random::Range(0, count);
        if (other != i) std::swap(cells[static_cast<size_t>(i)], cells[static_cast<size_t>(other)]);
    }
}
