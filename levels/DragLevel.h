#pragma once
// The two drag levels made from templates: level 10 plays turns (drag the answer of the asked category
// into the display cell), level 20 sorts pictures onto the plane and car targets. Neither can be lost:
// a wrong drop only flashes the fault picture. The touch controller moves the pictures.
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "levels/LevelData.h"

class BaseImage;

class DragLevel : public engine::Component {
public:
    const engine::Sprite* Sp_fault = nullptr;  // flashed on a wrong drop
    BaseImage* Show = nullptr;                 // the display cell: right answers go in, faults flash
    std::vector<SpriteState> states;           // the category each turn asks for; one per turn
    std::vector<SpriteCon> Sp;                 // Sp[r].sp[i]: question cell i's picture in turn r
    std::vector<const engine::Sprite*> Sp_an;  // one per answer cell
    std::vector<BaseImage*> ques;              // the question cells
    std::vector<BaseImage*> answ;              // the draggable answer cells, tagged "Player"
    int idx = 0;                               // the current turn

    // Sets up turn 0: its questions, and every answer cell's picture and category.
    void Init();
    // Shows turn idx's question pictures at once.
    void ChangeQues();
    // Cross-fades the question cells to turn idx's pictures.
    void ChangeQuSkin();
    // Swaps the first two answer cells.
    void RangAn();

protected:
    // The picture of question cell i in turn idx; null (logged) when the template lacks it.
    const engine::Sprite* QuestionPicture(size_t i) const;
};

// The sorting level: planes go to "Select (1)", cars to "Select (2)".
class DragLevel2 : public DragLevel {
public:
    std::vector<BaseImage*> Ques_1;              // fills with the sorted planes; hidden at first
    std::vector<BaseImage*> Ques_2;              // fills with the sorted cars; hidden at first
    BaseImage* Answer = nullptr;                 // the one draggable cell, tagged "Player"
    std::vector<const engine::Sprite*> answers;  // the pictures to sort
    std::vector<SpriteState> spriteStates;       // their categories, in the same order
    int idx_ans = 0;                             // the picture being sorted
    int idx_qu1 = 0;                             // filled cells of Ques_1
    int idx_qu2 = 0;                             // filled cells of Ques_2

    // Shuffles the pictures and shows the first.
    void Init1();
    // Shuffles answers and spriteStates together: each position swapped with one drawn from all.
    void RandomSp_An();
    // Shows answers[idx_ans] on Answer with its category.
    void ChangeAnsSkin();
    // Puts a sorted picture into the next free cell of its category's row; false (logged) when full.
    bool PlaceSorted(SpriteState state, const engine::Sprite* picture);
};
