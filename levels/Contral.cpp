/*
 * Turns the pointer into moves on the live board: lines joining two cells, or pictures dragged
 * onto a target. Update reads the pointer once a frame into pointer_ and hands over to the handler
 * for the current kind of level. What must last between frames is kept in members: temp, select,
 * isTexture and uil for lines, temp, dragging_ and offset for dragged cells, temp1 and
 * draggingAnswer_ for answers. InitUils has to supply the lines before cells can be connected, and
 * ResetTouch lets go of whatever is picked.
 */
#include "levels/Contral.h"

#include "core/GamePlay.h"
#include "device/AudioManager.h"
#include "device/Vibrator.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "levels/BaseImage.h"
#include "levels/DragImage.h"
#include "levels/DragLevel.h"
#include "levels/DragLevel3.h"
#include "levels/GameArea.h"
#include "levels/ScreenPoint.h"
#include "levels/UIHint.h"
#include "levels/UILineRenderer.h"
#include "ui/GameScreen.h"
#include "ui/UIManager.h"

namespace {

// Hit tests go by these tags: the first marks what can be picked up, the second what can be
// dropped on. An object with another tag is passed over.
constexpr const char* kPickTag = "Player";
constexpr const char* kDropTag = "Select";
constexpr const char* kGuideParameter = "Guide";
constexpr const char* kDropSound = "SFX_CupCollected";
// The sorting targets are told apart by node name, so these must match the names in the scene.
constexpr const char* kPlaneTarget = "Select (1)";
constexpr const char* kCarTarget = "Select (2)";
// A wrong line's dashes and gaps, in line widths.
constexpr float kWrongDash = 2.5f;
// For a line whose sc is 4, the dash is 10 long and the gap 6.
constexpr float kWrongGap = 1.5f;
constexpr float kHighlightDragDistance = 10.f;

GameScreen* Screen() {
    return UIManager::Instance != nullptr ? UIManager::Instance->GameScreen : nullptr;
}

// Takes a pointer to member, so the caller names the guide while the checks for a missing screen
// or guide stay here.
void HideGuide(engine::SceneObject* GameScreen::*guide) {
    GameScreen* screen = Screen();
    if (screen != nullptr && screen->*guide != nullptr) (screen->*guide)->SetActive(false);
}

void PlayDropSound() {
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlaySound(kDropSound, 1.f);
}

}  // namespace

void Contral::Awake() {
    hits_.reserve(64);
}

void Contral::Update() {
    // Read in every frame, so that a press is judged as it goes down, whatever the state then.
    pointer_ = touch_.Read(BoardArea());
    GamePlay* flow = GamePlay::Instance;
    // The handlers below use GamePlay::Instance without a check of their own and rely on this one.
    // In the Result state the pointer is still read, but no move is made.
    if (flow == nullptr || flow->GameState == GameState::Result) return;
    switch (flow->LevelSate) {
        case LevelSate::Line:
            LineMode();
            break;
        case LevelSate::Drag:
            ContralDrag();
            break;
        case LevelSate::Drag1:
            ContralDrag1();
            break;
        case LevelSate::Drag2:
        case LevelSate::Drag3:
            ContralDrag2();
            break;
    }
}

engine::SceneObject* Contral::BoardArea() const {
    const GamePlay* flow = GamePlay::Instance;
    if (flow == nullptr) return nullptr;
    switch (flow->LevelSate) {
        case LevelSate::Line: {
            // A negative index turns into a huge unsigned number, so the one range test below
            // covers both ends.
            const auto index = static_cast<size_t>(flow->GameArIdx);
            GameArea* board = index < flow->GameAr.size() ? flow->GameAr[index] : nullptr;
            return board != nullptr ? &board->Object() : nullptr;
        }
        case LevelSate::Drag:
        case LevelSate::Drag1:
            return flow->level != nullptr ? &flow->level->Object() : nullptr;
        case LevelSate::Drag2:
        case LevelSate::Drag3:
            return flow->drag3 != nullptr ? &flow->drag3->Object() : nullptr;
    }
    return nullptr;
}

