/*
 * Fills the question and answer cells of a turn-based drag board from parallel lists, matched by
 * index. Init uses the turn that idx already holds, and a later turn needs idx changed before
 * ChangeQues or ChangeQuSkin. A list that runs short is logged and ends the loop, leaving the
 * remaining cells as they were.
 */
#include "levels/DragLevel.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "levels/BaseImage.h"

void DragLevel::Init() {
    ChangeQues();
    // Swapped before the pictures are dealt by index, so Sp_an[0] lands on the cell that was
    // second; a further Init swaps the two back.
    RangAn();
    for (size_t i = 0; i < answ.size(); ++i) {
        if (i >= Sp_an.size() || i >= states.size()) {
            engine::Log::Warning("DragLevel: the template has " + std::to_string(answ.size()) +
                                 " answer cells for " + std::to_string(Sp_an.size()) + " pictures and " +
                                 std::to_string(states.size()) + " turns");
            return;
        }
        if (answ[i] == nullptr) continue;
        answ[i]->ChangeSkin(Sp_an[i]);
        answ[i]->state = states[i];
    }
}

const engine::Sprite* DragLevel::QuestionPicture(size_t i) const {
    // A negative idx becomes a huge value here and fails the range check below.
    const size_t turn = static_cast<size_t>(idx);
    if (turn >= Sp.size() || i >= Sp[turn].sp.size()) {
        engine::Log::Warning("DragLevel: turn " + std::to_string(idx) + " has no picture for question cell " +
                             std::to_string(i));
        return nullptr;
    }
    return Sp[turn].sp[i];
}

void DragLevel::ChangeQues() {
    for (size_t i = 0; i < ques.size(); ++i) {
        if (ques[i] == nullptr) continue;
        const engine::Sprite* picture = QuestionPicture(i);
        if (picture == nullptr) return;
        ques[i]->ChangeSkin(picture);
    }
}

void DragLevel::ChangeQuSkin() {
    for (size_t i = 0; i < ques.size(); ++i) {
        if (ques[i] == nullptr) continue;
        const engine::Sprite* picture = QuestionPicture(i);
        if (picture == nullptr) return;
        ques[i]->AnimaFode(picture);
    }
}

void DragLevel::RangAn() {
    if (answ.size() < 2) return;
    std::swap(answ[0], answ[1]);
}
