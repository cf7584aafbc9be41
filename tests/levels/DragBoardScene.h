/*
 * Builds the drag scene in code and gives tests the means to drive and read it. BuildAll runs
 * first: it lets the base class build its scene, then adds the match boards, the hint and the
 * sound player, and hands the flow two templates. The flow calls a template to make a drag level
 * under the parent it passes. After that DragTo plays pointer input frame by frame, and At,
 * PictureOf and DropSounds read the outcome. The scene objects are reached through plain pointers
 * that the fixture does not free.
 */
#pragma once
// The line-board test scene with what the drag tests need on top: small templates of the two drag
// levels, two drag-match boards of four answers and four slots, the sound player (to count drop sounds)
// and the hint guide with its finger.
#include <string>
#include <vector>

#include "device/AudioManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ModelAudioDevice.h"
#include "engine/tween/Tween.h"
#include "levels/DragImage.h"
#include "levels/DragLevel.h"
#include "levels/DragLevel3.h"
#include "levels/LineBoardScene.h"
#include "levels/UIHint.h"

namespace boardtest {

// Given to both match boards as their result colours, so a test can compare a cell's colour with
// the very constant the board was set up with.
inline const engine::Color kSucc{0.f, 0.6f, 1.f, 1.f};
inline const engine::Color kFail{1.f, 0.5f, 0.f, 1.f};
// Outlives the runtime, whose sound player borrows it.
inline const engine::AudioClip kCup{"SFX_CupCollected", "", 0.5f};

// The pointers to boards, hint and device stay null until BuildAll has run, so a test must call it
// before using them.
class DragBoardScene : public LineBoardScene {
protected:
    // A drag-match entry of `pairs` pictures per side: answers "<tag>A<i>", slots "<tag>S<i>".
    Level_Config MatchLevel(LevelSate kind, int pairs, const std::string& tag) {
        Level_Config entry;
        LevelAttribute attribute;
        attribute.LevelSate = kind;
        // The index ties the two sides together: answer i belongs to slot i. Two pairs with the
        // tag "x" give xA0, xA1 on the left and xS0, xS1 on the right; zero pairs leave both lists
        // empty.
        for (int i = 0; i < pairs; ++i) {
            attribute.Sp_Left.push_back(Picture(tag + "A" + std::to_string(i)));
            attribute.Sp_Right.push_back(Picture(tag + "S" + std::to_string(i)));
        }
        entry.LevelConfig.push_back(attribute);
        return entry;
    }

    // Builds the line-board scene, then the drag parts; the first frame has not run yet.
    void BuildAll(std::vector<Level_Config> table, int levelNum) {
        // Has to come first, because everything below uses the `flow` that it sets up. The table
        // is moved, so it must not be read after this line.
        Build(std::move(table), levelNum);
        // Lives until the function returns, so it spans every object created below.
        engine::BuildScope build(rt);
        auto& canvas = *flow->LevelPar;
        match[0] = BuildMatchBoard(canvas, "Gamelev0");
        match[1] = BuildMatchBoard(canvas, "Gamelev1");
        flow->Gamelev = {match[0], match[1]};
        // Nothing is built here: the level is made each time the template is called. It captures
        // `this`, so the fixture must outlive any call the flow makes.
        flow->drag = [this](engine::SceneObject* parent) -> engine::SceneObject& {
            return TurnLevel(parent);
        };
        flow->drag1 = [this](engine::SceneObject* parent) -> engine::SceneObject& {
            return SortLevel(parent);
        };

        auto& hintObject = engine::SceneObject::Create("Hint", &canvas);
        hintObject.AddComponent<engine::LineRenderer>();
        hint = &hintObject.AddComponent<UIHint>();
        hint->sc = 8.f;
        hint->Finger = &engine::SceneObject::Create("Finger", &hintObject);
        // The finger is drawn over the board, so its picture must not catch the presses meant for
        // the cells below it.
        hint->Finger->AddComponent<engine::Image>().raycastTarget = false;
        hint->Finger->SetActive(false);
        flow->hint = hint;

        auto& soundObject = engine::SceneObject::Create("AudioManager");
        soundObject.AddComponent<AudioManager>().audioClips = {&kCup};
        // Gives null when the runtime uses another kind of audio device, and DropSounds checks for
        // that.
        device = dynamic_cast<engine::ModelAudioDevice*>(&rt.Audio().Device());
    }

    // Returns -1 without a counting device, so a test that expects 0 sounds fails instead of
    // taking the missing device for silence.
    int DropSounds() const { return device != nullptr ? device->PlayCount("SFX_CupCollected") : -1; }