void Contral::InitUils(const std::vector<UILineRenderer*>& lines) {
    success = true;
    uils = lines;
    uil = uils.empty() ? nullptr : uils.front();
}

// Frees the cell from its line, if it has one, then chooses the line to draw next. Both ends must
// be let go, or the partner would keep pointing at a line that is no longer its own.
void Contral::UpdateUil(BaseImage* cell) {
    if (cell != nullptr && cell->uiline != nullptr) {
        UILineRenderer* line = cell->uiline;
        // The cell can be at either end of the line, so the partner is whichever end it is not. It
        // is read before the line is restored.
        BaseImage* other = line->baseimg[0] == cell ? line->baseimg[1] : line->baseimg[0];
        if (other != nullptr) {
            other->ShowFrame(false);
            other->uiline = nullptr;
            other->SetBackgroundAlpha(0.f);
        }
        line->Restore();
        cell->uiline = nullptr;
    }
    // Restores each unused line, which also clears a half-drawn one. There is no break, so the
    // last unused line becomes uil: with the first of three in use, uil ends as the third.
    for (UILineRenderer* line : uils) {
        if (line == nullptr || line->IsUsed) continue;
        line->Restore();
        uil = line;
    }
}

// Puts both ends on one point, so the line has no length. It stays in uil for the next press.
void Contral::CollapseLine() {
    if (uil == nullptr) return;
    uil->v1 = engine::Vec3::Zero();
    uil->v2 = engine::Vec3::Zero();
}

// Cells can be joined by a drag from one to the other or by two taps. temp is the cell the present
// press began on, select the cell kept from one touch to the next, and isTexture is true from a
// press on a cell until its release. Tapping a left cell sets select; tapping a right one then
// connects the two.
void Contral::LineMode() {
    GamePlay& flow = *GamePlay::Instance;
    if (animator == nullptr && flow.CurrentLevel == 1) {
        GameScreen* screen = Screen();
        if (screen != nullptr && screen->Guidefin != nullptr)
            animator = screen->Guidefin->GetComponent<engine::Animator>();
    }

    const engine::Vec2 pointer = pointer_.position;
    if (pointer_.down) {
        if (BaseImage* cell = CheckSecondUI(pointer)) {
            // Comes first because it chooses the free line whose start is set below.
            UpdateUil(cell);
            temp = cell;
            cell->SetHighlight(true);
            cell->SayName();
            if (uil != nullptr) {
                uil->v1 = cell->WorldPoint();
                uil->StartIsProblem = cell->isProblem;
            }
            cell->DoScale();
            isTexture = true;
        }
    }

    if (pointer_.held && isTexture) {
        // Moving off the start cell selects it, so that a release elsewhere can still connect it.
        if (CheckSecondUI(pointer) == nullptr && select != temp) {
            // An older selection gives way to the cell this drag started from, so only one cell is
            // selected at a time.
            if (select != nullptr) select->SetHighlight(false);
            select = temp;
            if (temp != nullptr) temp->SetHighlight(true);
        }
        if (uil != nullptr) uil->v2 = ScreenToWorld(pointer);
    }

    // Tested before the release, so a cancelled touch connects nothing even when up is set in the
    // same frame.
    if (pointer_.cancelled) {
        CancelLine();
        return;
    }
    if (pointer_.up) {
        if (isTexture) {
            BaseImage* end = CheckSecondUI(pointer);
            if (end == nullptr) {
                // Released over no cell: the line goes, but select keeps the start cell, so a
                // later tap can still finish the pair.
                CollapseLine();
            } else {
                end->SetHighlight(true);
                // Frees the end cell from an earlier line. It also restores the line being drawn,
                // which is not in use yet; Connect sets both of its ends again.
                UpdateUil(end);
                // No selection means the pointer was not seen off the cells during this touch: it
                // was a tap, or a drag straight from one cell to another.
                if (select == nullptr) {
                    if (temp != nullptr && temp->isProblem != end->isProblem) Connect(temp, end);
                    if (temp == end) {
                        select = end;  // a tap selects
                    } else if (temp != nullptr) {
                        temp->SetHighlight(false);
                    }
                } else if (select->isProblem != end->isProblem) {
                    Connect(select, end);
                    select = nullptr;
                } else {
                    // Both cells are on the same side, so the selection moves instead of
                    // connecting. The old highlight goes off before the new one comes on because
                    // select and end can be the same cell, which must end up lit.
                    CollapseLine();
                    select->SetHighlight(false);
                    select = end;
                    end->SetHighlight(true);
                }
            }
            isTexture = false;
        }
        if (select != nullptr && select->area != nullptr) select->area->CheckSelect(select);
    }
}

