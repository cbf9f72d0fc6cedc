// Ease curves against reference values computed from their formulas.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Each row gives a curve's values at a quarter, half, three quarters and nine tenths of the way,
// worked out from the formula: OutQuad at 0.25 is 1 - 0.75² = 0.4375.
TEST(EaseTest, MatchesReferenceValues) {
  struct Row {
    Ease ease;
    const char* name;
    float at25, at50, at75, at90;
  };
  // In and Out curves mirror each other, which helps when adding a row: InBack at 0.25 is 1 -
  // OutBack at 0.75, so 1 - 1.064137 = -0.064137.
  const Row rows[] = {
      {Ease::Linear, "Linear", 0.25f, 0.5f, 0.75f, 0.9f},
      {Ease::InQuad, "InQuad", 0.0625f, 0.25f, 0.5625f, 0.81f},
      {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f, 0.9375f, 0.99f},
      {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f, 0.875f, 0.98f},
      {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f, 0.984375f, 0.999f},
      {Ease::OutQuint, "OutQuint", 0.762695f, 0.96875f, 0.999023f, 0.99999f},
      {Ease::InOutQuint, "InOutQuint", 0.015625f, 0.5f, 0.984375f, 0.99984f},
      {Ease::OutBack, "OutBack", 0.817410f, 1.087697f, 1.064137f, 1.014314f},
      {Ease::InBack, "InBack", -0.064137f, -0.087698f, 0.182590f, 0.591172f},
      {Ease::OutBounce, "OutBounce", 0.472656f, 0.765625f, 0.972656f, 0.988125f},
      {Ease::InBounce, "InBounce", 0.027344f, 0.234375f, 0.527344f, 0.924375f},
      {Ease::OutSine, "OutSine", 0.382683f, 0.707107f, 0.923880f, 0.987688f},
      {Ease::OutExpo, "OutExpo", 0.823223f, 0.96875f, 0.994476f, 0.998047f},
      {Ease::InOutBounce, "InOutBounce", 0.1171875f, 0.5f, 0.8828125f, 0.97f},
      {Ease::InOutBack, "InOutBack", -0.0996818f, 0.5f, 1.0996818f, 1.0375186f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(Evaluate(r.ease, 0.25f), r.at25, 1e-5f);
    EXPECT_NEAR(Evaluate(r.ease, 0.5f), r.at50, 1e-5f);
    EXPECT_NEAR(Evaluate(r.ease, 0.75f), r.at75, 1e-5f);
    EXPECT_NEAR(Evaluate(r.ease, 0.9f), r.at90, 1e-5f);
    EXPECT_EQ(Evaluate(r.ease, 0.f), 0.f);
    // OutExpo's plain formula, 1 - 2^(-10t), stops at about 0.99902 for t = 1, so the end has to
    // be pinned and not merely computed.
    EXPECT_EQ(Evaluate(r.ease, 1.f), 1.f) << "the end is exact";
    EXPECT_EQ(Evaluate(r.ease, 1.5f), 1.f);
    EXPECT_EQ(Evaluate(r.ease, -0.5f), 0.f);
  }
}

TEST(EaseTest, OutBackPeaksAboutTenPercentOver) {
  float peak = 0.f;
  // The top lies near t = 0.58, between the table's columns, so the curve is sampled in steps of
  // 0.001 to find it.
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, i / 1000.f));
  EXPECT_NEAR(peak, 1.1f, 1e-3f);
}

}  // namespace
