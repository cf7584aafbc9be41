#pragma once
// Draws a particle effect as part of the UI: once a frame, just before the canvases are drawn, it bakes
// the particles of the system on its object into a mesh as seen from the canvas's camera, brings the
// vertices into the system's local space and hands mesh and texture to its canvas renderer. The system's
// own renderer is switched off. Trails are drawn by a companion on a child "[UIParticle] Trail".
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Graphic.h"

namespace engine {
class CanvasRenderer;
class ParticleSystem;
class ParticleSystemRenderer;
struct Sprite;
}  // namespace engine

class UIParticleTest : public engine::Graphic {
public:
    static constexpr const char* kTrailName = "[UIParticle] Trail";
    static int s_IdMainTex;                       // "_MainTex", looked up once
    static std::vector<engine::Vec3> s_Vertices;  // scratch for the vertex pass, emptied after each use

    engine::ParticleSystem* m_ParticleSystem = nullptr;  // the effect; unset: the one on this object
    UIParticleTest* m_TrailParticle = nullptr;           // the trail companion, made on demand
    bool m_IsTrail = false;
    std::unique_ptr<engine::Mesh> _mesh;  // owned while enabled
    engine::ParticleSystemRenderer* _renderer = nullptr;

    // The texture handed to the canvas renderer: sprite 0 of a sprite sheet, else the main texture of
    // the renderer's (trail) material, else the plain white texture.
    const engine::Sprite* mainTexture() const;
    // The material drawn with: the particle renderer's shared one when there is a renderer, else `base`.
    const engine::Material* GetModifiedMaterial(const engine::Material* base) const;
    // The graphic's own geometry is replaced by UpdateMesh.
    void UpdateGeometry() {}
    // The per-frame bake.
    void UpdateMesh();
    // Creates, enables or disables the trail companion.
    void CheckTrail();
    engine::CanvasRenderer* canvasRenderer() const { return canvasRenderer_; }

    // Drawn by its canvas renderer.
    void AppendDraw(engine::DrawList&, float) const override {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ReserveMesh();
    engine::CanvasRenderer* canvasRenderer_ = nullptr;
};
