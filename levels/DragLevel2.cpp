/*
 * Sorts a shuffled run of pictures into two rows by category. Init1 shuffles pictures and
 * categories as pairs, then shows the one at idx_ans on the draggable cell; idx_ans is read here
 * but not advanced. PlaceSorted fills a row from its front, with one counter for each row.
 */
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/SceneObject.h"
#include "levels/BaseImage.h"
#include "levels/DragLevel.h"

void DragLevel2::Init1() {
    RandomSp_An();
    ChangeAnsSkin();
}

void DragLevel2::RandomSp_An() {
    // Both lists are swapped at the same indices, so unequal lengths would pair pictures with
    // wrong categories or index past the shorter list.
    if (answers.size() != spriteStates.size()) {
        engine::Log::Warning("DragLevel2: " + std::to_string(answers.size()) + " pictures but " +
                             std::to_string(spriteStates.size()) + " categories; not shuffled");
        return;
    }
    const int count = static_cast<int>(answers.size());
    for (int i = 0; i < count; ++i) {
        const int other = engine::Random::Range(0, count);
        if (other == i) continue;
        std::swap(answers[static_cast<size_t>(i)], answers[static_cast<size_t>(other)]);
        std::swap(spriteStates[static_cast<size_t>(i)], spriteStates[static_cast<size_t>(other)]);
    }
}

void DragLevel2::ChangeAnsSkin() {
    // A negative idx_ans becomes a huge size_t and fails the range checks below.
    const size_t at = static_cast<size_t>(idx_ans);
    if (Answer == nullptr || at >= answers.size() || at >= spriteStates.size()) {
        engine::Log::Warning("DragLevel2: no answer cell or no picture " + std::to_string(idx_ans) +
                             " to show");
        return;
    }
    Answer->ChangeSkin(answers[at]);
    Answer->state = spriteStates[at];
}

bool DragLevel2::PlaceSorted(SpriteState state, const engine::Sprite* picture) {
    // Every state other than plane goes to the car row.
    const bool plane = state == SpriteState::plane;
    std::vector<BaseImage*>& row = plane ? Ques_1 : Ques_2;
    int& filled = plane ? idx_qu1 : idx_qu2;
    if (filled < 0 || static_cast<size_t>(filled) >= row.size() ||
        row[static_cast<size_t>(filled)] == nullptr) {
        engine::Log::Warning(std::string("DragLevel2: no free cell for a sorted ") +
                             (plane ? "plane" : "car") + " (" + std::to_string(row.size()) + " cells)");
        return false;
    }
    BaseImage* cell = row[static_cast<size_t>(filled)];
    cell->ChangeSkin(picture);
    cell->Object().SetActive(true);
    // Raised only on success: with three cells and filled at 2, the picture lands in row[2],
    // filled becomes 3 and the next call returns false.
    filled += 1;
    return true;
}
