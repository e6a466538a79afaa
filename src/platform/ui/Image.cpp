/*
 * Sizes the rectangle from the sprite and limits the fill share on reading, leaving `fillAmount`
 * as it was set.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/device/Log.h"

namespace tw {

void Image::SetNativeSize() {
  if (!sprite) {
    Log::Warn("SetNativeSize: image '" + gameObject->name + "' has no sprite");
    return;
  }
  float ppu = sprite->pixelsPerUnit > 0.f ? sprite->pixelsPerUnit : 1.f;
  // With both anchors at one point the size delta is the size itself, not an addition to a
  // stretched span.
  transform->SetAnchors(transform->Rect().anchorMin, transform->Rect().anchorMin);
  transform->SetSizeDelta(
      {static_cast<float>(sprite->Width()) / ppu, static_cast<float>(sprite->Height()) / ppu});
}

float Image::FillAmount() const {
  return std::clamp(fillAmount, 0.f, 1.f);
}

}  // namespace tw