    // A cell at a canvas point: a hit area of its own, the picture on a child.
    static BaseImage& MakeCell(engine::SceneObject& parent, const std::string& name, engine::Vec2 at,
                               const char* tag = "Untagged") {
        // The outer image takes the pointer and carries the tag, while the picture on the child
        // ignores it. A press therefore always meets the tagged object, whatever the picture
        // shows. Cells that can be dragged are made with the tag "Player".
        auto& object = engine::SceneObject::Create(name, &parent);
        object.SetTag(tag);
        object.Transform().Place({0.f, 0.f}, at, {140.f, 140.f});
        object.AddComponent<engine::Image>();
        auto& cell = object.AddComponent<BaseImage>();
        auto& picture = engine::SceneObject::Create("Picture", &object);
        cell.image = &picture.AddComponent<engine::Image>();
        cell.image->raycastTarget = false;
        return cell;
    }

    // The display cell inside its drop target; its fault picture is transparent until a wrong drop.
    BaseImage& Display(engine::SceneObject& target) {
        auto& object = engine::SceneObject::Create("Show", &target);
        object.Transform().Place({0.5f, 0.5f}, {0.f, 0.f}, {180.f, 180.f});
        auto& show = object.AddComponent<BaseImage>();
        auto& picture = engine::SceneObject::Create("Fault", &object);
        show.image = &picture.AddComponent<engine::Image>();
        // The picture covers part of the drop target, so it has to let the pointer through to the
        // target behind it.
        show.image->raycastTarget = false;
        show.image->SetAlpha(0.f);
        return show;
    }

    // Level 10: three turns (tree, flower, fruit), two question cells, three answers.
    engine::SceneObject& TurnLevel(engine::SceneObject* parent) {
        // The lists run in parallel: for turn r, `states` names the wanted kind and row r of `Sp`
        // holds the two question pictures. Turn 1, for example, asks for a flower and shows "Q10"
        // and "Q11".
        auto& root = engine::SceneObject::Create("Drag10", parent);
        root.Transform().Stretch();
        auto& level = root.AddComponent<DragLevel>();
        level.Sp_fault = Picture("fault");
        level.states = {SpriteState::tree, SpriteState::flower, SpriteState::fruit};
        for (int r = 0; r < 3; ++r)
            level.Sp.push_back(
                {{Picture("Q" + std::to_string(r) + "0"), Picture("Q" + std::to_string(r) + "1")}});
        level.Sp_an = {Picture("tree"), Picture("flower"), Picture("fruit")};
        for (int i = 0; i < 2; ++i)
            level.ques.push_back(
                &MakeCell(root, "Question" + std::to_string(i), {260.f + 200.f * i, 1000.f}));
        auto& target = engine::SceneObject::Create("Select", &root);
        target.SetTag("Select");
        target.Transform().Place({0.f, 0.f}, {360.f, 700.f}, {240.f, 240.f});
        target.AddComponent<engine::Image>();
        level.Show = &Display(target);
        for (int i = 0; i < 3; ++i) {
            BaseImage& answer =
                MakeCell(root, "Answer" + std::to_string(i), {160.f + 200.f * i, 300.f}, "Player");
            // Gives the pictures in list order, so the level starts from a known arrangement
            // before it does its own setup.
            answer.ChangeSkin(level.Sp_an[static_cast<size_t>(i)]);
            level.answ.push_back(&answer);
        }
        return root;
    }

    // Level 20: two planes and two cars, sorted onto "Select (1)" and "Select (2)".
    engine::SceneObject& SortLevel(engine::SceneObject* parent) {
        // `answers` and `spriteStates` are parallel lists, so index 2 is both "car0" and the kind
        // car. Changing the order of one without the other would make right drops count as wrong.
        auto& root = engine::SceneObject::Create("Drag20", parent);
        root.Transform().Stretch();
        auto& level = root.AddComponent<DragLevel2>();
        level.Sp_fault = Picture("fault");
        level.answers = {Picture("plane0"), Picture("plane1"), Picture("car0"), Picture("car1")};
        level.spriteStates = {SpriteState::plane, SpriteState::plane, SpriteState::car, SpriteState::car};
        for (int side = 0; side < 2; ++side) {
            auto& target = engine::SceneObject::Create(side == 0 ? "Select (1)" : "Select (2)", &root);
            target.SetTag("Select");
            target.Transform().Place({0.f, 0.f}, {side == 0 ? 200.f : 520.f, 900.f}, {300.f, 300.f});
            target.AddComponent<engine::Image>();
            for (int i = 0; i < 2; ++i) {
                BaseImage& cell = MakeCell(target, "Sorted" + std::to_string(i), {40.f + 120.f * i, 150.f});
                // Sorted cells start hidden, since nothing has been sorted yet. Side 0 fills
                // `Ques_1` and side 1 `Ques_2`, in step with the target names "Select (1)" and
                // "Select (2)".
                cell.Object().SetActive(false);
                (side == 0 ? level.Ques_1 : level.Ques_2).push_back(&cell);
            }
        }
        // Both targets share one fault display, so it sits in a holder of its own instead of
        // inside either target.
        auto& faultHolder = engine::SceneObject::Create("FaultHolder", &root);
        faultHolder.Transform().Place({0.f, 0.f}, {360.f, 600.f}, {200.f, 200.f});
        level.Show = &Display(faultHolder);
        // A single cell offers the pictures one after another, unlike level 10 with its three
        // answer cells.
        level.Answer = &MakeCell(root, "Answer", {360.f, 300.f}, "Player");
        return root;
    }

