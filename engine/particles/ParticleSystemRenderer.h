#pragma once
// Draws the particles of the system on its object: a camera-facing quad per particle in its material
// (colour and main texture), and trails as strips in the trail material. Bakes either into a mesh for a
// camera (what a UI particle graphic draws); when enabled it also draws itself in the world.
#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class ParticleSystem;

class ParticleSystemRenderer : public Component, public Drawable {
public:
    const Material* sharedMaterial = nullptr;  // borrowed; copied into the renderer's own on first write
    const Material* trailMaterial = nullptr;   // borrowed
    int sortingLayer = 0;
    int sortingOrder = 0;

    // The renderer's own copy of its material (made from the shared one on first use).
    Material& material();
    bool HasOwnMaterial() const { return own_ != nullptr; }
    // What it draws with: its own material once it has one, else the shared one (none without either).
    const Material* DrawnMaterial() const { return own_ != nullptr ? own_.get() : sharedMaterial; }
    // Replaces the renderer's own material.
    void SetMaterial(const Material& m) { material() = m; }

    // Quads of every live particle, facing the camera (upright without one). With `useTransform` the
    // object's rotation and scale are applied to a local system; its position never is. A world system
    // bakes world positions.
    void BakeMesh(Mesh& mesh, const Camera* camera, bool useTransform) const;
    // Strips of every particle's trail, the same way.
    void BakeTrailsMesh(Mesh& mesh, const Camera* camera, bool useTransform) const;

    int SortingLayer() const override { return sortingLayer; }
    int SortingOrder() const override { return sortingOrder; }
    void AppendDraw(DrawList& list, float alpha) const override;

private:
    const ParticleSystem* System() const;
    std::unique_ptr<Material> own_;
    mutable Mesh worldMesh_{true};
    mutable Mesh worldTrails_{true};
};

}  // namespace engine
