/*
 * Builds a small playable scene in code and drives it through the pointer, as a player would.
 * Build wires boards, controller, game flow and screens together and fills the pointers at the end
 * of the fixture, which are null until it has run. Tests then call Tap, Drag or Connect, which
 * feed pointer states to the runtime one frame at a time through Frame, and read the outcome from
 * flow, contral and the cells. Cells are looked up by their pair index and pressed at their
 * current position, so the helpers also work on a shuffled board.
 */
#pragma once
// A small main scene for the game-flow and board tests: a canvas with a raycaster holding the two line
// boards, the lines, a camera, the touch controller, the game flow with a hand-made level table, and a
// screen manager with a game screen whose level-1 guide has an animator.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameFlowBuilder.h"
#include "core/GamePlay.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "levels/BaseImage.h"
#include "levels/Contral.h"
#include "levels/DragLevel.h"
#include "levels/GameArea.h"
#include "levels/GameConfig.h"
#include "levels/UILineRenderer.h"
#include "support/Frames.h"
#include "support/Names.h"
#include "ui/GameScreen.h"
#include "ui/UIManager.h"

namespace boardtest {

using engine::testing::RunFrames;

// Length of one simulated frame in seconds; Seconds(0.6f) therefore comes to 36 calls of Frame.
inline constexpr float kDelta = 1.f / 60.f;
// Must differ from Color::Red, because the tests tell a line marked wrong from a normal one by
// this colour.
inline const engine::Color kLineColor{0.2f, 0.6f, 1.f, 1.f};
// Has full alpha on purpose: a highlighted cell is compared with exactly this colour, while an
// idle cell is expected at alpha 0.
inline const engine::Color kCellColor{1.f, 0.9f, 0.3f, 1.f};

// Base fixture for the board tests. A derived SetUp calls Build once with a level table and then
// runs a frame before it looks at the game state.
class LineBoardScene : public ::testing::Test {
protected:
    // A line entry of `pairs` pictures per side; pictures are "<tag>L<i>" and "<tag>R<i>".
    Level_Config LineLevel(int pairs, const std::string& tag = "") {
        Level_Config entry;
        LevelAttribute attribute;
        for (int i = 0; i < pairs; ++i) {
            // The shared index makes the pair: with tag "e0", pair 0 consists of "e0L0" on the
            // left and "e0R0" on the right.
            attribute.Sp_Left.push_back(Picture(tag + "L" + std::to_string(i)));
            attribute.Sp_Right.push_back(Picture(tag + "R" + std::to_string(i)));
        }
        entry.LevelConfig.push_back(attribute);
        return entry;
    }

    // Registers a plain rectangular sprite the first time a name is asked for and loads the
    // registered one after that, so tables may be built repeatedly with the same names. It uses
    // rt, not the scene, and so works before Build.
    const engine::Sprite* Picture(const std::string& name) {
        if (rt.Assets().HasSprite(name)) return rt.Assets().LoadSprite(name);
        engine::Sprite sprite;
        sprite.name = name;
        sprite.shape = engine::SpriteShape::Rect;
        return rt.Assets().RegisterSprite(sprite);
    }

    // The default table: 3-pair levels, one 4-pair level at index 2, empty entries at 9 and 19.
    std::vector<Level_Config> DefaultTable(int count = 20) {
        std::vector<Level_Config> table;
        for (int i = 0; i < count; ++i) {
            // Level n plays entry n - 1, so these are levels 10 and 20, the ones the templates
            // Drag10 and Drag20 are named after. Their entries hold no line pictures.
            if (i == 9 || i == 19) {
                table.push_back({});
            } else {
                table.push_back(LineLevel(i == 2 ? 4 : 3, pairlink::testing::Numbered("e", i)));
            }
        }
        return table;
    }

