/*
 * Folds the fields compared by TextStyle's operator== into one hash, so equal styles hash alike.
 */
#include "platform/render/text/TextStyle.h"

#include <functional>

namespace tw {
namespace {
void Mix(size_t& seed, size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}
}  // namespace

size_t TextStyle::Hash() const {
  size_t h = std::hash<std::string>{}(language);
  Mix(h, std::hash<float>{}(fontSize));
  Mix(h, std::hash<float>{}(boxWidth));
  Mix(h, std::hash<float>{}(boxHeight));
  Mix(h, std::hash<float>{}(lineSpacing));
  // Each alignment takes two bits and each flag one: Center, Bottom and bold give 1 | 8 | 32 = 41.
  Mix(h, static_cast<size_t>(alignH) | static_cast<size_t>(alignV) << 2 | static_cast<size_t>(wrap) << 4 |
             static_cast<size_t>(bold) << 5 | static_cast<size_t>(ellipsis) << 6);
  return h;
}

}  // namespace tw
