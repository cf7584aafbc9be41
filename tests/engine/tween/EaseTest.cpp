/*
 * Checks the easing curves by their end points, by known values between them, and by the overshoot
 * of the Back curves. EaseCurve gives the raw function, while EaseValue also holds its input
 * within 0 to 1.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
    // Casting each index works only while the enumerators run from 0 without gaps and Count comes
    // last.
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(ease));
        EXPECT_NEAR(EaseCurve(ease)(0.f), 0.f, 1e-6f);
        EXPECT_NEAR(EaseCurve(ease)(1.f), 1.f, 1e-6f);
        // Outside the range the result must be exact, while the raw curves above may be off by
        // rounding.
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.f);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.f);
    }
}

TEST(EaseTest, MidpointsAndShapes) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // For example, OutCubic at 0.5 is 1 - 0.5^3 = 0.875, and OutSine at a third is sin(30 degrees)
    // = 0.5.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::OutSine, 1.f / 3.f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 1.f / 2.75f, 1.f},
        {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, BackOvershootsAndInBackDipsBelowZero) {
    float peak = 0.f;
    float dip = 0.f;
    // Only inner points are sampled, as the ends are fixed at 0 and 1.
    for (int i = 1; i < 100; ++i) {
        float t = static_cast<float>(i) / 100.f;
        peak = std::max(peak, EaseValue(Ease::OutBack, t));
        dip = std::min(dip, EaseValue(Ease::InBack, t));
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(dip, -0.05f);
}

}  // namespace
}  // namespace engine