void Contral::CancelLine() {
    // A touch that began on no cell has nothing to undo, and a cell selected by an earlier tap
    // stays selected.
    if (!isTexture) return;
    isTexture = false;
    CollapseLine();
    // Nothing the cancelled touch picked stays picked: a later tap must not link it.
    if (temp != nullptr) temp->SetHighlight(false);
    if (select != nullptr) select->SetHighlight(false);
    select = nullptr;
}

// Joins two cells whether or not they match; the verdict waits until each line is in use. Cells
// and line refer to each other, and UpdateUil needs both directions to undo the link.
void Contral::Connect(BaseImage* a, BaseImage* b) {
    if (uil == nullptr) {
        engine::Log::Warning("Contral: no free line to connect with");
        return;
    }
    uil->IsUsed = true;
    a->uiline = uil;
    b->uiline = uil;
    uil->baseimg[0] = a;
    uil->baseimg[1] = b;
    uil->v1 = a->WorldPoint();
    uil->v2 = b->WorldPoint();
    a->SetBackgroundAlpha(1.f);
    b->SetBackgroundAlpha(1.f);
    b->DoScale();

    GamePlay& flow = *GamePlay::Instance;
    if (flow.CurrentLevel == 1 && animator != nullptr) {
        const int guided = animator->GetInteger(kGuideParameter);
        // The guide's number is the pair index plus one: for pair 2 it is 3. It moves on only when
        // both cells belong to the guided pair.
        if (guided == b->idx + 1 && guided == a->idx + 1) {
            // Has to follow the links made above, since it reads them to find the next pair still
            // to be joined.
            const int next = GetAnimatorIdx();
            if (next != guided) animator->SetInteger(kGuideParameter, next);
        }
    }
    // The hint ends only when the hinted pair itself is joined; -1 stands for no hint.
    if (HintIdx == b->idx && HintIdx == a->idx) {
        HintIdx = -1;
        if (flow.hint != nullptr) {
            flow.hint->Restore();
        } else {
            engine::Log::Warning("Contral: no hint guide to end");
        }
    }
    // Kept last because it can end the level, and by then the links, guide and hint are up to
    // date.
    CheckResult();
}

void Contral::CheckResult() {
    Vibrator::VibratorMedium();
    PlayDropSound();
    for (UILineRenderer* line : uils) {
        // One unused or null entry puts off the verdict. The vibration and sound above come with
        // each connection all the same.
        if (line == nullptr || !line->IsUsed) return;
    }
    if (!uils.empty()) CheckSuccess();
}

void Contral::CheckSuccess() {
    if (GameScreen* screen = Screen(); screen != nullptr && screen->Guidefin != nullptr)
        screen->Guidefin->SetActive(false);
    success = true;
    // The loop goes on after a wrong pair, so that each wrong line is marked before the level
    // fails. A line is right when both ends have the same idx.
    for (UILineRenderer* line : uils) {
        if (line == nullptr) continue;
        BaseImage* a = line->baseimg[0];
        BaseImage* b = line->baseimg[1];
        if (a != nullptr && b != nullptr && a->idx == b->idx) continue;
        // Red and dashed: a player who cannot tell red from the line's colour still sees which are wrong.
        if (line->lineRenderer != nullptr) {
            line->lineRenderer->SetColors(engine::Color::Red(), engine::Color::Red());
            line->lineRenderer->SetDash(kWrongDash * line->sc, kWrongGap * line->sc);
        }
        success = false;
    }
    GamePlay* flow = GamePlay::Instance;
    if (flow == nullptr) return;
    if (success) {
        flow->GameSuccess();
    } else {
        flow->GameFail();
    }
}

