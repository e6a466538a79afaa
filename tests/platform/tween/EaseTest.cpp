/*
 * Checks easing curves at points worked out by hand, then samples the overshooting one to find its
 * peak. The table feeds one parameterized test, which also checks that times outside 0 to 1 are
 * clamped.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/tween/Ease.h"

using namespace tw;

namespace {

struct EaseCase {
  const char* name;
  Ease ease;
  std::vector<std::pair<float, float>> points;  // t, value
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchKnownPoints) {
  const EaseCase& c = GetParam();
  // A small tolerance absorbs float rounding on the curve, while the clamped ends below must be
  // exact.
  for (auto [t, v] : c.points) EXPECT_NEAR(Evaluate(c.ease, t), v, 1e-5f) << "t = " << t;
  EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.f) << "time before the start is clamped";
  EXPECT_EQ(Evaluate(c.ease, 3.f), 1.f) << "time after the end is clamped";
}

constexpr float kB = 2.75f;  // the bounces touch 1 at 1/2.75, 2/2.75 and 2.5/2.75

// Inner points pin the shape, not just the ends. InOutQuad changes formula at 0.5: 2 × 0.25² =
// 0.125 on the first half, 1 - 2 × 0.25² = 0.875 on the second.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValues,
    ::testing::Values(
        EaseCase{"Linear", Ease::Linear, {{0.f, 0.f}, {0.5f, 0.5f}, {1.f, 1.f}}},
        EaseCase{"InQuad", Ease::InQuad, {{0.f, 0.f}, {0.5f, 0.25f}, {1.f, 1.f}}},
        EaseCase{"OutQuad", Ease::OutQuad, {{0.f, 0.f}, {0.5f, 0.75f}, {1.f, 1.f}}},
        EaseCase{"InOutQuad",
                 Ease::InOutQuad,
                 {{0.f, 0.f}, {0.25f, 0.125f}, {0.5f, 0.5f}, {0.75f, 0.875f}, {1.f, 1.f}}},
        EaseCase{"OutCubic", Ease::OutCubic, {{0.f, 0.f}, {0.5f, 0.875f}, {1.f, 1.f}}},
        EaseCase{"InOutSine", Ease::InOutSine, {{0.f, 0.f}, {0.25f, 0.1464466f}, {0.5f, 0.5f}, {1.f, 1.f}}},
        // 1 + 2.70158 (t-1)^3 + 1.70158 (t-1)^2
        EaseCase{"OutBack", Ease::OutBack, {{0.f, 0.f}, {0.5f, 1.0876975f}, {1.f, 1.f}}},
        EaseCase{"OutBounce",
                 Ease::OutBounce,
                 {{0.f, 0.f},
                  {1.f / kB, 1.f},
                  {0.5f, 0.765625f},
                  {2.f / kB, 1.f},
                  {0.8f, 0.94f},
                  {2.5f / kB, 1.f},
                  {1.f, 1.f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EaseTest, OutBackOvershootsBeforeSettling) {
  float peak = 0.f, peakAt = 0.f;
  // Samples 0.01 to 0.99. By the formula in the table above, the peak is about 1.10 near t = 0.58,
  // which the bounds below enclose.
  for (int i = 1; i < 100; ++i) {
    float t = i / 100.f;
    float v = Evaluate(Ease::OutBack, t);
    if (v > peak) {
      peak = v;
      peakAt = t;
    }
  }
  EXPECT_GT(peak, 1.09f);
  EXPECT_LT(peak, 1.11f);
  EXPECT_GT(peakAt, 0.5f);
  EXPECT_LT(peakAt, 0.9f);
}

}  // namespace
