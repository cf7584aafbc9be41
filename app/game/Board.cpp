/*
 * Builds the scene objects of a matching board: a line for each pair, then a left and a right
 * column of picture cells, all sized by the given BoardLayout. BuildBoard creates the GameArea and
 * stores pointers to the lines and cells in it, while BuildCell assembles one cell and connects
 * its parts to a BaseImage. Creation order is also drawing order, so moving a step can hide
 * something. Pictures are left without a sprite here.
 */
#include "app/game/Board.h"

#include "app/game/Style.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"
#include "levels/BaseImage.h"
#include "levels/GameArea.h"
#include "levels/UILineRenderer.h"

namespace app::game {
namespace {

using engine::SceneObject;

constexpr float kLineWidth = 12.f;
constexpr float kFrameWidth = 10.f;
constexpr float kNativePicture = 100.f;  // pictures are sized to their native size, then scaled

// Splits a cell in two: the slot holds the position and size, and the Cell child stretches over
// it, so the child can be scaled without disturbing the layout.
BaseImage& BuildCell(SceneObject& board, const BoardLayout& layout, bool left, int row) {
    const std::string slotName = std::string(left ? "Left" : "Right") + std::to_string(row);
    SceneObject& slot = SceneObject::Create(slotName, &board);
    slot.Transform().Place({0.f, 0.f}, layout.CellCentre(left, row), {layout.cellSize, layout.cellSize});
    const engine::Sprite* round = ShapeSprite(Shape::Round);
    // The shadow stays in the slot while the cell pulses.
    AddImage(slot, "Shadow", round, kShadow).Transform().Stretch(2.f, -8.f, 2.f, 8.f);

    SceneObject& cellObject = SceneObject::Create("Cell", &slot);
    cellObject.Transform().Stretch();
    cellObject.SetTag("Player");
    // The hit area the touch controller's lookups find; it draws nothing.
    auto& hit = cellObject.AddComponent<engine::Image>();
    hit.color = Color::Clear();

    engine::Image& frame = AddImage(cellObject, "Frame", round, kFrame);
    // Negative insets push the frame 10 units past the cell on each side. The plate is added after
    // it and covers the middle, so only a rim shows.
    frame.Transform().Stretch(-kFrameWidth, -kFrameWidth, -kFrameWidth, -kFrameWidth);
    AddImage(cellObject, "Plate", round, kPlate).Transform().Stretch();
    engine::Image& highlight =
        AddImage(cellObject, "Highlight", round, left ? kLeftHighlight : kRightHighlight);
    highlight.Transform().Stretch();
    engine::Image& picture = AddImage(cellObject, "Picture", nullptr, Color::White());
    picture.preserveAspect = true;
    picture.Transform().Place({0.5f, 0.5f}, {}, {kNativePicture, kNativePicture});
    // The size is set through scale, so it survives a later change to the picture's native size: a
    // pictureSize of 80 gives 0.8, and a 100-unit picture shows at 80.
    const float scale = layout.pictureSize / kNativePicture;
    picture.Transform().localScale = {scale, scale, 1.f};

    auto& cell = cellObject.AddComponent<BaseImage>();
    // Return taps it: a tap on a picture and then on its partner links them.
    cellObject.AddComponent<engine::Focusable>();
    cell.isProblem = left;
    cell.image = &picture;
    cell.image_bg = &highlight;
    cell.select = &frame.Object();
    // Starts hidden; the cell holds this object as `select`, through which the frame can be shown.
    frame.Object().SetActive(false);
    return cell;
}

}  // namespace

GameArea& BuildBoard(SceneObject& canvas, const std::string& name, const BoardLayout& layout) {
    SceneObject& boardObject = SceneObject::Create(name, &canvas);
    boardObject.Transform().Stretch();
    auto& board = boardObject.AddComponent<GameArea>();

    // Lines first: they run under the cells, from plate edge to plate edge.
    SceneObject& lines = SceneObject::Create("Lines", &boardObject);
    lines.Transform().Stretch();
    for (int i = 0; i < layout.pairs; ++i) {
        SceneObject& lineObject = SceneObject::Create("Line" + std::to_string(i), &lines);
        auto& renderer = lineObject.AddComponent<engine::LineRenderer>();
        renderer.SetWidth(kLineWidth, kLineWidth);
        renderer.SetColors(kLine, kLine);
        auto& line = lineObject.AddComponent<UILineRenderer>();
        line.sc = kLineWidth;
        line.color = kLine;
        // Lines and cells are appended in index order, so left[2] and right[2] are the cells of
        // row 2. Which two belong together is not decided here.
        board.uILines.push_back(&line);
    }
    for (int row = 0; row < layout.pairs; ++row)
        board.left.push_back(&BuildCell(boardObject, layout, true, row));
    for (int row = 0; row < layout.pairs; ++row)
        board.right.push_back(&BuildCell(boardObject, layout, false, row));
    return board;
}

}  // namespace app::game
