/*
 * Lays out a drag-match board and judges it. InitGame captures the authored layout once, works out
 * how many pairs fit, refits the objects when that number changes, then gives position i picture
 * i, so an answer and a slot with equal idx match. CheckSucc counts placements, and the one that
 * fills the board runs IsSucc and reports the verdict to GamePlay. Places must be captured before
 * a refit or shuffle, and StartPos set before Init sends a piece home.
 */
#include "levels/DragLevel3.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/GamePlay.h"
#include "engine/core/Log.h"
#include "engine/runtime/Random.h"
#include "engine/scene/SceneObject.h"
#include "levels/Contral.h"
#include "levels/DragImage.h"

void DragLevel3::InitGame(const Level_Config& level, bool isrestart) {
    idx = 0;
    lev = &level;
    GamePlay* flow = GamePlay::Instance;
    if (level.IsEmpty()) {
        engine::Log::Warning("DragLevel3: an empty level entry has nothing to lay out");
        return;
    }
    const LevelAttribute& attribute = level.First();
    CaptureLayout();
    const size_t pairs = PairsToPlay(attribute);
    // A level of another size than the last one takes a fresh set of objects; the same size keeps the
    // arrays as permuted, which is what keeps level 5's layout on a retry.
    if (pairs != Answs.size()) {
        FitInPlay(answers_, pairs, Answs);
        FitInPlay(slots_, pairs, Quess);
    }
    const int currentLevel = flow != nullptr ? flow->CurrentLevel : 0;

    // Shuffling has to come before Init, which ties idx and picture to the array position. If the
    // order becomes B, A, then B gets idx 0 and the first picture but keeps its own place on the
    // board.
    if (currentLevel != 5) RangeImage(Answs);
    for (size_t i = 0; i < Answs.size(); ++i) Answs[i]->Init(static_cast<int>(i), attribute.Sp_Left[i]);
    if (currentLevel != 5) {
        RangeImage(Quess);
    } else if (!isrestart && isFist && Quess.size() >= 3) {
        // The arrays keep their order between calls, so a second pass would turn C, A, B into B,
        // C, A.
        isFist = false;
        // A, B, C become C, A, B: level 5 always shows the same crossing drags to make.
        std::swap(Quess[1], Quess[2]);
        std::swap(Quess[0], Quess[1]);
    }
    for (size_t i = 0; i < Quess.size(); ++i) Quess[i]->Init(static_cast<int>(i), attribute.Sp_Right[i]);

    if (flow != nullptr && flow->contral != nullptr) {
        flow->contral->Init1();
    } else {
        engine::Log::Warning("DragLevel3: no touch controller to drop its picked answer");
    }
}

void DragLevel3::CaptureLayout() {
    // Captured once only, since later the arrays may hold fewer objects in a shuffled order.
    if (captured_) return;
    captured_ = true;
    auto capture = [](const std::vector<DragImage*>& objects, Layout& layout) {
        for (DragImage* image : objects) {
            if (image == nullptr) continue;
            layout.objects.push_back(image);
            layout.places.push_back(image->Transform().Position());
        }
    };
    capture(Answs, answers_);
    capture(Quess, slots_);
}

size_t DragLevel3::PairsToPlay(const LevelAttribute& attribute) const {
    // The smallest of the four counts wins, which keeps the picture lookups of a refitted board in
    // range. Five answer pictures, four slot pictures and room for three give three pairs.
    const size_t pictures = std::min(attribute.Sp_Left.size(), attribute.Sp_Right.size());
    const size_t room = std::min(answers_.objects.size(), slots_.objects.size());
    if (pictures > room || attribute.Sp_Left.size() != attribute.Sp_Right.size()) {
        engine::Log::Warning("DragLevel3: the level has " + std::to_string(attribute.Sp_Left.size()) +
                             " answers and " + std::to_string(attribute.Sp_Right.size()) +
                             " slots for a board of " + std::to_string(room) + "; playing " +
                             std::to_string(std::min(pictures, room)));
    }
    return std::min(pictures, room);
}

void DragLevel3::FitInPlay(const Layout& layout, size_t count, std::vector<DragImage*>& inPlay) {
    inPlay.clear();
    const size_t total = layout.objects.size();
    if (total == 0) return;
    // Evenly re-spaced about the authored centre along the authored line from the first to the last.
    engine::Vec3 centre{};
    for (const engine::Vec3& place : layout.places) centre = centre + place;
    centre = centre * (1.f / static_cast<float>(total));
    // The average gap between neighbours; a single object gets a zero step, which avoids dividing
    // by zero.
    const engine::Vec3 step =
        total > 1 ? (layout.places.back() - layout.places.front()) * (1.f / static_cast<float>(total - 1))
                  : engine::Vec3{};
    for (size_t i = 0; i < total; ++i) {
        DragImage* image = layout.objects[i];
        const bool playing = i < count;
        image->Object().SetActive(playing);
        if (!playing) continue;
        // Centres the row on zero. With places at x 0, 100, 200 and 300, the centre is 150 and the
        // step 100; two pairs get offsets -0.5 and 0.5 and so stand at 100 and 200.
        const float offset = static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f;
        // A full board keeps its authored places, even unevenly spaced ones. Only the home is set
        // here; Init moves the object.
        image->StartPos = count == total ? layout.places[i] : centre + step * offset;
        inPlay.push_back(image);
    }
}

// Taking an answer off a slot must be matched by lowering idx, or a later drop would bring the
// verdict while a slot is still empty.
void DragLevel3::CheckSucc() {
    idx += 1;
    if (idx < static_cast<int>(Answs.size())) return;
    GamePlay* flow = GamePlay::Instance;
    if (flow == nullptr) return;
    if (IsSucc()) {
        flow->GameSuccess();
    } else {
        flow->GameFail();
    }
}

bool DragLevel3::IsSucc() {
    bool result = true;
    for (DragImage* slot : Quess) {
        // The flag decides whether obj counts, so an emptied slot is judged wrong even if its obj
        // is still set.
        DragImage* answer = slot->IsSucc ? slot->obj : nullptr;
        const bool right = answer != nullptr && answer->idx == slot->idx;
        if (answer != nullptr) answer->SetFrameColor(right ? Succ : fail);
        slot->ShowMark(right ? markRight : markWrong);
        // The loop carries on after a wrong slot so that every slot gets its mark.
        if (!right) result = false;
    }
    return result;
}

void DragLevel3::RangeImage(std::vector<DragImage*>& images) {
    const int count = static_cast<int>(images.size());
    for (int i = 0; i < count; ++i) {
        // Relies on Range leaving out its upper bound: count itself would index past the end.
        const int other = engine::Random::Range(0, count);
        if (other != i) std::swap(images[static_cast<size_t>(i)], images[static_cast<size_t>(other)]);
    }
}
