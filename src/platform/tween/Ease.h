#pragma once
// Easing curves: map the share of a tween's time that has passed (0..1) to the share of the way its
// value has gone. Every curve starts at 0 and ends at 1; OutBack overshoots on the way.
namespace tw {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,  // the default for tweens
  InOutQuad,
  OutCubic,
  InOutSine,
  OutBack,  // overshoots by the classic 1.70158 and settles back
  OutBounce,
};

// `t` is clamped to 0..1.
float Evaluate(Ease ease, float t);

}  // namespace tw
