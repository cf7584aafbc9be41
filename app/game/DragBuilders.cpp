#include "app/game/DragBuilders.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/game/Style.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/BaseImage.h"
#include "levels/DragImage.h"
#include "levels/DragLevel.h"
#include "levels/DragLevel3.h"
#include "levels/UIHint.h"
#include "ui/GameScreen.h"

namespace app::game {
namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr float kNative = 100.f;  // cells size pictures to their native size; the object scales them
constexpr const char* kCross = "drag_cross";
constexpr const char* kCheck = "drag_check";
constexpr const char* kHand = "drag_hand";

// Pictures of the set that the picture manifest does not list: the verdict marks, the pointing hand
// and two more aeroplanes, registered on first use.
void EnsureDragPictures() {
    // Can be called repeatedly: names already known are skipped, so only the first call does real
    // work.
    engine::Resources& assets = engine::Runtime::Current().Assets();
    struct Entry {
        const char* name;
        const char* file;
    };
    constexpr Entry kEntries[] = {{kCross, "274c.svg"},
                                  {kCheck, "2705.svg"},
                                  {kHand, "1f446.svg"},
                                  {"airplane_departure", "1f6eb.svg"},
                                  {"airplane_arrival", "1f6ec.svg"}};
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(assets.Root()) / "node_modules/@twemoji/svg";
    for (const Entry& entry : kEntries) {
        if (assets.HasSprite(entry.name)) continue;
        engine::Sprite sprite;
        sprite.name = entry.name;
        sprite.file = (folder / entry.file).string();
        std::error_code ec;
        // A missing file is logged but the sprite is registered anyway, so the lookup by name
        // still finds an entry and later calls skip it. The error code overload reports trouble
        // without throwing.
        if (!fs::is_regular_file(sprite.file, ec))
            engine::Log::Warning("DragBuilders: picture file '" + sprite.file + "' is missing");
        assets.RegisterSprite(std::move(sprite));
    }
}

const engine::Sprite* DragPicture(std::string_view name) {
    EnsureDragPictures();
    return Picture(name);
}

// A picture sized to its sprite's native size (as the cells do) and scaled to `size` on screen.
engine::Image& ScaledPicture(SceneObject& parent, std::string name, const engine::Sprite* sprite, float size,
                             Vec2 at = {}) {
    engine::Image& picture = AddImage(parent, std::move(name), sprite, Color::White());
    picture.preserveAspect = true;
    picture.Transform().Place({0.5f, 0.5f}, at, {kNative, kNative});
    // The rect stays at 100 and the scale carries the size: 140 on screen becomes a scale of 1.4.
    // Setting the size on the rect instead would be lost once a cell resets it to the picture's
    // native size.
    picture.Transform().localScale = {size / kNative, size / kNative, 1.f};
    return picture;
}

engine::Image& Panel(SceneObject& parent, std::string name, Vec2 at, Vec2 size, Color color) {
    engine::Image& panel = AddImage(parent, std::move(name), ShapeSprite(Shape::Round), color);
    // Anchored to the parent's lower left corner, so positions here read as canvas coordinates
    // when the parent is stretched over the canvas.
    panel.Transform().Place({0.f, 0.f}, at, size);
    return panel;
}

// A drag-level cell on a card: the card stays where it is, the cell (a clear hit area and the picture)
// is what moves.
BaseImage& BuildCardCell(SceneObject& parent, std::string name, Vec2 at, float card, float picture,
                         const char* tag) {
    SceneObject& slot = SceneObject::Create(std::move(name), &parent);
    slot.Transform().Place({0.f, 0.f}, at, {card, card});
    AddImage(slot, "Shadow", ShapeSprite(Shape::Round), kShadow).Transform().Stretch(2.f, -8.f, 2.f, 8.f);
    AddImage(slot, "Plate", ShapeSprite(Shape::Round), kPlate).Transform().Stretch();
    SceneObject& cellObject = SceneObject::Create("Cell", &slot);
    cellObject.Transform().Stretch();
    cellObject.SetTag(tag);
    engine::Image& hit = cellObject.AddComponent<engine::Image>();
    hit.color = Color::Clear();
    hit.raycastTarget = std::string_view(tag) == "Player";
    auto& cell = cellObject.AddComponent<BaseImage>();
    cell.image = &ScaledPicture(cellObject, "Picture", nullptr, picture);
    // By keys an answer is picked, then carried to the box the focus is on.
    if (std::string_view(tag) == "Player")
        cellObject.AddComponent<engine::Focusable>().role = engine::FocusRole::Pick;
    return cell;
}

// The display cell: transparent until a wrong drop flashes the fault picture in it.
BaseImage& BuildDisplay(SceneObject& parent, Vec2 anchor, Vec2 at, float size) {
    SceneObject& object = SceneObject::Create("Show", &parent);
    object.Transform().Place(anchor, at, {size, size});
    auto& show = object.AddComponent<BaseImage>();
    show.image = &ScaledPicture(object, "Fault", DragPicture(kCross), size * 0.75f);
    // Hidden through alpha rather than by deactivating, so the object stays active and a flash
    // needs only a change of alpha. The picture takes three quarters of the cell, 150 in a cell of
    // 200.
    show.image->SetAlpha(0.f);
    return show;
}

// Level 10: each turn shows three pictures of one kind; the answer of that kind goes into the box.
struct Turn {
    SpriteState state;
    std::array<const char*, 3> questions;
    const char* answer;
};
// The position in this table is the turn's number and also the index of its answer cell.
// Reordering the rows changes which cell the level 10 guide has to point at.
constexpr std::array<Turn, 5> kTurns{{
    {SpriteState::tree, {"evergreen_tree", "deciduous_tree", "palm_tree"}, "christmas_tree"},
    {SpriteState::flower, {"tulip", "rose", "sunflower"}, "hibiscus"},
    {SpriteState::fruit, {"apple", "banana", "grapes"}, "strawberry"},
    {SpriteState::plane, {"airplane", "small_airplane", "airplane_departure"}, "airplane_arrival"},
    {SpriteState::car, {"car", "taxi", "police_car"}, "racing_car"},
}};
constexpr std::array<Vec2, 3> kQuestionAt{{{150.f, 920.f}, {360.f, 920.f}, {570.f, 920.f}}};
// Centre of the drop box; the level 10 guide ends its trip at the same constant and so follows the
// box if it moves.
constexpr Vec2 kDisplayAt{360.f, 690.f};
constexpr std::array<Vec2, 5> kAnswerAt{
    {{150.f, 470.f}, {360.f, 470.f}, {570.f, 470.f}, {255.f, 290.f}, {465.f, 290.f}}};

SceneObject& BuildTurnLevel(SceneObject* parent) {
    EnsureDragPictures();
    SceneObject& root = SceneObject::Create("DragLevel", parent);
    root.Transform().Stretch();
    auto& level = root.AddComponent<DragLevel>();
    level.Sp_fault = Picture(kCross);

    Panel(root, "QuestionPanel", kQuestionAt[1], {680.f, 236.f}, Color::White().WithAlpha(0.5f));
    for (size_t i = 0; i < kQuestionAt.size(); ++i)
        level.ques.push_back(
            &BuildCardCell(root, "Question" + std::to_string(i), kQuestionAt[i], 180.f, 140.f, "Untagged"));

    // A ring round the box marks it as the place to drop.
    Panel(root, "SelectRing", kDisplayAt, {252.f, 252.f}, kBlue.WithAlpha(0.55f));
    engine::Image& box = Panel(root, "Select", kDisplayAt, {236.f, 236.f}, kTrack);
    box.raycastTarget = true;
    box.Object().SetTag("Select");
    box.Object().AddComponent<engine::Focusable>().role = engine::FocusRole::Drop;
    AddText(box.Object(), "Ask", "?", 120.f, kSoftInk.WithAlpha(0.5f), true).Transform().Stretch();
    level.Show = &BuildDisplay(box.Object(), {0.5f, 0.5f}, {}, 200.f);

    Panel(root, "AnswerTray", {360.f, 380.f}, {690.f, 390.f}, Color::White().WithAlpha(0.45f));
    for (size_t i = 0; i < kTurns.size(); ++i) {
        const Turn& turn = kTurns[i];
        level.states.push_back(turn.state);
        SpriteCon questions;
        for (const char* name : turn.questions) questions.sp.push_back(Picture(name));
        level.Sp.push_back(std::move(questions));
        level.Sp_an.push_back(Picture(turn.answer));
        BaseImage& answer =
            BuildCardCell(root, "Answer" + std::to_string(i), kAnswerAt[i], 150.f, 120.f, "Player");
        answer.ChangeSkin(level.Sp_an.back());
        level.answ.push_back(&answer);
    }
    return root;
}

// Level 20: four planes and four cars, one at a time, onto the box of their kind.
constexpr std::array<const char*, 4> kPlanes{"airplane", "small_airplane", "airplane_departure",
                                             "airplane_arrival"};
// Must be as long as kPlanes, because BuildSortLevel walks both with one index.
constexpr std::array<const char*, 4> kCars{"car", "taxi", "police_car", "racing_car"};
constexpr Vec2 kSortBox{330.f, 460.f};
// Offsets from the box's centre. Wells of 130 at a spacing of 150 leave gaps of 20, and the grid
// sits low to leave room for the label above it.
constexpr std::array<Vec2, 4> kSortedAt{{{-75.f, 40.f}, {75.f, 40.f}, {-75.f, -110.f}, {75.f, -110.f}}};
constexpr Vec2 kSortAnswerAt{360.f, 330.f};

std::vector<BaseImage*> BuildSortBox(SceneObject& root, const char* name, Vec2 at, const char* label) {
    engine::Image& box = Panel(root, name, at, kSortBox, kPlate);
    box.raycastTarget = true;
    box.Object().SetTag("Select");
    box.Object().AddComponent<engine::Focusable>().role = engine::FocusRole::Drop;
    ScaledPicture(box.Object(), "Label", Picture(label), 96.f, {0.f, 165.f});
    std::vector<BaseImage*> cells;
    for (size_t i = 0; i < kSortedAt.size(); ++i) {
        engine::Image& well =
            AddImage(box.Object(), "Well" + std::to_string(i), ShapeSprite(Shape::Round), kTrack);
        well.Transform().Place({0.5f, 0.5f}, kSortedAt[i], {130.f, 130.f});
        SceneObject& cellObject = SceneObject::Create("Sorted" + std::to_string(i), &box.Object());
        cellObject.Transform().Place({0.5f, 0.5f}, kSortedAt[i], {130.f, 130.f});
        auto& cell = cellObject.AddComponent<BaseImage>();
        cell.image = &ScaledPicture(cellObject, "Picture", nullptr, 110.f);
        cellObject.SetActive(false);
        cells.push_back(&cell);
    }
    return cells;
}

SceneObject& BuildSortLevel(SceneObject* parent) {
    EnsureDragPictures();
    SceneObject& root = SceneObject::Create("DragLevel2", parent);
    root.Transform().Stretch();
    auto& level = root.AddComponent<DragLevel2>();
    level.Sp_fault = Picture(kCross);
    level.Ques_1 = BuildSortBox(root, "Select (1)", {190.f, 760.f}, "shadow:airplane");
    level.Ques_2 = BuildSortBox(root, "Select (2)", {530.f, 760.f}, "shadow:car");
    // Planes and cars are pushed in turn, giving airplane, car, small_airplane, taxi and so on:
    // eight entries, with the kind at the same index in spriteStates.
    for (size_t i = 0; i < kPlanes.size(); ++i) {
        level.answers.push_back(Picture(kPlanes[i]));
        level.spriteStates.push_back(SpriteState::plane);
        level.answers.push_back(Picture(kCars[i]));
        level.spriteStates.push_back(SpriteState::car);
    }
    level.Answer = &BuildCardCell(root, "Answer", kSortAnswerAt, 200.f, 165.f, "Player");
    // Last, so that the fault picture draws over the boxes wherever the finger drops.
    level.Show = &BuildDisplay(root, {0.f, 0.f}, kSortAnswerAt, 200.f);
    return root;
}

// The two drag-match boards: where the slots and answers sit with four pairs (fewer are re-centred on
// the same line by the board), and the verdict colours.
struct MatchLayout {
    const char* name;
    Vec2 slotSize;
    std::array<Vec2, 4> slots;
    std::array<Vec2, 4> answers;
    Vec2 questionAt;  // in the slot, from its centre
    Vec2 wellAt;
    Vec2 markAt;
    float answerSize;
    Vec2 trayAt, traySize;
    Color succ, fail;
};
// BuildDragBoard picks by index. The first board has its slots in a row above a row of answers;
// the second has a column of slots to the right of a column of answers. Places must be evenly
// spaced, since OnLine derives one step from the two ends.
const std::array<MatchLayout, 2> kMatch{{
    {"Gamelev0",
     {160.f, 330.f},
     {{{105.f, 790.f}, {275.f, 790.f}, {445.f, 790.f}, {615.f, 790.f}}},
     {{{105.f, 390.f}, {275.f, 390.f}, {445.f, 390.f}, {615.f, 390.f}}},
     {0.f, 80.f},
     {0.f, -80.f},
     {50.f, 150.f},
     150.f,
     {360.f, 390.f},
     {700.f, 200.f},
     kGreen,
     Color::Hex(0xE5484D)},
    {"Gamelev1",
     {360.f, 180.f},
     {{{470.f, 930.f}, {470.f, 730.f}, {470.f, 530.f}, {470.f, 330.f}}},
     {{{150.f, 930.f}, {150.f, 730.f}, {150.f, 530.f}, {150.f, 330.f}}},
     {-95.f, 0.f},
     {85.f, 0.f},
     {166.f, 76.f},
     160.f,
     {150.f, 630.f},
     {210.f, 840.f},
     kBlue,
     kOrange},
}};

// Where pair `i` of `count` sits on a line authored for four, as the board re-centres it.
Vec2 OnLine(const std::array<Vec2, 4>& places, int i, int count) {
    Vec2 centre{};
    for (const Vec2& p : places) centre += p;
    centre = centre / static_cast<float>(places.size());
    const Vec2 step = (places.back() - places.front()) / static_cast<float>(places.size() - 1);
    // The index is counted from the middle of the group. On the first board the slots centre on x
    // 360 with a step of 170, so pair 2 of 3 lands at 360 + 170 = 530, while pair 0 of 4 lands on
    // its authored 105.
    return centre + step * (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f);
}

DragImage& BuildMatchAnswer(SceneObject& board, const MatchLayout& layout, int i) {
    SceneObject& object = SceneObject::Create("Answer" + std::to_string(i), &board);
    object.SetTag("Player");
    const float size = layout.answerSize;
    object.Transform().Place({0.f, 0.f}, layout.answers[static_cast<size_t>(i)], {size, size});
    // The own image is the pick-up glow; the frame inside it takes the verdict colour.
    auto& glow = object.AddComponent<engine::Image>();
    glow.sprite = ShapeSprite(Shape::Circle);
    glow.color = kLeftHighlight.WithAlpha(0.f);
    auto& image = object.AddComponent<DragImage>();
    object.AddComponent<engine::Focusable>().role = engine::FocusRole::Pick;
    engine::Image& frame = AddImage(object, "Select", ShapeSprite(Shape::Circle), layout.succ);
    frame.Transform().Stretch(10.f, 10.f, 10.f, 10.f);
    image.Select = &frame.Object();
    image.Select->SetActive(false);
    image.image1 = &ScaledPicture(object, "Picture", nullptr, size - 30.f);
    return image;
}

DragImage& BuildMatchSlot(SceneObject& board, const MatchLayout& layout, int i) {
    SceneObject& object = SceneObject::Create("Slot" + std::to_string(i), &board);
    object.SetTag("Select");
    object.Transform().Place({0.f, 0.f}, layout.slots[static_cast<size_t>(i)], layout.slotSize);
    auto& card = object.AddComponent<engine::Image>();
    card.sprite = ShapeSprite(Shape::Round);
    card.color = kPlate;
    auto& image = object.AddComponent<DragImage>();
    object.AddComponent<engine::Focusable>().role = engine::FocusRole::Drop;
    image.image1 = &ScaledPicture(object, "Picture", nullptr, 120.f, layout.questionAt);
    AddImage(object, "Well", ShapeSprite(Shape::Round), kTrack)
        .Transform()
        .Place({0.5f, 0.5f}, layout.wellAt, {132.f, 132.f});
    image.image2 = &ScaledPicture(object, "Placed", nullptr, 112.f, layout.wellAt);
    image.image2->SetAlpha(0.f);
    image.mark = &ScaledPicture(object, "Mark", nullptr, 64.f, layout.markAt);
    image.mark->Object().SetActive(false);
    return image;
}

// A looping finger trip from where to press to where to drop, then a fade before the next.
engine::AnimationClip GuideTrip(const char* name, Vec2 from, Vec2 to) {
    // One loop: press until 0.3, travel until 1.3, lift until 1.5, fade until 1.8. The jump back
    // to the start comes when the finger is fully transparent. The empty path moves the guide
    // itself, and the other keys need a child named "Finger".
    engine::AnimationClip clip(name, 1.8f, true);
    clip.Key("", engine::AnimProperty::AnchoredPositionX, 0.f, from.x)
        .Key("", engine::AnimProperty::AnchoredPositionY, 0.f, from.y)
        .Key("", engine::AnimProperty::AnchoredPositionX, 0.3f, from.x)
        .Key("", engine::AnimProperty::AnchoredPositionY, 0.3f, from.y)
        .Key("", engine::AnimProperty::AnchoredPositionX, 1.3f, to.x)
        .Key("", engine::AnimProperty::AnchoredPositionY, 1.3f, to.y)
        .Key("Finger", engine::AnimProperty::GraphicAlpha, 0.f, 1.f)
        .Key("Finger", engine::AnimProperty::GraphicAlpha, 1.5f, 1.f)
        .Key("Finger", engine::AnimProperty::GraphicAlpha, 1.8f, 0.f)
        .Key("Finger", engine::AnimProperty::Scale, 0.f, 1.f)
        .Key("Finger", engine::AnimProperty::Scale, 0.2f, 0.85f)
        .Key("Finger", engine::AnimProperty::Scale, 1.3f, 0.85f)
        .Key("Finger", engine::AnimProperty::Scale, 1.5f, 1.f);
    return clip;
}

struct GuideClips {
    engine::AnimationClip level10;
    engine::AnimationClip level5;
};

const GuideClips& Guides() {
    // Level 10: the tree (answer cell 1 once the first two swap) into the box. Level 5 on the first
    // board: answer 0 to the slot of pair 0, the third slot once its fixed arrangement is applied.
    const MatchLayout& board = kMatch[0];
    // Built once and kept for the life of the program, because Aim stores the clips' addresses in
    // the players. For level 5 the trip runs from (190, 390) to (530, 710): the third slot at y
    // 790, less the 80 by which its well sits lower.
    static const GuideClips clips{
        GuideTrip("DragGuide10", kAnswerAt[1], kDisplayAt),
        GuideTrip("DragGuide5", OnLine(board.answers, 0, 3), OnLine(board.slots, 2, 3) + board.wellAt)};
    return clips;
}

void Aim(SceneObject* guide, const engine::AnimationClip& clip, const char* name) {
    // A missing guide is logged and skipped, so the other one is still aimed.
    if (guide == nullptr) {
        engine::Log::Warning(std::string("DragBuilders: the game screen has no ") + name);
        return;
    }
    // Anchored at the canvas's corner, so that the clip's positions are canvas positions.
    guide->Transform().Place({0.f, 0.f}, guide->Transform().anchoredPosition, guide->Transform().Size());
    auto* player = guide->GetComponent<engine::ClipPlayer>();
    // An existing player is reused, so aiming the same guide again does not add a second one. Both
    // the current clip and the list are then replaced, which drops what the player held before.
    if (player == nullptr) player = &guide->AddComponent<engine::ClipPlayer>();
    player->clip = &clip;
    player->clips = {&clip};
}

}  // namespace

