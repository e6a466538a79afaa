#pragma once
// Nine-way alignment of a text in its box, or of children in a layout group.
namespace tw {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// 0 left, 0.5 centre, 1 right.
inline float AnchorX(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// 0 top, 0.5 middle, 1 bottom (layout groups measure downwards from the top).
inline float AnchorFromTop(TextAnchor a) {
  return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

}  // namespace tw
