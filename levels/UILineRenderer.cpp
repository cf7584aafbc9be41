#include "levels/UILineRenderer.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"

void UILineRenderer::Start() {
    lineRenderer = Object().GetComponent<engine::LineRenderer>();
    if (lineRenderer != nullptr) lineRenderer->SetWidth(sc, sc);
}

void UILineRenderer::Update() {
    if (lineRenderer == nullptr) return;
    lineRenderer->SetPosition(0, v1);
    lineRenderer->SetPosition(1, v2);
}

void UILineRenderer::Restore() {
    v1 = engine::Vec3::Zero();
    v2 = engine::Vec3::Zero();
    IsUsed = false;
    // A line judged wrong and then freed (after a revive) is drawn anew: red would mark a right pair wrong.
    if (lineRenderer != nullptr) {
        lineRenderer->SetColors(color, color);
        lineRenderer->SetDash(0.f, 0.f);
    }
}

void UILineRenderer::ReStart() {
    Restore();
    baseimg = {};
}
