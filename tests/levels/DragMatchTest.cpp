/*
 * Plays the matching levels, where answers are dragged onto slots and the board is judged once all
 * of them lie on one. Play puts three test levels into the default table and starts one of them;
 * level 5 runs on the first board with three pairs, level 14 on the second with four. The tests
 * then place answers, right or wrong, and check the links between answer and slot, the count in
 * idx, the verdict marks and the game state, also after a revive, a retry or a cancelled touch.
 */
#include <gtest/gtest.h>

#include "levels/DragBoardScene.h"

namespace boardtest {
namespace {

class DragMatchTest : public DragBoardScene {
protected:
    // Levels 5 and 6 are 3-pair Drag2 levels, level 14 a 4-pair Drag3 level.
    void Play(int levelNum) {
        // The table counts from 0 and levels from 1, so level 5 is table[4] and level 14 is
        // table[13].
        std::vector<Level_Config> table = DefaultTable();
        table[4] = MatchLevel(LevelSate::Drag2, 3, "m");
        table[5] = MatchLevel(LevelSate::Drag2, 3, "n");
        table[13] = MatchLevel(LevelSate::Drag3, 4, "k");
        BuildAll(std::move(table), levelNum);
        Frames(2);
        ASSERT_NE(flow->drag3, nullptr);
    }
    // Read afresh at each call, because flow->drag3 points to whichever of the two boards the
    // current level uses.
    DragLevel3& Board() { return *flow->drag3; }
    DragImage* Named(const std::string& name) {
        return Board().Object().Find(name)->GetComponent<DragImage>();
    }
    // On level 5 answer i is pair i, and the slots of pairs 0, 1, 2 are Slot2, Slot0, Slot1.
    DragImage* SlotOfPair(int pair) { return Named("Slot" + std::to_string((pair + 2) % 3)); }
    // Both positions are taken at the call, so an answer already on a slot is picked up from
    // there.
    void Place(DragImage* answer, DragImage* slot) { DragTo(At(answer), At(slot)); }
    // The Select frame serves twice: it is active while an answer is picked, and its colour
    // carries the verdict after judging.
    static bool Highlighted(const DragImage* image) { return image->Select->ActiveSelf(); }
    static engine::Color FrameColor(const DragImage* image) {
        return image->Select->GetComponent<engine::Image>()->GetColor();
    }
};

TEST_F(DragMatchTest, LevelFiveOnTheBoardsFirstUseHasItsFixedLayoutOnThreeRecentredPairs) {
    Play(5);
    EXPECT_EQ(flow->drag3, match[0]);
    EXPECT_TRUE(match[0]->Object().ActiveSelf());
    EXPECT_FALSE(match[1]->Object().ActiveSelf());
    EXPECT_TRUE(screen->Guidefin2->ActiveSelf());
    // Slot i shows pair (i + 1) % 3, and SlotOfPair goes the other way: pair 1 gives (1 + 2) % 3 =
    // 0, and Slot0 shows mS1.
    const char* slotPictures[] = {"mS1", "mS2", "mS0"};
    for (int i = 0; i < 3; ++i) {
        DragImage* slot = Named("Slot" + std::to_string(i));
        DragImage* answer = Named("Answer" + std::to_string(i));
        EXPECT_EQ(PictureOf(slot->image1), slotPictures[i]);
        EXPECT_EQ(PictureOf(answer->image1), "mA" + std::to_string(i));  // not shuffled
        EXPECT_EQ(answer->idx, i);
        // Three slots stand at 200, 360 and 520, around the same centre of 360 as the four at 120,
        // 280, 440 and 600 on level 14.
        EXPECT_FLOAT_EQ(slot->Transform().Position().x, 200.f + 160.f * i);  // centred on the row
        EXPECT_FLOAT_EQ(slot->image2->Alpha(), 0.f);
        EXPECT_FALSE(Highlighted(answer));
    }
    EXPECT_FALSE(Named("Slot3")->Object().ActiveSelf());
    EXPECT_FALSE(Named("Answer3")->Object().ActiveSelf());
    // Answs lists only the answers in play; the hidden fourth one would otherwise keep the board
    // from ever being full.
    EXPECT_EQ(Board().Answs.size(), 3u);
}

TEST_F(DragMatchTest, AWrongBoardFailsAndAfterAReviveCanBeMendedToSucceed) {
    Play(5);
    DragImage* a0 = Named("Answer0");
    DragImage* a1 = Named("Answer1");
    DragImage* a2 = Named("Answer2");
    Place(a0, SlotOfPair(0));
    EXPECT_FALSE(screen->Guidefin2->ActiveSelf());
    EXPECT_EQ(Board().idx, 1);
    EXPECT_EQ(DropSounds(), 1);
    EXPECT_EQ(SlotOfPair(0)->obj, a0);
    EXPECT_EQ(a0->obj, SlotOfPair(0));
    // The slot shows the placed picture in its own image2 while the answer hides its image1, so
    // the picture is not seen twice.
    EXPECT_EQ(PictureOf(SlotOfPair(0)->image2), "mA0");
    EXPECT_FLOAT_EQ(SlotOfPair(0)->image2->Alpha(), 1.f);
    EXPECT_FALSE(a0->image1->Object().ActiveSelf());
    // Answers 1 and 2 are swapped on purpose, which gives one right pair and two wrong ones.
    Place(a1, SlotOfPair(2));
    EXPECT_EQ(flow->GameState, GameState::Gaming);  // judged only when all lie on slots
    Place(a2, SlotOfPair(1));
    EXPECT_EQ(flow->GameState, GameState::Result);
    EXPECT_TRUE(flow->isRestart);  // failed
    EXPECT_EQ(FrameColor(a0), kSucc);
    EXPECT_EQ(FrameColor(a1), kFail);
    EXPECT_EQ(FrameColor(a2), kFail);
    EXPECT_EQ(PictureOf(SlotOfPair(0)->mark), "check");
    EXPECT_EQ(PictureOf(SlotOfPair(1)->mark), "cross");
    // Checked so that the mark's disappearance after the revive means something.
    EXPECT_TRUE(SlotOfPair(2)->mark->Object().ActiveSelf());

    flow->Revive();
    Frame();
    // a1 goes where a2 lies: a2 goes home and the count stays.
    Place(a1, SlotOfPair(1));
    // idx is the number of answers lying on slots: a0 and a1 do, a2 was pushed off, so 2 of 3 and
    // no new verdict yet.
    EXPECT_EQ(Board().idx, 2);
    EXPECT_EQ(SlotOfPair(1)->obj, a1);
    EXPECT_EQ(a2->obj, nullptr);
    EXPECT_EQ(a2->Transform().Position(), a2->StartPos);
    EXPECT_TRUE(a2->image1->Object().ActiveSelf());
    EXPECT_FALSE(SlotOfPair(2)->IsSucc);
    EXPECT_FALSE(SlotOfPair(2)->mark->Object().ActiveSelf());  // emptied: its old verdict goes
    EXPECT_EQ(flow->GameState, GameState::Gaming);
    // The third answer fills the board again, and the whole of it is judged anew.
    Place(a2, SlotOfPair(2));
    EXPECT_EQ(flow->GameState, GameState::Result);
    for (int pair = 0; pair < 3; ++pair) EXPECT_EQ(PictureOf(SlotOfPair(pair)->mark), "check");
    Seconds(0.6f);
    EXPECT_EQ(GGame::Game::User().LevelNum(), 6);
}

TEST_F(DragMatchTest, ADropOverEmptySpaceKeepsTheAnswerPickedAndAReDropKeepsTheCount) {
    Play(5);
    DragImage* a0 = Named("Answer0");
    DragTo(At(a0), {360.f, 620.f});
    EXPECT_EQ(a0->Transform().Position(), a0->StartPos);
    // After a miss the answer is home but still picked: temp1 keeps it and its frame stays lit.
    // Only a drop on a slot clears temp1, as checked below.
    EXPECT_EQ(contral->temp1, a0);
    EXPECT_TRUE(Highlighted(a0));
    ASSERT_NE(a0->image_bg, nullptr);
    EXPECT_FLOAT_EQ(a0->image_bg->Alpha(), 1.f);
    EXPECT_EQ(DropSounds(), 0);

    Place(a0, SlotOfPair(1));
    EXPECT_EQ(Board().idx, 1);
    EXPECT_EQ(contral->temp1, nullptr);
    // Picked off and dropped on the same slot again.
    Place(a0, SlotOfPair(1));
    // Lifting the answer and putting it back must cancel out; a count of 2 here would bring the
    // verdict one answer too early.
    EXPECT_EQ(Board().idx, 1);
    EXPECT_TRUE(SlotOfPair(1)->IsSucc);
    EXPECT_EQ(SlotOfPair(1)->obj, a0);
}

TEST_F(DragMatchTest, ATouchCancelledOverASlotPlacesNothing) {
    Play(5);
    DragImage* a0 = Named("Answer0");
    const engine::Vec2 slot = At(SlotOfPair(1));
    Frame(true, At(a0));
    Frame(true, slot);
    // Without the cancel the next frame would be an ordinary drop on the slot; with it the answer
    // goes home and slot, count and sound stay untouched.
    rt.Input().CancelPress();
    Frame(false, slot);
    EXPECT_EQ(a0->Transform().Position(), a0->StartPos);
    EXPECT_EQ(SlotOfPair(1)->obj, nullptr);
    EXPECT_FALSE(SlotOfPair(1)->IsSucc);
    EXPECT_EQ(Board().idx, 0);
    EXPECT_EQ(DropSounds(), 0);
}

TEST_F(DragMatchTest, APressOnEmptySpaceAfterADropBesideTheSlotsMovesNothing) {
    Play(5);
    DragImage* a0 = Named("Answer0");
    DragTo(At(a0), {360.f, 620.f});
    // This is the state that matters: a0 is still held in temp1 although no finger is on it, so a
    // drag begun elsewhere could carry it along.
    ASSERT_EQ(contral->temp1, a0);
    // From empty space onto a slot: the picked answer is not dragged there.
    DragTo({360.f, 620.f}, At(SlotOfPair(1)));
    EXPECT_EQ(a0->Transform().Position(), a0->StartPos);
    EXPECT_EQ(SlotOfPair(1)->obj, nullptr);
    EXPECT_FALSE(SlotOfPair(1)->IsSucc);
    EXPECT_EQ(Board().idx, 0);
    EXPECT_EQ(DropSounds(), 0);
    Place(a0, SlotOfPair(1));  // pressed on it, it goes as before
    EXPECT_EQ(SlotOfPair(1)->obj, a0);
}

TEST_F(DragMatchTest, ARetryOfLevelFiveLaysTheSameLayoutOutAfresh) {
    Play(5);
    // Pairs 0 and 1 are crossed, so the full board fails and leaves links, pictures and marks that
    // the restart has to clear.
    Place(Named("Answer0"), SlotOfPair(1));
    Place(Named("Answer1"), SlotOfPair(0));
    Place(Named("Answer2"), SlotOfPair(2));
    ASSERT_TRUE(flow->isRestart);
    flow->Restart();
    Frame();
    EXPECT_EQ(Board().idx, 0);
    // The same order as on first use: a retry of this level must not shuffle it.
    const char* slotPictures[] = {"mS1", "mS2", "mS0"};
    for (int i = 0; i < 3; ++i) {
        DragImage* slot = Named("Slot" + std::to_string(i));
        DragImage* answer = Named("Answer" + std::to_string(i));
        EXPECT_EQ(PictureOf(slot->image1), slotPictures[i]);
        EXPECT_EQ(PictureOf(answer->image1), "mA" + std::to_string(i));
        EXPECT_FALSE(slot->IsSucc);
        EXPECT_EQ(slot->obj, nullptr);
        EXPECT_FLOAT_EQ(slot->image2->Alpha(), 0.f);
        EXPECT_FALSE(slot->mark->Object().ActiveSelf());
        EXPECT_EQ(answer->Transform().Position(), answer->StartPos);
        EXPECT_TRUE(answer->image1->Object().ActiveSelf());
    }
}

TEST_F(DragMatchTest, AFourPairLevelPlaysOnTheSecondBoardAtItsAuthoredPlaces) {
    Play(14);
    EXPECT_EQ(flow->drag3, match[1]);
    EXPECT_FALSE(match[0]->Object().ActiveSelf());
    EXPECT_EQ(Board().Answs.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        DragImage* slot = Named("Slot" + std::to_string(i));
        EXPECT_TRUE(slot->Object().ActiveSelf());
        EXPECT_FLOAT_EQ(slot->Transform().Position().x, 120.f + 160.f * i);
    }
    // Solving by pair index, wherever the shuffle put the pictures.
    for (DragImage* answer : std::vector<DragImage*>(Board().Answs)) {
        // The outer loop walks a copy of Answs, so it stays valid even if a drop changes the
        // board's own list. Equal idx makes a pair, wherever the two were laid out.
        for (DragImage* slot : Board().Quess)
            if (slot->idx == answer->idx) Place(answer, slot);
    }
    EXPECT_EQ(flow->GameState, GameState::Result);
    // Result alone does not tell success from failure; isRestart is set when the board was failed.
    EXPECT_FALSE(flow->isRestart);
}

}  // namespace
}  // namespace boardtest
