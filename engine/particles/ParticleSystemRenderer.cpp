/*
 * Turns the particles of the system on the same object into meshes and queues them for drawing.
 * Both bakes start from a common frame, which holds the camera's right and up axes and, for a
 * local system, the object's rotation and scale. Quads and trail strips are built in that frame
 * without the object's position; the draw step adds it through the view transform. The draw step
 * bakes into two meshes kept by the renderer, and its commands point at them.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include <cmath>
#include <numbers>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// The axes that quads and strips are spread along, plus the optional turn and scale for local
// positions. The defaults face along z, which serves when there is no camera.
struct BakeFrame {
    Vec3 right{1.f, 0.f, 0.f}, up{0.f, 1.f, 0.f};
    Quat turn;  // applied to local positions (useTransform)
    Vec3 scale = Vec3::One();
    bool transform = false;
    Vec3 Place(Vec3 p) const {
        if (!transform) return p;
        // Scale applies in the object's own axes, so it must come before the turn. No translation
        // is added.
        return turn * Vec3{p.x * scale.x, p.y * scale.y, p.z * scale.z};
    }
};

BakeFrame FrameFor(const ParticleSystem& system, const Camera* camera, bool useTransform) {
    BakeFrame f;
    if (camera != nullptr) {
        const Quat view = camera->Transform().Rotation();
        f.right = view * Vec3{1.f, 0.f, 0.f};
        f.up = view * Vec3{0.f, 1.f, 0.f};
    }
    const bool local = system.main.simulationSpace == ParticleSystemSimulationSpace::Local;
    // World particles took the object's pose when they were emitted; applying it again here would
    // count it twice.
    f.transform = local && useTransform;
    if (f.transform) {
        f.turn = system.Transform().Rotation();
        f.scale = system.Transform().LossyScale();
    }
    return f;
}

}  // namespace

const ParticleSystem* ParticleSystemRenderer::System() const {
    return Object().GetComponent<ParticleSystem>();
}

Material& ParticleSystemRenderer::material() {
    // The copy is made once, so later edits to the shared material do not reach a renderer that
    // has its own.
    if (own_ == nullptr)
        own_ = std::make_unique<Material>(sharedMaterial != nullptr ? *sharedMaterial : Material{});
    return *own_;
}

void ParticleSystemRenderer::BakeMesh(Mesh& mesh, const Camera* camera, bool useTransform) const {
    mesh.Clear();
    const ParticleSystem* system = System();
    if (system == nullptr) return;
    const BakeFrame f = FrameFor(*system, camera, useTransform);
    // Only the y scale sizes a quad, so an uneven scale spreads the positions but leaves the quads
    // square. A scale of (3, -2, 1) doubles them, and the absolute value keeps a mirrored object
    // from flipping them.
    const float sizeScale = f.transform ? std::abs(f.scale.y) : 1.f;
    for (const Particle& p : system->Particles()) {
        const Vec3 centre = f.Place(p.position);
        const float half = system->SizeOf(p) * 0.5f * sizeScale;
        const float turn = p.rotation * (std::numbers::pi_v<float> / 180.f);
        const float c = std::cos(turn), s = std::sin(turn);
        // Half-edges of the quad, turned within the view plane: at 90 degrees ax points along up
        // and ay against right.
        const Vec3 ax = (f.right * c + f.up * s) * half;
        const Vec3 ay = (f.up * c - f.right * s) * half;
        const Color color = system->ColorOf(p);
        // Corners run from bottom left, counterclockwise in the right and up axes; v is 1 at the
        // bottom and 0 at the top. The two triangles share the diagonal from a to d.
        const uint32_t a = mesh.AddVertex(centre - ax - ay, color, {0.f, 1.f});
        const uint32_t b = mesh.AddVertex(centre + ax - ay, color, {1.f, 1.f});
        const uint32_t d = mesh.AddVertex(centre + ax + ay, color, {1.f, 0.f});
        const uint32_t e = mesh.AddVertex(centre - ax + ay, color, {0.f, 0.f});
        mesh.AddTriangle(a, b, d);
        mesh.AddTriangle(a, d, e);
    }
}

void ParticleSystemRenderer::BakeTrailsMesh(Mesh& mesh, const Camera* camera, bool useTransform) const {
    mesh.Clear();
    const ParticleSystem* system = System();
    if (system == nullptr || !system->trails.enabled) return;
    const BakeFrame f = FrameFor(*system, camera, useTransform);
    // Cross product of right and up, the normal of the view plane; the default axes give (0, 0,
    // 1).
    const Vec3 forward{f.right.y * f.up.z - f.right.z * f.up.y, f.right.z * f.up.x - f.right.x * f.up.z,
                       f.right.x * f.up.y - f.right.y * f.up.x};
    const float sizeScale = f.transform ? std::abs(f.scale.y) : 1.f;
    const ParticleSystem::TrailModule& trail = system->trails;
    for (const Particle& p : system->Particles()) {
        // The particle's own position serves as one more point after the recorded ones, so a
        // single recorded point is enough for a strip.
        if (p.trailCount < 1) continue;
        // From the oldest point to the particle itself, widening and brightening toward the head.
        const int points = p.trailCount + 1;
        const Color head =
            (trail.inheritParticleColor ? system->ColorOf(p) : Color::White()) * trail.colorOverTrail;
        const float width = system->SizeOf(p) * trail.widthOverTrail * sizeScale;
        uint32_t previousLeft = 0, previousRight = 0;
        for (int i = 0; i < points; ++i) {
            const Vec3 at = f.Place(i < p.trailCount ? p.trail[static_cast<size_t>(i)] : p.position);
            const Vec3 next =
                f.Place(i + 1 < p.trailCount ? p.trail[static_cast<size_t>(i + 1)] : p.position);
            const Vec3 back = i > 0 ? f.Place(p.trail[static_cast<size_t>(i - 1)]) : at;
            // The direction at an inner point runs from its previous neighbour to its next, which
            // smooths the bends; the two ends use their one neighbour.
            Vec3 along = (i + 1 < points ? next : at) - back;
            const float length = along.Length();
            // A newborn particle still sits on its first trail point, so the length is zero and up
            // stands in to avoid the division.
            along = length > 1e-6f ? along * (1.f / length) : f.up;
            // Across the strip, in the view plane.
            Vec3 across{forward.y * along.z - forward.z * along.y, forward.z * along.x - forward.x * along.z,
                        forward.x * along.y - forward.y * along.x};
            // With three recorded points, t runs 0, 1/3, 2/3, 1. A width of 0.6 then gives
            // half-widths of 0, 0.1, 0.2 and 0.3, and alpha rises in the same steps.
            const float t = points > 1 ? static_cast<float>(i) / static_cast<float>(points - 1) : 1.f;
            across = across * (width * 0.5f * t);
            const Color color = head.WithAlpha(head.a * t);
            const uint32_t left = mesh.AddVertex(at + across, color, {t, 0.f});
            const uint32_t right = mesh.AddVertex(at - across, color, {t, 1.f});
            // The first point has nothing behind it; each later one closes a quad with the pair
            // before it.
            if (i > 0) {
                mesh.AddTriangle(previousLeft, previousRight, right);
                mesh.AddTriangle(previousLeft, right, left);
            }
            previousLeft = left;
            previousRight = right;
        }
    }
}

void ParticleSystemRenderer::AppendDraw(DrawList& list, float alpha) const {
    const ParticleSystem* system = System();
    if (system == nullptr || system->particleCount() == 0) return;
    const Camera* camera = Camera::Main();
    // Baked in world units around the system (a local one) or in the world, then seen through the camera.
    const bool local = system->main.simulationSpace == ParticleSystemSimulationSpace::Local;
    // Local bakes leave out the object's position, so the view supplies it; world bakes already
    // contain it.
    const Vec3 origin = local ? Transform().Position() : Vec3{};
    Affine2 view{1.f, 0.f, 0.f, 1.f, origin.x, origin.y};
    if (camera != nullptr) {
        // One plane serves the whole effect, at the object's depth from the camera; the particles'
        // own z does not enter this view.
        const Affine2 plane =
            camera->ViewOfPlane(Transform().Position().z - camera->Transform().Position().z);
        view = Affine2::Then(view, plane);
    }
    const Material* m = DrawnMaterial();
    auto emit = [&](const Mesh& mesh, const Material* withMaterial) {
        if (mesh.IndexCount() == 0) return;
        DrawCommand& command = list.Add();
        command.kind = DrawKind::Mesh;
        command.source = &Object();
        // The command keeps the mesh's address, so the mesh must outlive this call. That is why
        // the bakes go into members, and the next bake replaces what an earlier command points to.
        command.mesh = &mesh;
        // Without a material the mesh is tinted white and has no texture; alpha scales the tint
        // either way.
        const Color tint = withMaterial != nullptr ? withMaterial->color : Color::White();
        command.color = tint.WithAlpha(tint.a * alpha);
        command.sprite = withMaterial != nullptr ? withMaterial->mainTexture : nullptr;
        command.transform = view;
    };
    // Trails are added ahead of the quads, so a list drawn in order puts particles over their
    // trails.
    if (system->trails.enabled) {
        BakeTrailsMesh(worldTrails_, camera, true);
        emit(worldTrails_, trailMaterial);
    }
    BakeMesh(worldMesh_, camera, true);
    emit(worldMesh_, m);
}

}  // namespace engine
