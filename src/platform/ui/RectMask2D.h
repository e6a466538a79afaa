#pragma once
// Clips the drawing of its subtree to its own rectangle; the pointer does not reach clipped parts.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tw {

class RectMask2D : public Component {
 public:
  // The clipping rectangle in screen pixels (the world rectangle's bounds).
  void ClipRect(Vec2& min, Vec2& max) const;
};

}  // namespace tw
