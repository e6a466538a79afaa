/*
 * Pins both ends first, so the curves in the switch only see times strictly between 0 and 1.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace tw {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas that meet at their joins: at t = 1/2.75 the first gives 7.5625 / 7.5625 = 1, and
// the second, shifted to -0.5/2.75, gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  if (!(t > 0.f)) return 0.f;  // also catches NaN
  if (t >= 1.f) return 1.f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      // Same as 1 - (1 - t)², so t = 0.5 gives 0.75.
      return t * (2.f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    case Ease::OutCubic: {
      float u = 1.f - t;
      return 1.f - u * u * u;
    }
    case Ease::InOutSine:
      return 0.5f * (1.f - std::cos(kPi * t));
    case Ease::OutBack: {
      float u = t - 1.f;
      return 1.f + (kBackOvershoot + 1.f) * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::OutBounce:
      return OutBounce(t);
  }
  return t;
}

}  // namespace tw