engine::Template DragLevelTemplate() {
    // The template holds no state; each call builds a new level under the parent it is given.
    return [](SceneObject* parent) -> SceneObject& { return BuildTurnLevel(parent); };
}

engine::Template DragLevel2Template() {
    return [](SceneObject* parent) -> SceneObject& { return BuildSortLevel(parent); };
}

DragLevel3& BuildDragBoard(SceneObject& canvas, int which) {
    EnsureDragPictures();
    // Any value other than 0 selects the second board, so the index cannot leave the table.
    const MatchLayout& layout = kMatch[which == 0 ? 0 : 1];
    SceneObject& boardObject = SceneObject::Create(layout.name, &canvas);
    boardObject.Transform().Stretch();
    auto& board = boardObject.AddComponent<DragLevel3>();
    board.Succ = layout.succ;
    board.fail = layout.fail;
    board.markRight = Picture(kCheck);
    board.markWrong = Picture(kCross);
    Panel(boardObject, "Tray", layout.trayAt, layout.traySize, Color::White().WithAlpha(0.45f));
    // Four slots and four answers are built whatever the level needs, and the board arranges the
    // ones in use when there are fewer pairs.
    for (int i = 0; i < 4; ++i) board.Quess.push_back(&BuildMatchSlot(boardObject, layout, i));
    // Answers after the slots, so that an answer dragged over a slot draws on top of it.
    for (int i = 0; i < 4; ++i) board.Answs.push_back(&BuildMatchAnswer(boardObject, layout, i));
    // Handed back inactive, so neither board shows until one is switched on.
    boardObject.SetActive(false);
    return board;
}