    // Builds the scene with the table; the player's level is set first when `levelNum` > 0.
    void Build(std::vector<Level_Config> table, int levelNum = 0) {
        // Game is reached through static calls and so outlasts a single test; its services are
        // dropped before this runtime's scene is built.
        GGame::Game::ForgetServices();
        // The number has to be stored before the flow is built further down. With 0 the preference
        // is left untouched.
        if (levelNum > 0) rt.Prefs().SetInt("LevelNum", levelNum);
        guideController.AddInteger("Guide", 1);
        guideController.AddState("Idle", nullptr);

        // Lives until Build returns, so the whole scene, the game flow included, is created inside
        // this one scope.
        engine::BuildScope build(rt);
        auto& cameraObject = engine::SceneObject::Create("Main Camera");
        cameraObject.SetTag(engine::Camera::kMainTag);
        cameraObject.AddComponent<engine::Camera>();

        auto& canvas = engine::SceneObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        raycaster = &canvas.AddComponent<engine::GraphicRaycaster>();
        // The order matters: Board() uses flow->GameArIdx as an index here, 0 for the 3-pair board
        // and 1 for the 4-pair board. The flow gets the boards in the same order.
        boards[0] = BuildBoard(canvas, "Board3", 3);
        boards[1] = BuildBoard(canvas, "Board4", 4);

        auto& ui = engine::SceneObject::Create("UI");
        manager = &ui.AddComponent<UIManager>();
        popup = &engine::SceneObject::Create("Popup", &ui);
        manager->Popup = popup;
        manager->SuccScreenPrefab = [](engine::SceneObject* parent) -> engine::SceneObject& {
            return engine::SceneObject::Create("SuccScreen", parent);
        };
        // A failed attempt is recognised by finding this name under popup, so the name and the
        // lookup in the tests must agree.
        manager->FailureScreenPrefab = [](engine::SceneObject* parent) -> engine::SceneObject& {
            return engine::SceneObject::Create("FailScreen", parent);
        };
        auto& screenObject = engine::SceneObject::Create("GameScreen", &ui);
        screen = &screenObject.AddComponent<GameScreen>();
        manager->GameScreen = screen;
        screen->Guidefin = &engine::SceneObject::Create("Guidefin", &screenObject);
        guide = &screen->Guidefin->AddComponent<engine::Animator>();
        guide->SetController(&guideController);
        // The game hides Guidefin once a board is judged; with this flag the animator keeps its
        // state while its object is switched off.
        guide->keepStateOnDisable = true;
        screen->Guidefin1 = &engine::SceneObject::Create("Guidefin1", &screenObject);
        screen->Guidefin2 = &engine::SceneObject::Create("Guidefin2", &screenObject);
        screen->Hint = &engine::SceneObject::Create("Hint", &screenObject);

        auto& controllerObject = engine::SceneObject::Create("Contral");
        contral = &controllerObject.AddComponent<Contral>();
        contral->m_CanvasUI = raycaster;

        GameFlowParts parts;
        parts.levels = std::move(table);
        parts.lineBoards = {boards[0], boards[1]};
        parts.contral = contral;
        parts.levelParent = &canvas;
        parts.dragLevel = DragTemplate("Drag10", false);
        parts.dragLevel2 = DragTemplate("Drag20", true);
        parts.grades = false;
        flow = &BuildGameFlow(std::move(parts));
        config = flow->GameConfig;
    }

    // Returns a factory that creates the level object under whatever parent it is given. The
    // lambda copies the pointer and not the text, so name must outlive the template; a string
    // literal does.
    engine::Template DragTemplate(const char* name, bool sorting) {
        return [name, sorting](engine::SceneObject* parent) -> engine::SceneObject& {
            auto& object = engine::SceneObject::Create(name, parent);
            if (sorting) {
                object.AddComponent<DragLevel2>();
            } else {
                object.AddComponent<DragLevel>();
            }
            return object;
        };
    }

    // Creates two columns of tagged cells and one line per pair, and enters them in the board's
    // lists from top to bottom. The canvas keeps the objects; the returned pointer is not an
    // owner.
    GameArea* BuildBoard(engine::SceneObject& canvas, const char* name, int pairs) {
        auto& boardObject = engine::SceneObject::Create(name, &canvas);
        boardObject.Transform().Stretch();
        auto& board = boardObject.AddComponent<GameArea>();
        // Cells lie 200 apart going down: 900, 700, 500 for three pairs and 1000, 800, 600, 400
        // for four.
        const float top = pairs == 3 ? 900.f : 1000.f;
        for (int side = 0; side < 2; ++side) {
            auto& column = engine::SceneObject::Create(side == 0 ? "Left" : "Right", &boardObject);
            column.Transform().Stretch();
            for (int i = 0; i < pairs; ++i) {
                auto& cellObject = engine::SceneObject::Create("Cell" + std::to_string(i), &column);
                cellObject.SetTag("Player");
                // The columns stand at x 200 and 520, which leaves x 360 free between them. Drag
                // and the empty-space tests rely on that gap.
                cellObject.Transform().Place({0.f, 0.f}, {side == 0 ? 200.f : 520.f, top - 200.f * i},
                                             {120, 120});
                auto& bg = cellObject.AddComponent<engine::Image>();
                bg.SetColor(kCellColor);
                auto& cell = cellObject.AddComponent<BaseImage>();
                cell.isProblem = side == 0;
                cell.image_bg = &bg;
                auto& picture = engine::SceneObject::Create("Picture", &cellObject);
                cell.image = &picture.AddComponent<engine::Image>();
                // The picture lies on top of its cell, so it must not take the pointer hit that is
                // meant for the background Image.
                cell.image->raycastTarget = false;
                cell.select = &engine::SceneObject::Create("Frame", &cellObject);
                cell.select->SetActive(false);
                (side == 0 ? board.left : board.right).push_back(&cell);
            }
        }
        auto& lines = engine::SceneObject::Create("Lines", &boardObject);
        // With exactly as many lines as pairs, a full board has no spare line, and drawing again
        // must reuse one that was freed.
        for (int i = 0; i < pairs; ++i) {
            auto& lineObject = engine::SceneObject::Create("Line" + std::to_string(i), &lines);
            lineObject.AddComponent<engine::LineRenderer>();
            auto& line = lineObject.AddComponent<UILineRenderer>();
            line.color = kLineColor;
            board.uILines.push_back(&line);
        }
        return &board;
    }