// Returns idx + 1 of the first left cell that has no matching line, or 0 when none is left. With
// left cells 2, 0, 1 and only pair 2 joined rightly, the result is 1. GameArIdx must be a valid
// index here.
int Contral::GetAnimatorIdx() const {
    const GamePlay* flow = GamePlay::Instance;
    if (flow == nullptr) return 0;
    const GameArea* board = flow->GameAr[static_cast<size_t>(flow->GameArIdx)];
    if (board == nullptr) return 0;
    for (const BaseImage* cell : board->left) {
        if (cell == nullptr) continue;
        const UILineRenderer* line = cell->uiline;
        const bool right = line != nullptr && line->baseimg[0] != nullptr && line->baseimg[1] != nullptr &&
                           line->baseimg[0]->idx == line->baseimg[1]->idx;
        if (!right) return cell->idx + 1;
    }
    return 0;
}

void Contral::SetInt() {
    if (animator != nullptr) animator->SetInteger(kGuideParameter, GetAnimatorIdx());
}

// Returns the first hit with the tag, in the order the raycast gives, so untagged objects ahead of
// it do not block the pick.
engine::SceneObject* Contral::FindTagged(engine::Vec2 position, const char* tag) {
    touch_.Raycast(BoardArea(), position, hits_);
    for (const engine::RaycastResult& hit : hits_) {
        if (hit.object != nullptr && hit.object->CompareTag(tag)) return hit.object;
    }
    return nullptr;
}

// Also null when the tagged object has no BaseImage; the search does not go on to the hits after
// it.
BaseImage* Contral::CheckSecondUI(engine::Vec2 position) {
    engine::SceneObject* object = FindTagged(position, kPickTag);
    return object != nullptr ? object->GetComponent<BaseImage>() : nullptr;
}

engine::SceneObject* Contral::CheckSecondUI1(engine::Vec2 position) {
    return FindTagged(position, kDropTag);
}

DragImage* Contral::CheckSecondUI2(engine::Vec2 position) {
    engine::SceneObject* object = FindTagged(position, kPickTag);
    return object != nullptr ? object->GetComponent<DragImage>() : nullptr;
}

// Slots and answers share the DragImage class, so only the tag tells a place to drop on from a
// picture to pick up.
DragImage* Contral::CheckSecondUI3(engine::Vec2 position) {
    engine::SceneObject* object = FindTagged(position, kDropTag);
    return object != nullptr ? object->GetComponent<DragImage>() : nullptr;
}

std::array<BaseImage*, 2> Contral::GetBaseImage() {
    std::array<BaseImage*, 2> bases{};
    const int k = GetAnimatorIdx();
    // A result of 3 makes HintIdx 2 and picks the left and right cells with idx 2. When nothing is
    // left to join, k is 0 and HintIdx becomes -1, the value for no hint.
    HintIdx = k - 1;
    const GamePlay* flow = GamePlay::Instance;
    const GameArea* board = flow != nullptr ? flow->GameAr[static_cast<size_t>(flow->GameArIdx)] : nullptr;
    if (board == nullptr) return bases;
    for (size_t i = 0; i < board->left.size(); ++i) {
        if (board->left[i] != nullptr && board->left[i]->idx == k - 1) bases[0] = board->left[i];
        // The right column may be shorter than the left, so its length is tested before each look.
        if (i < board->right.size() && board->right[i] != nullptr && board->right[i]->idx == k - 1)
            bases[1] = board->right[i];
    }
    return bases;
}

bool Contral::CarriedByKey() {
    // On a drag board a key never presses a picture but to carry the one it picked, and the pick has
    // said its name already.
    return engine::Runtime::Current().Input().PointerFromGesture();
}

