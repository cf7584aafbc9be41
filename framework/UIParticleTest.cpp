/*
 * Draws a particle system through a canvas renderer, with one class in two parts: the owner on the
 * effect's object and a companion for the trails. OnEnable makes and sizes the mesh, brings the
 * companion in line and registers UpdateMesh with the canvas notice; OnDisable undoes this. Each
 * UpdateMesh first asks CheckTrail, so trails switched on or off while playing take effect, then
 * bakes, moves the vertices and passes mesh and texture on. The instances share one static vertex
 * buffer.
 */
#include "framework/UIParticleTest.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Matrix4.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderNotice.h"
#include "engine/ui/CanvasRenderer.h"

int UIParticleTest::s_IdMainTex = engine::Shader::PropertyToID("_MainTex");
std::vector<engine::Vec3> UIParticleTest::s_Vertices;

void UIParticleTest::Awake() {
    canvasRenderer_ = Object().GetComponent<engine::CanvasRenderer>();
    if (canvasRenderer_ == nullptr) canvasRenderer_ = &Object().AddComponent<engine::CanvasRenderer>();
}

void UIParticleTest::OnEnable() {
    if (m_ParticleSystem == nullptr) m_ParticleSystem = Object().GetComponent<engine::ParticleSystem>();
    // Looked up on the system's object, not this one: a companion enabled again has no particle
    // renderer beside it, as its system sits on the parent.
    _renderer = m_ParticleSystem != nullptr
                    ? m_ParticleSystem->Object().GetComponent<engine::ParticleSystemRenderer>()
                    : nullptr;
    _mesh = std::make_unique<engine::Mesh>(true);
    ReserveMesh();
    CheckTrail();
    raycastTarget = false;  // it never blocks input
    // Registered last, once the mesh exists. The callback holds a raw this pointer, so OnDisable
    // has to unregister it before the component goes.
    engine::CanvasRenderNotice::Register(this, [this] { UpdateMesh(); });
}

void UIParticleTest::ReserveMesh() {
    if (m_ParticleSystem == nullptr || _mesh == nullptr) return;
    // Room for the fullest frame up front, so that baking never grows the buffers while it plays.
    const size_t most = static_cast<size_t>(m_ParticleSystem->main.maxParticles);
    const size_t trailPoints = engine::Particle::kTrailPoints + 1;
    // A plain particle takes 4 vertices and 6 indices, so maxParticles 100 reserves 400 and 600. A
    // trail takes 2 and 6 per point: with 10 points, 100 trails reserve 2000 and 6000.
    const size_t vertices = most * (m_IsTrail ? 2 * trailPoints : 4);
    _mesh->Reserve(vertices, most * (m_IsTrail ? 6 * trailPoints : 6));
    if (s_Vertices.capacity() < vertices) s_Vertices.reserve(vertices);
}

void UIParticleTest::OnDisable() {
    engine::CanvasRenderNotice::Unregister(this);
    // The canvas renderer must not keep the mesh about to go.
    if (canvasRenderer_ != nullptr && canvasRenderer_->GetMesh() == _mesh.get()) canvasRenderer_->Clear();
    _mesh.reset();
    CheckTrail();
}

void UIParticleTest::OnDestroy() {
    // A companion destroyed on its own leaves its owner free to make another.
    if (m_IsTrail && Object().Parent() != nullptr)
        if (auto* owner = Object().Parent()->GetComponent<UIParticleTest>();
            owner && owner->m_TrailParticle == this)
            owner->m_TrailParticle = nullptr;
}

void UIParticleTest::CheckTrail() {
    const bool leaving = Object().IsMarkedForDestruction();
    // The companion is given a system whose trails are on, so without the m_IsTrail test it would
    // build a companion of its own, and that one another.
    const bool wanted = !leaving && Object().ActiveInHierarchy() && Enabled() && !m_IsTrail &&
                        m_ParticleSystem != nullptr && m_ParticleSystem->trails.enabled;
    if (!wanted) {
        // While the object goes, its children (the companion) are already gone with it.
        if (m_TrailParticle != nullptr && !leaving) m_TrailParticle->SetEnabled(false);
        return;
    }
    if (m_TrailParticle == nullptr) {
        engine::SceneObject& child = engine::SceneObject::Create(kTrailName, &Object());
        engine::RectTransform& t = child.Transform();
        // The child gets a neutral local transform, so trail vertices, also brought into the
        // system's local space, line up with the particles.
        t.anchorMin = t.anchorMax = {0.5f, 0.5f};
        t.pivot = {0.5f, 0.5f};
        t.sizeDelta = {0.f, 0.f};
        t.SetLocalPosition({0.f, 0.f});
        t.z = 0.f;
        t.localRotation = engine::Quat::Identity();
        t.localScale = engine::Vec3::One();
        auto& trail = child.AddComponent<UIParticleTest>();
        trail._renderer = Object().GetComponent<engine::ParticleSystemRenderer>();
        trail.m_ParticleSystem = Object().GetComponent<engine::ParticleSystem>();
        trail.m_IsTrail = true;
        // The fields above are set only after AddComponent, so an OnEnable run inside it finds no
        // system and reserves nothing. This call reserves with the trail sizes.
        trail.ReserveMesh();
        m_TrailParticle = &trail;
    }
    m_TrailParticle->SetEnabled(true);
}

