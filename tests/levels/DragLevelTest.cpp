/*
 * Plays levels 10 and 20 through simulated presses and checks what becomes of a dragged picture:
 * placed, refused, dropped on empty space or cancelled. Play builds the scene and runs it until
 * the level exists; after that the tests move the finger frame by frame or through DragTo, let
 * time pass, and read back counters, positions, pictures and sounds. Level 10 asks for one answer
 * per turn, while level 20 has a single answer cell whose picture changes and must be sorted
 * between two targets.
 */
#include <gtest/gtest.h>

#include "levels/DragBoardScene.h"

namespace boardtest {
namespace {

class DragLevelTest : public DragBoardScene {
protected:
    void Play(int levelNum) {
        BuildAll(DefaultTable(), levelNum);
        Frames(2);  // the level loads at the first frame; its cells start at the next
        ASSERT_NE(flow->level, nullptr);
    }
    // The answer cell showing a picture, found among the level's answers.
    BaseImage* AnswerShowing(const std::string& picture) {
        // Cells are found by picture because their order is not the order of the turns: Answer0
        // shows the flower, which is asked for second.
        for (BaseImage* cell : flow->level->answ)
            if (PictureOf(cell->image) == picture) return cell;
        return nullptr;
    }
    engine::Vec2 TargetAt(const char* name) {
        return flow->level->Object().Find(name)->Transform().Position().XY();
    }
};

TEST_F(DragLevelTest, LevelTenPlaysEveryTurnAndAWrongDropChangesNothing) {
    Play(10);
    DragLevel& level = *flow->level;
    EXPECT_EQ(flow->LevelSate, LevelSate::Drag);
    EXPECT_TRUE(screen->Guidefin1->ActiveSelf());
    // The first two answer cells show each other's pictures.
    engine::SceneObject& root = level.Object();
    EXPECT_EQ(PictureOf(root.Find("Answer0")->GetComponent<BaseImage>()->image), "flower");
    EXPECT_EQ(PictureOf(root.Find("Answer1")->GetComponent<BaseImage>()->image), "tree");
    // Question pictures are named by turn and cell: Q01 is cell 1 of turn 0, and after the first
    // right drop ques[0] shows Q10.
    EXPECT_EQ(PictureOf(level.ques[1]->image), "Q01");
    const engine::Vec2 target = TargetAt("Select");
    const engine::Vec3 showHome = level.Show->Transform().Position();

    // Turn 0 asks for a tree; the flower is wrong.
    BaseImage* flower = AnswerShowing("flower");
    const engine::Vec3 flowerHome = flower->StartPos;
    // The finger is off the target's centre on purpose, so the check below can tell that Show goes
    // to the finger and not to the target.
    const engine::Vec2 finger = target + engine::Vec2{30.f, -20.f};
    DragTo(At(flower), finger);
    EXPECT_EQ(level.idx, 0);
    EXPECT_EQ(DropSounds(), 0);
    EXPECT_EQ(level.Show->Transform().Position().XY(), finger);
    EXPECT_EQ(PictureOf(level.Show->image), "fault");
    EXPECT_FLOAT_EQ(level.Show->image->Alpha(), 1.f);
    EXPECT_NE(flower->Transform().Position(), flowerHome);  // still sliding
    // The two waits add up: the flower must be home 0.25 s after the wrong drop, and the fault
    // picture back in place and transparent after 0.5 s.
    Seconds(0.25f);
    EXPECT_EQ(flower->Transform().Position(), flowerHome);
    Seconds(0.25f);
    EXPECT_EQ(level.Show->Transform().Position(), showHome);
    EXPECT_FLOAT_EQ(level.Show->image->Alpha(), 0.f);
    EXPECT_EQ(flow->GameState, GameState::Gaming);

    const char* turns[] = {"tree", "flower", "fruit"};
    for (int turn = 0; turn < 3; ++turn) {
        BaseImage* answer = AnswerShowing(turns[turn]);
        ASSERT_NE(answer, nullptr) << turns[turn];
        DragTo(At(answer), target);
        // idx counts the turns solved. The wrong drop above added neither a turn nor a sound, so
        // both numbers are turn + 1.
        EXPECT_EQ(level.idx, turn + 1);
        EXPECT_EQ(DropSounds(), turn + 1);
        EXPECT_EQ(answer->Object().Parent(), &level.Show->Object());
        // The third right drop ends the level, so only turns 0 and 1 have a next question to wait
        // for.
        if (turn < 2) {
            EXPECT_EQ(flow->GameState, GameState::Gaming);
            EXPECT_FALSE(screen->Guidefin1->ActiveSelf());
            Seconds(0.5f);  // the questions cross-fade to the next turn
            EXPECT_EQ(PictureOf(level.ques[0]->image), "Q" + std::to_string(turn + 1) + "0");
        }
    }
    EXPECT_EQ(flow->GameState, GameState::Result);
    Seconds(0.6f);
    EXPECT_EQ(GGame::Game::User().LevelNum(), 11);  // one success
}

TEST_F(DragLevelTest, ADropOverEmptySpaceReturnsThePictureAtOnceWithoutSound) {
    Play(10);
    DragLevel& level = *flow->level;
    BaseImage* tree = AnswerShowing("tree");
    const engine::Vec3 home = tree->StartPos;
    const engine::Vec3 showHome = level.Show->Transform().Position();
    // The drag is written out frame by frame so that the position can be read while the finger is
    // still down.
    Frame(true, At(tree));
    Frame(true, {600.f, 620.f});
    EXPECT_EQ(tree->Transform().Position().XY(), (engine::Vec2{600.f, 620.f}));
    Frame(false, {600.f, 620.f});
    // No time passes before this check: a drop on empty space sends the picture home at once,
    // while a wrong drop on the target lets it slide.
    EXPECT_EQ(tree->Transform().Position(), home);
    EXPECT_EQ(DropSounds(), 0);
    EXPECT_EQ(level.Show->Transform().Position(), showHome);
    EXPECT_FLOAT_EQ(level.Show->image->Alpha(), 0.f);
    // The drag ended: holding after a press on empty space moves nothing.
    Frame(true, {600.f, 100.f});
    Frame(true, {650.f, 150.f});
    Frame(false, {650.f, 150.f});
    EXPECT_EQ(tree->Transform().Position(), home);
    EXPECT_EQ(level.idx, 0);
}

TEST_F(DragLevelTest, ATouchCancelledOverTheRightTargetPlacesNothing) {
    Play(10);
    DragLevel& level = *flow->level;
    BaseImage* answer = AnswerShowing("tree");  // turn 0 asks for a tree
    ASSERT_NE(answer, nullptr);
    const engine::Vec3 home = answer->StartPos;
    const engine::Vec2 target = TargetAt("Select");
    Frame(true, At(answer));
    Frame(true, target);
    // The cancel comes before the release frame, so the release over the target must not count as
    // a drop. The same path without it places the answer, as the last drag shows.
    rt.Input().CancelPress();
    Frame(false, target);
    EXPECT_EQ(answer->Transform().Position(), home);
    EXPECT_EQ(level.idx, 0);
    EXPECT_EQ(DropSounds(), 0);
    DragTo(At(answer), target);  // let go there, it is placed
    EXPECT_EQ(level.idx, 1);
}

TEST_F(DragLevelTest, ALineCellPressedOnTheLevelBeforeIsNeverDragged) {
    BuildAll(DefaultTable(), 9);
    Frames(2);
    BaseImage* lineCell = Board().left[0];
    const engine::Vec3 place = lineCell->Transform().Position();
    // The tap leaves the line cell in contral->temp. A later drag on level 10 must not move that
    // cell, whether or not the pointer is still set.
    Tap(At(lineCell));
    ASSERT_EQ(contral->temp, lineCell);
    flow->SetDebugLevel(10);
    Frames(2);
    ASSERT_EQ(flow->LevelSate, LevelSate::Drag);
    Frame(true, {600.f, 620.f});
    Frame(true, {650.f, 700.f});
    EXPECT_EQ(lineCell->Transform().Position(), place);
    Frame(false, {650.f, 700.f});
    EXPECT_EQ(lineCell->Transform().Position(), place);
}

TEST_F(DragLevelTest, LevelTwentySortsEveryPictureOntoItsTarget) {
    Play(20);
    // flow->level has the base type; the cast gives null if level 20 did not load as the sorting
    // kind.
    auto* level = dynamic_cast<DragLevel2*>(flow->level);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(flow->LevelSate, LevelSate::Drag1);
    BaseImage* answer = level->Answer;
    const engine::Vec2 planes = TargetAt("Select (1)");
    const engine::Vec2 cars = TargetAt("Select (2)");

    // A plane on the car target is a fault and changes no counter.
    for (int i = 0; answer->state != SpriteState::plane; ++i) {
        // The order is shuffled, so cars are sorted until a plane comes up. There are four
        // pictures in all, and the bound stops the loop if none ever does.
        ASSERT_LT(i, 4);
        DragTo(At(answer), cars);
    }
    const int sortedBefore = level->idx_ans;
    DragTo(At(answer), cars);
    EXPECT_EQ(level->idx_ans, sortedBefore);
    EXPECT_EQ(PictureOf(level->Show->image), "fault");
    // Lets the refused plane finish its slide home before it is picked up again.
    Seconds(0.3f);

    while (flow->GameState != GameState::Result) {
        // The loop waits for the result state; this bound fails the test instead of spinning
        // forever if four sorted pictures do not bring it.
        ASSERT_LT(level->idx_ans, 4);
        const std::string shown = PictureOf(answer->image);
        const bool plane = answer->state == SpriteState::plane;
        EXPECT_EQ(shown.rfind(plane ? "plane" : "car", 0), 0u) << shown;  // shuffled together
        DragTo(At(answer), plane ? planes : cars);
        // The same cell offers the next picture, so it has to be back at its start as soon as a
        // drop is accepted.
        EXPECT_EQ(answer->Transform().Position(), answer->StartPos);
    }
    EXPECT_EQ(level->idx_ans, 4);
    // Four sounds for four sorted pictures: the plane dropped on the cars made none.
    EXPECT_EQ(DropSounds(), 4);
    EXPECT_FALSE(answer->Object().ActiveSelf());
    // Ques_1 takes the planes and Ques_2 the cars; at the end every cell of both rows must be
    // visible and show its own kind.
    for (auto* row : {&level->Ques_1, &level->Ques_2}) {
        const char* kind = row == &level->Ques_1 ? "plane" : "car";
        for (BaseImage* cell : *row) {
            EXPECT_TRUE(cell->Object().ActiveSelf());
            EXPECT_EQ(PictureOf(cell->image).rfind(kind, 0), 0u) << PictureOf(cell->image);
        }
    }
}

}  // namespace
}  // namespace boardtest
