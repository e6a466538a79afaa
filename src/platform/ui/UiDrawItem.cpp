/*
 * Derives the draw item's pixel scale from its y axis alone.
 */
#include "platform/ui/UiDrawItem.h"

namespace tw {

float UiDrawItem::Scale() const {
  return glm::length(axisY);
}

}  // namespace tw