    // One frame with the pointer up or down at a point.
    void Frame(bool pressed = false, engine::Vec2 at = {}) { rt.Frame(kDelta, pressed, at); }
    void Frames(int n) { RunFrames(rt, n); }
    // Frames until `s` has passed, rounded up (0.505 s is 31 frames where RunSeconds runs 30): the board
    // tests' waits were written with this count.
    void Seconds(float s) {
        // The small margin absorbs rounding in the summed float, so a whole number of frames, such
        // as 60 for one second, does not gain an extra one.
        for (float t = 0.f; t < s - 1e-4f; t += kDelta) Frame();
    }
    // The pointer helpers take this same point, and a line's end is expected at it with z set to
    // 1.
    engine::Vec2 At(const BaseImage* cell) const { return cell->Transform().Position().XY(); }
    // Press and release on one point.
    void Tap(engine::Vec2 at) {
        // Two frames are needed, since pressing and releasing are each seen as the pointer state
        // of a frame.
        Frame(true, at);
        Frame(false, at);
    }
    // Press on `from`, move through empty space, release on `to`.
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        Frame(true, from);
        // Below the lowest cell and between the columns, so the pointer leaves the start cell
        // before it reaches the target.
        Frame(true, {360.f, 100.f});
        Frame(true, to);
        Frame(false, to);
    }

    // Looked up anew on each call, because loading a level may switch boards. It is valid just
    // while GameArIdx is 0 or 1.
    GameArea& Board() { return *boards[static_cast<size_t>(flow->GameArIdx)]; }
    // The cell of the active board showing pair `idx` on one side.
    BaseImage* Cell(bool left, int idx) {
        // Searches by idx since a shuffle separates list position from pair number. Returns null
        // when no cell has that idx, so Connect must be given pairs the board really has.
        for (BaseImage* cell : left ? Board().left : Board().right)
            if (cell->idx == idx) return cell;
        return nullptr;
    }
    void Connect(int leftIdx, int rightIdx) { Drag(At(Cell(true, leftIdx)), At(Cell(false, rightIdx))); }
    static bool FrameShown(const BaseImage* cell) { return cell->select->ActiveSelf(); }
    static float BgAlpha(const BaseImage* cell) { return cell->image_bg->Alpha(); }
    // Cells in screen order (top to bottom) of one side of a board.
    static std::vector<BaseImage*> ScreenOrder(engine::SceneObject& column) {
        // Follows the column's child order, which can differ from the order of board.left and
        // board.right.
        std::vector<BaseImage*> cells;
        for (size_t i = 0; i < column.ChildCount(); ++i)
            cells.push_back(column.Child(i)->GetComponent<BaseImage>());
        return cells;
    }

    engine::AnimatorController guideController;  // outlives the runtime's animators
    engine::Runtime rt;
    // This and the pointers below refer to objects in rt's scene. They are set by Build and not
    // freed here.
    engine::GraphicRaycaster* raycaster = nullptr;
    std::array<GameArea*, 2> boards{};
    UIManager* manager = nullptr;
    engine::SceneObject* popup = nullptr;
    GameScreen* screen = nullptr;
    engine::Animator* guide = nullptr;
    Contral* contral = nullptr;
    GameConfig* config = nullptr;
    GamePlay* flow = nullptr;
};

}  // namespace boardtest
