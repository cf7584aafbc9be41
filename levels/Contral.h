#pragma once
// The touch controller of the puzzle boards: every frame it reads the primary pointer and, by the kind
// of the level in play, draws and links lines on a line board (and judges the board once every line is
// in use) or drags pictures on a drag board. It reads the pointer as the board in play sees it: a press
// that a screen, popup, panel or advert over the board took never reaches the board (engine::PointerArea).
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerArea.h"

namespace engine {
class Animator;
class EventSystem;
class SceneObject;
}  // namespace engine
class BaseImage;
class DragImage;
class DragLevel;
class UILineRenderer;

class Contral : public engine::Component {
public:
    UILineRenderer* uil = nullptr;                   // the free line the next connection uses
    std::vector<UILineRenderer*> uils;               // the active line board's lines
    BaseImage* select = nullptr;                     // the selected cell
    bool isTexture = false;                          // a line is being drawn
    int HintIdx = -1;                                // the pair the hint shows, -1 for none
    BaseImage* temp = nullptr;                       // where the current drawing or drag started
    engine::Vec3 offset{};                           // pointer to dragged object, at pick-up
    engine::Animator* animator = nullptr;            // the level-1 guide's animator
    DragImage* temp1 = nullptr;                      // the picked answer of the drag-match board
    engine::GraphicRaycaster* m_CanvasUI = nullptr;  // the game canvas's raycaster (scene reference)
    engine::EventSystem* eventSystem = nullptr;
    bool success = true;  // verdict of the last judgement

    // Takes a line board's lines; the first becomes the free one.
    void InitUils(const std::vector<UILineRenderer*>& lines);
    // Frees the cell's line at both ends, collapses every free line and picks the last free one.
    void UpdateUil(BaseImage* cell);
    // The 1-based pair of the first left cell not correctly linked, 0 when all are.
    int GetAnimatorIdx() const;
    // Points the level-1 guide at the first pair not yet solved.
    void SetInt();
    // Feedback of a connection; judges the board once every line is in use.
    void CheckResult();
    // Turns wrong lines red and reports the verdict.
    void CheckSuccess();

    // The board in play, whose presses this controller takes: the active line board, the live drag level
    // or the active drag-match board; none outside a level.
    engine::SceneObject* BoardArea() const;

    // The lookups see the board in play only where nothing covers it. The cell tagged "Player" under a
    // screen point, nearest first; none when there is none.
    BaseImage* CheckSecondUI(engine::Vec2 position);
    // The object tagged "Select" under a screen point.
    engine::SceneObject* CheckSecondUI1(engine::Vec2 position);
    // The drag-match answer tagged "Player" under a screen point.
    DragImage* CheckSecondUI2(engine::Vec2 position);
    // The drag-match slot tagged "Select" under a screen point.
    DragImage* CheckSecondUI3(engine::Vec2 position);

    // The two cells of the first pair not correctly linked (left, right), for the hint; sets HintIdx
    // (-1 and no cells when every pair is right).
    std::array<BaseImage*, 2> GetBaseImage();

    // Level 10: drag the answer of the turn's category into the display cell.
    void ContralDrag();
    // Level 20: drag the shown picture onto the target of its category.
    void ContralDrag1();
    // Drag-match boards: pick answers up, drop them on slots, pick them off again.
    void ContralDrag2();
    // Drops the picked drag-match answer, if any (a board was laid out afresh).
    void Init1();
    // Forgets every selection, press and drag of the attempt before (a level is being loaded): the cells
    // they point at may show other pictures now.
    void ResetTouch();

protected:
    void Awake() override;
    void Update() override;

private:
    void LineMode();
    // Picks up, moves and returns a "Player" cell; the "Select" target it was released over, else none.
    engine::SceneObject* DragCell();
    // Whether this frame's press is a key carrying a picked picture rather than a finger.
    static bool CarriedByKey();
    // The wrong-drop feedback of the drag levels: the fault picture at the finger, the cell slides back.
    static void Fault(DragLevel& level, BaseImage& cell, engine::Vec2 pointer);
    void Connect(BaseImage* a, BaseImage* b);
    void CollapseLine();
    // A cancelled touch calls the line in progress off: nothing linked, nothing left selected.
    void CancelLine();
    engine::SceneObject* FindTagged(engine::Vec2 position, const char* tag);

    engine::PointerArea touch_;                // the pointer as the board in play sees it
    engine::PointerFrame pointer_;             // this frame's, read once at the top of the frame
    std::vector<engine::RaycastResult> hits_;  // reused by every lookup
    // A drag level's cell is being dragged. Kept apart from `temp`, which the line mode leaves set, so
    // that a stale line cell is never moved.
    bool dragging_ = false;
    // The picked drag-match answer is being dragged: only a press on an answer picks it up, so after a
    // drop beside the slots it stays picked (and looks it) but a press on empty space does not move it.
    bool draggingAnswer_ = false;
};