// Carries the picked cell and returns a target only in the frame it is released over one. temp
// then still holds the cell, and the caller must take it and clear temp. On a miss the cell goes
// home and temp is cleared here.
engine::SceneObject* Contral::DragCell() {
    const engine::Vec2 pointer = pointer_.position;
    if (pointer_.down) {
        BaseImage* cell = CheckSecondUI(pointer);
        if (cell == nullptr) return nullptr;
        temp = cell;
        dragging_ = true;
        if (!CarriedByKey()) cell->SayName();
        // Keeps the grip point: a cell at (100, 50) pressed at (90, 45) gives (10, 5), so a
        // pointer at (200, 100) puts it at (210, 105). Without it the cell would jump to the
        // pointer.
        offset = cell->Transform().Position() - engine::Vec3{pointer};
        // Taken out of a slide back, which would fight the finger.
        engine::Tween::StopAll(cell->Object());
    }
    if (!dragging_ || temp == nullptr) return nullptr;
    if (pointer_.held) temp->Transform().SetPosition(engine::Vec3{pointer} + offset);
    if (!pointer_.up) return nullptr;
    // Every release ends the drag, so that a later press on empty space cannot move this cell.
    dragging_ = false;
    // A cancelled touch counts as a miss, even over a target.
    engine::SceneObject* target = pointer_.cancelled ? nullptr : CheckSecondUI1(pointer);
    if (target == nullptr) {
        temp->Transform().SetPosition(temp->StartPos);
        temp = nullptr;
    }
    return target;
}

// Flashes the fault picture where the drop was made, keeping its own depth, while the dropped cell
// slides home. AnimFault returns the flashed cell to its StartPos.
void Contral::Fault(DragLevel& level, BaseImage& cell, engine::Vec2 pointer) {
    if (level.Show != nullptr) {
        level.Show->Transform().SetPosition({pointer, level.Show->Transform().Position().z});
        level.Show->AnimFault(level.Sp_fault);
    }
    cell.AnimBack();
}

void Contral::ContralDrag() {
    engine::SceneObject* target = DragCell();
    if (target == nullptr) return;
    BaseImage* cell = temp;
    temp = nullptr;
    DragLevel* live = GamePlay::Instance->level;
    // The level's idx is the turn, and states[turn] is the category that turn asks for.
    const size_t turn = live != nullptr ? static_cast<size_t>(live->idx) : 0;
    if (live == nullptr || turn >= live->states.size()) {
        engine::Log::Warning("Contral: no drag level turn to drop on");
        cell->Transform().SetPosition(cell->StartPos);
        return;
    }
    if (cell->state != live->states[turn]) {
        Fault(*live, *cell, pointer_.position);
        return;
    }
    // Raised before the test below, which asks whether a turn is left. With three states, a right
    // drop on turn 1 makes it 2 and play goes on; one on turn 2 makes it 3 and ends the level.
    live->idx += 1;
    PlayDropSound();
    // A placed answer stays in the display cell, faded out: it must not be picked up again.
    cell->Object().SetTag("Untagged");
    engine::SceneObject* display = live->Show != nullptr ? &live->Show->Object() : nullptr;
    if (static_cast<size_t>(live->idx) < live->states.size()) {
        cell->Anim_Answ(display, false);
        HideGuide(&GameScreen::Guidefin1);
    } else {
        cell->Anim_Answ(display, true);
    }
}

void Contral::ContralDrag1() {
    engine::SceneObject* target = DragCell();
    if (target == nullptr) return;
    BaseImage* cell = temp;
    temp = nullptr;
    // The cast gives null both for no level and for a level of another kind, so one test covers
    // both.
    auto* live = dynamic_cast<DragLevel2*>(GamePlay::Instance->level);
    if (live == nullptr) {
        engine::Log::Warning("Contral: no sorting drag level to drop on");
        cell->Transform().SetPosition(cell->StartPos);
        return;
    }
    // The category and the target's name must agree; a cell of a category other than plane or car
    // is wrong on either target.
    const bool right = (cell->state == SpriteState::plane && target->Name() == kPlaneTarget) ||
                       (cell->state == SpriteState::car && target->Name() == kCarTarget);
    if (!right) {
        Fault(*live, *cell, pointer_.position);
        return;
    }
    live->idx_ans += 1;
    PlayDropSound();
    // The index of the picture just dropped: the first right drop raises idx_ans to 1, so
    // answers[0] is placed and entry 1 comes next.
    const size_t sorted = static_cast<size_t>(live->idx_ans - 1);
    if (sorted < live->answers.size()) live->PlaceSorted(cell->state, live->answers[sorted]);
    // One cell serves for all the pictures, so it goes back to its start and takes the next sprite
    // instead of staying on the target.
    cell->Transform().SetPosition(cell->StartPos);
    const size_t next = static_cast<size_t>(live->idx_ans);
    if (next < live->spriteStates.size()) {
        if (live->Answer != nullptr) live->Answer->state = live->spriteStates[next];
        if (next < live->answers.size()) cell->ChangeSkin(live->answers[next]);
        return;
    }
    cell->Object().SetActive(false);
    GamePlay::Instance->GameSuccess();
}

