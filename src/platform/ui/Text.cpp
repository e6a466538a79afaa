/*
 * Stores a text whose version moves only when the string differs, and passes measuring to the
 * installed function.
 */
#include "platform/ui/Text.h"

namespace tw {

std::function<Vec2(const Text&, float)> Text::measure;
float Text::sizeScale = 1.f;

void Text::SetText(const std::string& utf8) {
  if (utf8 == _text) return;
  _text = utf8;
  ++_version;
}

Vec2 Text::PreferredSize(float maxWidth) const {
  if (!measure) return Vec2(0.f);
  return measure(*this, maxWidth);
}

}  // namespace tw
