#pragma once
// One graphic of the interface as the renderer draws it, in draw order (later items over earlier).
#include "platform/core/Math.h"

namespace tw {

class Graphic;
class Image;
class Text;

struct UiDrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  const Graphic* graphic = nullptr;
  const Image* image = nullptr;  // for Kind::Image (its sprite, type, fill)
  const Text* text = nullptr;    // for Kind::Text (its string and style)
  // The rectangle in the object's local units (relative to its pivot) and the object's 2D world
  // transform: pixel = origin + axisX * x + axisY * y.
  Vec2 localMin{0.f};
  Vec2 localSize{0.f};
  Vec2 origin{0.f};
  Vec2 axisX{1.f, 0.f};
  Vec2 axisY{0.f, 1.f};
  // Bounds of the transformed rectangle in screen pixels (origin lower-left).
  Vec2 worldMin{0.f};
  Vec2 worldMax{0.f};
  // The graphic's colour times its state tint times the opacity of the groups above it.
  Color color{1.f};
  // Scissor rectangle in screen pixels from the RectMask2Ds above, when clipped.
  bool clipped = false;
  Vec2 clipMin{0.f};
  Vec2 clipMax{0.f};
  int canvasSortingOrder = 0;

  // Pixels per local unit along y (font sizes are in local units).
  float Scale() const;
};

}  // namespace tw
