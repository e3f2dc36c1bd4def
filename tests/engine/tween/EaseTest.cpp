/*
 * Samples engine::Evaluate at chosen points of the easing curves and compares the results with
 * fixed reference numbers. A second test walks the Ease enum by integer value, checking the end
 * points, the clamping outside 0 to 1, and that EaseName and ParseEase undo each other. Both tests
 * are stateless and can run in either order.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using engine::Ease;

namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// Reference values of the standard curves (Penner's equations).
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.25f},        {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},        {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InCubic, 0.5f, 0.125f},
    {Ease::InExpo, 0.5f, 0.03125f},      {Ease::InExpo, 0.0f, 0.0f},
    {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::OutBack, 0.8f, 1.0464506f},
    {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::OutBounce, 0.9f, 0.988125f},  {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InSine, 0.5f, 0.2928932f},    {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InOutBack, 0.25f, -0.0996818f},
};

// OutQuad at 0.25, for example, is 1 - 0.75 * 0.75 = 0.4375.
TEST(Ease, MatchesStandardCurves) {
  for (const EaseCase& c : kCases)
    EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-4f) << engine::EaseName(c.ease) << " at " << c.t;
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
  // Relies on Ease values running without gaps from 0 to InOutBounce; a curve added after
  // InOutBounce is not covered until this bound moves.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    auto ease = static_cast<Ease>(i);
    EXPECT_NEAR(engine::Evaluate(ease, 0), 0, 1e-5f) << engine::EaseName(ease);
    EXPECT_NEAR(engine::Evaluate(ease, 1), 1, 1e-5f) << engine::EaseName(ease);
    // Exact equality, since clamped input must give the very same result as the end point.
    EXPECT_EQ(engine::Evaluate(ease, -3), engine::Evaluate(ease, 0)) << engine::EaseName(ease);
    EXPECT_EQ(engine::Evaluate(ease, 7), engine::Evaluate(ease, 1)) << engine::EaseName(ease);
    Ease parsed;
    ASSERT_TRUE(engine::ParseEase(engine::EaseName(ease), parsed));
    EXPECT_EQ(parsed, ease);
  }
  Ease unused;
  EXPECT_FALSE(engine::ParseEase("OutBackwards", unused));
}

}  // namespace