// temp1 can outlast a touch: after a missed drop the answer stays selected. draggingAnswer_ tells
// whether the present touch is the one moving it, so a press on empty space moves nothing.
void Contral::ContralDrag2() {
    DragLevel3* board = GamePlay::Instance->drag3;
    const engine::Vec2 pointer = pointer_.position;
    if (pointer_.down) {
        DragImage* answer = CheckSecondUI2(pointer);
        draggingAnswer_ = answer != nullptr;
        if (answer == nullptr) return;
        if (temp1 != nullptr) temp1->NoSelectImg();
        // The answer was already in a slot: the slot is emptied, the link removed and its count
        // taken back before the answer moves again.
        if (DragImage* slot = answer->obj) {
            slot->IsSucc = false;
            slot->CloseAn();
            answer->ShowPicture(true);
            answer->obj = nullptr;
            if (board != nullptr) board->idx -= 1;
        }
        temp1 = answer;
        answer->SelectImg();
        if (!CarriedByKey()) answer->SayName();
        offset = answer->Transform().Position() - engine::Vec3{pointer};
    }
    if (temp1 == nullptr || !draggingAnswer_) return;

    if (pointer_.held) {
        const engine::Vec3 to = engine::Vec3{pointer} + offset;
        // The highlight goes off once the answer has been dragged away from home.
        if ((to - temp1->StartPos).Length() > kHighlightDragDistance) temp1->NoSelectImg();
        temp1->Transform().SetPosition(to);
    }
    if (!pointer_.up) return;
    draggingAnswer_ = false;

    DragImage* slot = pointer_.cancelled ? nullptr : CheckSecondUI3(pointer);
    if (slot == nullptr) {
        temp1->Transform().SetPosition(temp1->StartPos);
        temp1->SelectImg();
        return;
    }
    // Read before IsSucc is set below, since afterwards it would be true for an empty slot too.
    const bool occupied = slot->IsSucc;
    HideGuide(&GameScreen::Guidefin2);
    PlayDropSound();
    slot->IsSucc = true;
    if (slot->image2 != nullptr) {
        slot->image2->SetSprite(temp1->sp);
        slot->image2->SetNativeSize();
    }
    // The answer that held the slot is shown at home again and its count taken back, so it can be
    // used elsewhere.
    if (occupied && slot->obj != nullptr) {
        DragImage* home = slot->obj;
        home->ShowPicture(true);
        home->Transform().SetPosition(home->StartPos);
        home->obj = nullptr;
        if (board != nullptr) board->idx -= 1;
    }
    // Linked both ways: picking up follows the answer to its slot, and replacing follows the slot
    // to its answer.
    slot->obj = temp1;
    temp1->obj = slot;
    temp1->ShowPicture(false);
    slot->ShowAn();
    if (board != nullptr) {
        // Called once the links and pictures are in place, so the board judges the finished drop.
        board->CheckSucc();
    } else {
        engine::Log::Warning("Contral: no drag-match board to count the drop");
    }
    temp1 = nullptr;
}

// Drops the selected answer and its highlight without moving it.
void Contral::Init1() {
    draggingAnswer_ = false;
    if (temp1 == nullptr) return;
    temp1->NoSelectImg();
    temp1 = nullptr;
}

// Forgets each picked cell but moves none of them. With the drag flags cleared, a pointer still
// held down moves nothing until a new press. The lines are left alone; InitUils replaces them.
void Contral::ResetTouch() {
    if (select != nullptr) select->SetHighlight(false);
    select = nullptr;
    temp = nullptr;
    isTexture = false;
    dragging_ = false;
    Init1();
}