UIHint& BuildHint(SceneObject& canvas, GameScreen& screen) {
    EnsureDragPictures();
    SceneObject& node = SceneObject::Create("HintGuide", &canvas);
    node.Transform().Stretch();
    // Over the boards, under the HUD.
    if (screen.Object().Parent() == &canvas) node.SetSiblingIndex(screen.Object().SiblingIndex());
    auto& line = node.AddComponent<engine::LineRenderer>();
    line.SetColors(kGold.WithAlpha(0.9f), kGold.WithAlpha(0.9f));
    auto& hint = node.AddComponent<UIHint>();
    hint.lineRenderer = &line;
    hint.sc = 14.f;

    engine::Image& finger = AddImage(node, "Finger", Picture(kHand), Color::White());
    finger.preserveAspect = true;
    // The fingertip is the pivot: the finger touches the line it moves along.
    finger.Transform().Place({0.f, 0.f}, {}, {110.f, 110.f}, {0.42f, 0.96f});
    hint.Finger = &finger.Object();
    // Hidden at first, so no finger shows before a hint is asked for.
    hint.Finger->SetActive(false);

    // Both the hint object and its button may be absent. The hint is then still built and
    // returned, but no press will start it.
    engine::Button* button = screen.Hint != nullptr ? screen.Hint->GetComponent<engine::Button>() : nullptr;
    if (button != nullptr) {
        button->onClick.AddListener([&hint] { hint.ShowHint(); });
    } else {
        engine::Log::Warning("DragBuilders: the game screen has no hint button to start hints");
    }
    return hint;
}

// Points the game screen's two finger guides at their trips: the first at level 10, the second at
// level 5. It must run after the screen has its guide objects, since a null one is only logged.
void AimDragGuides(GameScreen& screen) {
    const GuideClips& clips = Guides();
    Aim(screen.Guidefin1, clips.level10, "Guidefin1");
    Aim(screen.Guidefin2, clips.level5, "Guidefin2");
}

}  // namespace app::game
