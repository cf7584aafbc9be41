/*
 * Checks a UI graphic that bakes a particle system into a mesh for its canvas renderer, in place
 * of the particle renderer's own drawing. UiEffect builds the whole scene, and Frame steps the
 * runtime and then builds the draw list. The tests change the system, renderer, canvas or camera,
 * run a frame and read the baked vertices, textures or trail companion. The burst is fixed and the
 * particles do not move by themselves, so vertex counts and positions can be compared directly.
 */
#include <gtest/gtest.h>

#include "engine/core/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/SceneRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "framework/UIParticleTest.h"

namespace {

using engine::SceneObject;
constexpr float kFrame = 1.f / 60.f;

// A canvas with a UI particle effect at (360, 640) bursting particles that stand still.
struct UiEffect {
    // Declared first, so it exists before the constructor creates objects in it. The pointers
    // below only borrow those objects.
    engine::Runtime rt;
    engine::Camera* mainCamera = nullptr;
    engine::Canvas* canvas = nullptr;
    SceneObject* object = nullptr;
    engine::ParticleSystem* system = nullptr;
    engine::ParticleSystemRenderer* renderer = nullptr;
    UIParticleTest* graphic = nullptr;
    engine::DrawList list;

    // burst is the exact number of live particles; 0 gives a running system with nothing to draw.
    explicit UiEffect(int burst = 3) {
        engine::BuildScope scope(rt);
        SceneObject& eye = SceneObject::Create("Main Camera");
        eye.SetTag(engine::Camera::kMainTag);
        mainCamera = &eye.AddComponent<engine::Camera>();
        SceneObject& root = SceneObject::Create("Canvas");
        canvas = &root.AddComponent<engine::Canvas>();
        object = &SceneObject::Create("Confetti", &root);
        object->Transform().Place({0.5f, 0.5f}, {0, 0}, {0, 0});
        system = &object->AddComponent<engine::ParticleSystem>();
        // With no steady emission the burst at time 0 is the only source of particles. The 100 s
        // lifetime keeps them alive through every test here.
        system->emission.rateOverTime = 0.f;
        system->emission.bursts = {{0.f, burst}};
        system->main.startSpeed = 0.f;
        system->main.startSize = 10.f;
        system->main.startLifetime = 100.f;
        renderer = &object->AddComponent<engine::ParticleSystemRenderer>();
        graphic = &object->AddComponent<UIParticleTest>();
    }
    // One frame with drawing, as the window does it.
    void Frame() {
        // Steps first, so that the draw list is built from this frame's state.
        rt.Frame(kFrame);
        engine::SceneRenderer::BuildDrawList(rt, list);
    }
    // Needs a mesh to be present: it dereferences the pointer, so it must not be called while the
    // graphic is disabled.
    const engine::Mesh& Baked() const { return *graphic->canvasRenderer()->GetMesh(); }
    engine::Vec3 FirstCentre() const {
        const auto& v = Baked().Vertices();
        // Vertices 0 and 2 are opposite corners of the first quad, so their midpoint is its centre
        // however the quad is turned.
        return (v[0] + v[2]) * 0.5f;
    }
};

TEST(UIParticleTest, BakesIntoItsCanvasRendererAndSwitchesTheParticleRendererOff) {
    UiEffect e;
    EXPECT_FALSE(e.graphic->raycastTarget);
    e.Frame();
    EXPECT_FALSE(e.renderer->Enabled());
    // Three particles with four corners each.
    EXPECT_EQ(e.Baked().VertexCount(), 12u);
    // The quads are in the effect's own space, around its pivot, and drawn once, through the UI.
    EXPECT_NEAR(e.FirstCentre().x, 0.f, 1e-3f);
    int meshes = 0;
    for (const engine::DrawCommand& c : e.list.Commands())
        if (c.kind == engine::DrawKind::Mesh) ++meshes;
    // A second mesh command would mean that the particles are drawn twice.
    EXPECT_EQ(meshes, 1);
}

TEST(UIParticleTest, NoLiveParticlesStillHandsTheEmptyMeshAndTheTexture) {
    UiEffect e(0);
    e.Frame();
    // Asserted because Baked would otherwise dereference null on the next line.
    ASSERT_NE(e.graphic->canvasRenderer()->GetMesh(), nullptr);
    EXPECT_EQ(e.Baked().VertexCount(), 0u);
    // No material was given to the renderer, so the white texture is the fallback.
    EXPECT_EQ(e.graphic->canvasRenderer()->GetTexture(), engine::Graphic::WhiteTexture());
}

TEST(UIParticleTest, TheTrailCompanionFollowsTheTrailModuleAndIsReused) {
    UiEffect e;
    e.system->trails.enabled = true;
    e.Frame();
    // The companion is a child of the effect, found by its fixed name; it appears once a frame has
    // run with trails on.
    SceneObject* companion = e.object->Find(UIParticleTest::kTrailName);
    ASSERT_NE(companion, nullptr);
    UIParticleTest* trail = companion->GetComponent<UIParticleTest>();
    EXPECT_TRUE(trail->m_IsTrail);
    EXPECT_TRUE(trail->Enabled());
    EXPECT_EQ(e.graphic->m_TrailParticle, trail);

    e.system->trails.enabled = false;
    e.Frame();
    // Turning trails off disables the companion but keeps it, so the pointer taken above stays
    // good for the later checks.
    EXPECT_FALSE(trail->Enabled()) << "off at the next frame";
    e.system->trails.enabled = true;
    e.Frame();
    EXPECT_TRUE(trail->Enabled());
    EXPECT_EQ(e.object->ChildCount(), 1u) << "the same companion, not a second one";
}

TEST(UIParticleTest, WorldParticlesStayPutWhileTheObjectMovesLocalOnesMoveWithIt) {
    for (const auto space :
         {engine::ParticleSystemSimulationSpace::Local, engine::ParticleSystemSimulationSpace::World}) {
        UiEffect e(1);
        e.system->main.simulationSpace = space;
        e.Frame();
        const engine::Vec3 before = e.FirstCentre();
        // Moves only the object. The local particle keeps its place relative to the pivot, a
        // change of 0, while the world particle ends up 50 to the left of it.
        e.object->Transform().anchoredPosition += engine::Vec2{50, 0};
        e.Frame();
        // In the effect's own space: a world particle seems to move back by as much as the effect moved.
        const float expected = space == engine::ParticleSystemSimulationSpace::World ? -50.f : 0.f;
        EXPECT_NEAR(e.FirstCentre().x - before.x, expected, 1e-3f) << static_cast<int>(space);
    }
}

TEST(UIParticleTest, WithoutACanvasCameraTheMainCameraOrientsTheQuads) {
    UiEffect e(1);
    e.mainCamera->Transform().SetLocalEulerAngles({0, 0, 45});
    e.Frame();
    const engine::Vec3 corner = e.Baked().Vertices()[0];
    // The quad is 10 wide, so its corner is 5 from the centre on both axes. A roll of 45 degrees
    // brings that corner onto the vertical axis, at x 0.
    EXPECT_NEAR(corner.x, 0.f, 1e-3f) << "a diamond: the main camera's roll turned it";
    SceneObject& own = SceneObject::Create("Canvas Camera");
    // The new camera has no roll and takes precedence over the main one, so the corner is back at
    // -5, half the size of 10.
    e.canvas->worldCamera = &own.AddComponent<engine::Camera>();
    e.Frame();
    EXPECT_NEAR(e.Baked().Vertices()[0].x, -5.f, 1e-3f) << "upright: the canvas's own camera";
}

TEST(UIParticleTest, MainTextureComesFromTheSheetThenTheMaterialThenWhite) {
    // Declared before the effect, so the sprites and materials that the renderer points to are
    // destroyed after it.
    engine::Sprite sheetSprite{"sheet"}, particleTexture{"dot"}, trailTexture{"streak"};
    engine::Material shared, trailMaterial;
    shared.mainTexture = &particleTexture;
    trailMaterial.mainTexture = &trailTexture;
    UiEffect e;
    e.renderer->sharedMaterial = &shared;
    e.renderer->trailMaterial = &trailMaterial;
    e.system->trails.enabled = true;
    // This frame creates the trail companion that is read next.
    e.Frame();
    UIParticleTest* trail = e.graphic->m_TrailParticle;
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(e.graphic->mainTexture(), &particleTexture);
    EXPECT_EQ(trail->mainTexture(), &trailTexture);
    EXPECT_TRUE(e.renderer->HasOwnMaterial()) << "the game reads its own material instance";
    EXPECT_EQ(e.graphic->GetModifiedMaterial(nullptr), &shared);

    // No frame runs between these changes and the checks, so mainTexture has to answer from the
    // current settings.
    e.system->textureSheetAnimation.enabled = true;
    e.system->textureSheetAnimation.mode = engine::ParticleSystem::AnimationMode::Sprites;
    e.system->textureSheetAnimation.sprites = {&sheetSprite};
    EXPECT_EQ(e.graphic->mainTexture(), &sheetSprite);
    EXPECT_EQ(trail->mainTexture(), &trailTexture) << "a trail never reads the sheet";

    // Changes the renderer's own material instance. The sheet is switched off as well, because it
    // is asked before the material and would hide the fallback to white.
    e.renderer->material().hasMainTexture = false;  // a shader without a main texture
    e.system->textureSheetAnimation.enabled = false;
    EXPECT_EQ(e.graphic->mainTexture(), engine::Graphic::WhiteTexture());
}

TEST(UIParticleTest, DisablingDropsTheMeshAndLeavesTheNotice) {
    UiEffect e;
    e.Frame();
    e.graphic->SetEnabled(false);
    // The graphic and its canvas renderer both let go of the mesh, so no stale picture is left to
    // draw.
    EXPECT_EQ(e.graphic->_mesh, nullptr);
    EXPECT_EQ(e.graphic->canvasRenderer()->GetMesh(), nullptr);
    e.Frame();  // nothing bakes into a mesh that is gone
    e.graphic->SetEnabled(true);
    e.Frame();
    // Enabling brings a mesh back, and the same three particles are still alive to fill it.
    EXPECT_EQ(e.Baked().VertexCount(), 12u);
}

}  // namespace
