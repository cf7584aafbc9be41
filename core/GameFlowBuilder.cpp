/*
 * Puts the level table, the optional grade ladder and the flow on one new object, moving the
 * table, templates and icons out of the parts and copying the boards and screens as plain pointers
 * that may be null.
 */
#include "core/GameFlowBuilder.h"

#include "core/GamePlay.h"
#include "engine/scene/SceneObject.h"
#include "ui/GradeMan.h"

GamePlay& BuildGameFlow(GameFlowParts parts) {
    engine::SceneObject& flowObject = engine::SceneObject::Create("GamePlay");
    auto& config = flowObject.AddComponent<GameConfig>();
    config.levels = std::move(parts.levels);
    // Stays null without the ladder; the flow tests it before recording a pass.
    GradeMan* grades = nullptr;
    if (parts.grades) {
        grades = &flowObject.AddComponent<GradeMan>();
        grades->sp = std::move(parts.gradeIcons);
    }
    auto& flow = flowObject.AddComponent<GamePlay>();
    flow.GameConfig = &config;
    flow.GameAr = parts.lineBoards;
    flow.Gamelev = parts.dragBoards;
    flow.drag = std::move(parts.dragLevel);
    flow.drag1 = std::move(parts.dragLevel2);
    flow.hint = parts.hint;
    flow.LevelPar = parts.levelParent;
    flow.contral = parts.contral;
    flow.GradeMan = grades;
    flow.CameraShake = parts.cameraShake;
    return flow;
}
