/*
 * Feeds press, drag and release points straight into the joystick and checks its input values, the
 * visibility of its group and the positions of base and knob. The fixture builds a canvas, a
 * container, a base and a knob and wires them into the component by hand. A drag counts only
 * between a press and its release.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UIJoystick.h"

namespace framework {
namespace {

using engine::Vec2;

// A container covering the screen with its pivot at the bottom-left corner, so container units are
// screen units.
class UIJoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& area = engine::SceneObject::Create("Area", &canvas);
        area.Transform().Stretch();
        area.Transform().pivot = {0.f, 0.f};
        group = &area.AddComponent<engine::CanvasGroup>();
        engine::SceneObject& base = engine::SceneObject::Create("Base", &area);
        // The base is 220 wide, which gives the radius of 110 that the expected values below rest
        // on.
        base.Transform().Place({0.f, 0.f}, {0.f, 0.f}, {220.f, 220.f});
        engine::SceneObject& knob = engine::SceneObject::Create("Knob", &area);
        knob.Transform().Place({0.f, 0.f}, {0.f, 0.f}, {90.f, 90.f});
        joystick = &area.AddComponent<UIJoystick>();
        joystick->UICanvas = canvas.GetComponent<engine::Canvas>();
        joystick->Container = &area.Transform();
        joystick->joystickBackground = &base.Transform();
        joystick->joystick = &knob.Transform();
        joystick->CanvasGroup = group;
        // Fields are wired after creation here, so hide as creation would have.
        group->alpha = 0.f;
    }
    Vec2 BasePosition() const { return joystick->joystickBackground->LocalPosition(); }
    Vec2 KnobPosition() const { return joystick->joystick->LocalPosition(); }

    engine::Runtime rt;
    engine::CanvasGroup* group = nullptr;
    UIJoystick* joystick = nullptr;
};

TEST_F(UIJoystickTest, KnobWithinRadiusLeavesTheBase) {
    joystick->OnPress({100.f, 100.f});
    EXPECT_EQ(group->alpha, 1.f);
    joystick->OnDrag({150.f, 100.f});
    // The knob is 50 from the base, and the input is that distance divided by the radius, about
    // 0.45.
    EXPECT_FLOAT_EQ(joystick->GetHorizontalInput(), 50.f / 110.f);
    EXPECT_FLOAT_EQ(joystick->GetVerticalInput(), 0.f);
    EXPECT_EQ(BasePosition(), (Vec2{100.f, 100.f}));
    EXPECT_EQ(KnobPosition(), (Vec2{150.f, 100.f}));
}

TEST_F(UIJoystickTest, AFarDragPullsTheBaseToTheRadius) {
    joystick->OnPress({100.f, 100.f});
    joystick->OnDrag({400.f, 100.f});
    // The drag ends 300 from the press point. The base follows until it is 110 behind the finger:
    // 400 - 110 = 290.
    EXPECT_NEAR(BasePosition().x, 290.f, 1e-3f);
    EXPECT_NEAR(BasePosition().y, 100.f, 1e-3f);
    EXPECT_FLOAT_EQ(joystick->GetHorizontalInput(), 1.f);
    EXPECT_FLOAT_EQ(joystick->GetVerticalInput(), 0.f);
    // Diagonal: the output stays inside the unit disc.
    joystick->OnDrag({700.f, 700.f});
    const float h = joystick->GetHorizontalInput();
    const float v = joystick->GetVerticalInput();
    // From the base at (290, 100) the finger is 410 and 600 away. Limiting each axis alone would
    // give 1 and 1, a sum of 2.
    EXPECT_NEAR(h * h + v * v, 1.f, 1e-4f);
}

TEST_F(UIJoystickTest, DragsOutsideATouchChangeNothingAndReleaseZeroes) {
    joystick->OnDrag({300.f, 300.f});
    EXPECT_FALSE(joystick->IsPressed());
    EXPECT_EQ(joystick->GetHorizontalInput(), 0.f);
    EXPECT_EQ(KnobPosition(), (Vec2{0.f, 0.f}));

    joystick->OnPress({100.f, 100.f});
    // An offset of (60, -60) is about 85 long, inside the radius, so the base stays and the knob
    // reaches the finger.
    joystick->OnDrag({160.f, 40.f});
    joystick->OnRelease({160.f, 40.f});
    EXPECT_EQ(group->alpha, 0.f);
    EXPECT_EQ(joystick->GetHorizontalInput(), 0.f);
    EXPECT_EQ(joystick->GetVerticalInput(), 0.f);
    joystick->OnDrag({300.f, 100.f});
    EXPECT_EQ(joystick->GetHorizontalInput(), 0.f);
    // Release zeroes the input but does not recentre the knob, and the late drag does not move it
    // either.
    EXPECT_EQ(KnobPosition(), (Vec2{160.f, 40.f}));
}

TEST_F(UIJoystickTest, APressThatCannotBeMappedLeavesItHidden) {
    // A container scaled to zero cannot be inverted, so the screen point has no position inside it
    // and the press is dropped.
    joystick->Container->localScale = {0.f, 0.f, 1.f};
    joystick->OnPress({100.f, 100.f});
    EXPECT_FALSE(joystick->IsPressed());
    EXPECT_EQ(group->alpha, 0.f);
}

}  // namespace
}  // namespace framework
