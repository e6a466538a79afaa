#pragma once
// A sprite (or a plain colour when it has none) drawn in the object's rectangle.
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace tw {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  SpritePtr sprite;
  Type type = Type::Simple;
  // Filled: share of the picture shown, from the fill origin (left / bottom / top for radial).
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.f;
  bool fillClockwise = true;
  // 0 starts at the left (horizontal), bottom (vertical) or top (radial); 1 at the opposite side.
  int fillOrigin = 0;
  // Simple and filled: fit the sprite's aspect inside the rectangle instead of stretching it.
  bool preserveAspect = false;

  // Sets the rectangle's size to the sprite's size in pixels.
  void SetNativeSize();
  // fillAmount clamped to 0..1.
  float FillAmount() const;
};

}  // namespace tw
