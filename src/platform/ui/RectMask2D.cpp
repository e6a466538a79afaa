/*
 * Reads the clip bounds afresh from the transform, with nothing cached.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/core/GameObject.h"

namespace tw {

void RectMask2D::ClipRect(Vec2& min, Vec2& max) const {
  transform->WorldRect(min, max);
}

}  // namespace tw
