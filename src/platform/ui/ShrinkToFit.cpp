/*
 * Watches a text's version and the rectangle's width, and refits the font size when either
 * changes. Each fit starts again from the full size, so a shorter text or wider rectangle lets it
 * grow back.
 */
#include "platform/ui/ShrinkToFit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/Log.h"
#include "platform/ui/Text.h"

namespace tw {

ShrinkToFit* ShrinkToFit::Attach(Text* text, int minSize) {
  if (!text) {
    Log::Warn("ShrinkToFit: no text to fit");
    return nullptr;
  }
  auto* fit = text->gameObject->AddComponent<ShrinkToFit>();
  fit->_text = text;
  fit->maxSize = text->fontSize;
  // The floor may not exceed the full size: a text of size 20 with a floor of 24 gets 20.
  fit->minSize = std::min(minSize, text->fontSize);
  text->wrap = false;
  return fit;
}

void ShrinkToFit::Awake() {
  SkipFrameHooks(kUpdateHook | kFixedUpdateHook);
  if (!_text) _text = gameObject->GetComponent<Text>();
}

void ShrinkToFit::LateUpdate() {
  if (!_text) return;
  const float width = transform->RectSize().x;
  // Changes to maxSize or minSize are not noticed here; call Fit after them.
  if (_text->Version() == _fittedVersion && width == _fittedWidth) return;
  Fit();
}

void ShrinkToFit::Fit() {
  if (!_text) return;
  const float width = transform->RectSize().x;
  _fittedVersion = _text->Version();
  _fittedWidth = width;
  _text->fontSize = maxSize;
  const float wanted = _text->PreferredSize(0.f).x;
  // Full size 32, width 200 and a measured 250 give 25.6, so the search starts at 25.
  if (wanted <= width || wanted <= 0.f || width <= 0.f) return;
  // Text width grows with the size; one step down by the ratio, then whole steps for rounding.
  int size = std::max(minSize, static_cast<int>(std::floor(static_cast<float>(maxSize) * width / wanted)));
  _text->fontSize = size;
  while (size > minSize && _text->PreferredSize(0.f).x > width) _text->fontSize = --size;
}

}  // namespace tw