const engine::Sprite* UIParticleTest::mainTexture() const {
    if (!m_IsTrail && m_ParticleSystem != nullptr) {
        // Trails skip the sprite sheet and use their material's texture. A sheet whose first
        // sprite is null also falls through to the material.
        const auto& sheet = m_ParticleSystem->textureSheetAnimation;
        if (sheet.enabled && sheet.mode == engine::ParticleSystem::AnimationMode::Sprites &&
            sheet.spriteCount() > 0)
            if (const engine::Sprite* first = sheet.GetSprite(0)) return first;
    }
    if (_renderer != nullptr) {
        // While the game runs a particle instance reads its renderer's own material instance.
        const engine::Material* material = m_IsTrail ? _renderer->trailMaterial : &_renderer->material();
        if (material != nullptr && material->HasProperty(s_IdMainTex))
            if (const engine::Sprite* texture = material->GetTexture(s_IdMainTex)) return texture;
    }
    return engine::Graphic::WhiteTexture();
}

const engine::Material* UIParticleTest::GetModifiedMaterial(const engine::Material* base) const {
    // No masks in this UI, so the masking change leaves the material as it is.
    return _renderer != nullptr ? _renderer->sharedMaterial : base;
}

void UIParticleTest::UpdateMesh() {
    try {
        CheckTrail();
        if (m_ParticleSystem == nullptr || _mesh == nullptr) return;
        if (_renderer != nullptr) _renderer->SetEnabled(false);

        const engine::Canvas* canvas = engine::RootCanvasOf(Object());
        const engine::Camera* camera = canvas != nullptr && canvas->worldCamera != nullptr
                                           ? canvas->worldCamera
                                           : engine::Camera::Main();
        const engine::RectTransform& t = m_ParticleSystem->Transform();
        engine::Matrix4 matrix;
        bool useTransform = false;
        switch (m_ParticleSystem->main.simulationSpace) {
            case engine::ParticleSystemSimulationSpace::Local:
                // The matrix has no translation: it divides by the lossy scale and turns the
                // rotation back. Unrotated at scale 2, a baked vertex (4, 0, 0) becomes (2, 0, 0).
                matrix = engine::Matrix4::Rotate(t.Rotation().Inverse()) *
                         engine::Matrix4::InverseTRS({}, engine::Quat::Identity(), t.LossyScale());
                useTransform = true;
                break;
            case engine::ParticleSystemSimulationSpace::World:
                // World-space particles also need the system's position taken off: at (10, 0, 0)
                // with scale 2 and no rotation, a vertex at (14, 0, 0) becomes (2, 0, 0).
                matrix = engine::Matrix4::InverseTRS(t.Position(), t.Rotation(), t.LossyScale());
                break;
            default:
                // Anything else collapses to the origin: nothing shows.
                matrix = engine::Matrix4::Zero();
                break;
        }

        // Cleared even when no particle is alive; the empty mesh is still handed over below, so
        // the last frame's particles do not linger.
        _mesh->Clear();
        if (m_ParticleSystem->particleCount() > 0 && _renderer != nullptr) {
            if (m_IsTrail) {
                _renderer->BakeTrailsMesh(*_mesh, camera, useTransform);
            } else {
                _renderer->BakeMesh(*_mesh, camera, useTransform);
            }
            _mesh->GetVertices(s_Vertices);
            for (engine::Vec3& v : s_Vertices) v = matrix.MultiplyPoint3x4(v);
            _mesh->SetVertices(s_Vertices);
            s_Vertices.clear();
        }
        if (canvasRenderer_ != nullptr) {
            canvasRenderer_->SetMesh(_mesh.get());
            canvasRenderer_->SetTexture(mainTexture());
        }
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("UIParticleTest: ") + failure.what());
    }
}