    // A drag-match board: four slots in a row at the top, four answers in a row below.
    DragLevel3* BuildMatchBoard(engine::SceneObject& canvas, const char* name) {
        auto& boardObject = engine::SceneObject::Create(name, &canvas);
        boardObject.Transform().Stretch();
        auto& board = boardObject.AddComponent<DragLevel3>();
        board.Succ = kSucc;
        board.fail = kFail;
        board.markRight = Picture("check");
        board.markWrong = Picture("cross");
        for (int i = 0; i < 4; ++i) board.Quess.push_back(&MatchImage(boardObject, "Slot", i, 900.f, true));
        for (int i = 0; i < 4; ++i)
            board.Answs.push_back(&MatchImage(boardObject, "Answer", i, 300.f, false));
        // Switched off only when all parts are in place; whoever shows the board has to activate
        // it.
        boardObject.SetActive(false);
        return &board;
    }

    // Builds both kinds of cell. Slot and answer i share a column at x = 120 + 160 * i, so i = 2
    // puts both at 440. They differ in tag, in height and in the extra parts that only a slot
    // gets.
    DragImage& MatchImage(engine::SceneObject& board, const char* kind, int i, float y, bool slot) {
        auto& object = engine::SceneObject::Create(kind + std::to_string(i), &board);
        object.SetTag(slot ? "Select" : "Player");
        object.Transform().Place({0.f, 0.f}, {120.f + 160.f * i, y}, {140.f, 140.f});
        object.AddComponent<engine::Image>().SetColor(kCellColor);
        auto& image = object.AddComponent<DragImage>();
        auto& picture = engine::SceneObject::Create("Picture", &object);
        image.image1 = &picture.AddComponent<engine::Image>();
        image.image1->raycastTarget = false;
        image.Select = &engine::SceneObject::Create("Select", &object);
        image.Select->AddComponent<engine::Image>().raycastTarget = false;
        image.Select->SetActive(false);
        // Only slots get the overlay `image2` and the `mark`; for answers this function leaves
        // both unset. The mark starts hidden, the overlay object active.
        if (slot) {
            auto& overlay = engine::SceneObject::Create("Placed", &object);
            overlay.Transform().Place({0.5f, 0.f}, {0.f, -60.f}, {100.f, 100.f});
            image.image2 = &overlay.AddComponent<engine::Image>();
            image.image2->raycastTarget = false;
            auto& mark = engine::SceneObject::Create("Mark", &object);
            image.mark = &mark.AddComponent<engine::Image>();
            image.mark->raycastTarget = false;
            mark.SetActive(false);
        }
        return image;
    }

    // Press on `from`, move on the way, release on `to`.
    void DragTo(engine::Vec2 from, engine::Vec2 to) {
        Frame(true, from);
        Frame(true, (from + to) * 0.5f);
        // Holds the pointer at the end point for one frame before the release, so the dragged
        // picture is already there when the drop is judged.
        Frame(true, to);
        Frame(false, to);
    }
    static engine::Vec2 At(const engine::Component* c) { return c->Transform().Position().XY(); }
    static const std::string& PictureOf(const engine::Image* image) {
        // Static, because the function returns a reference that must stay valid after the call.
        // The text also makes a missing image or sprite show up as a plain mismatch instead of a
        // crash.
        static const std::string none = "(none)";
        return image != nullptr && image->sprite != nullptr ? image->sprite->name : none;
    }

    std::array<DragLevel3*, 2> match{};
    UIHint* hint = nullptr;
    engine::ModelAudioDevice* device = nullptr;
};

}  // namespace boardtest
