#pragma once
// A UTF-8 text drawn in the object's rectangle. The renderer shapes and lays it out; it keeps its
// layout while Version() and the style fields stay the same.
#include <functional>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace tw {

class Text : public Graphic {
 public:
  int fontSize = 32;  // canvas units per em
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = true;
  bool wrap = true;  // at word boundaries when the line is wider than the rectangle
  // Without wrapping: a line wider than the rectangle is cut to fit and ends in "…".
  bool ellipsis = false;
  float lineSpacing = 1.f;
  // The paragraph direction is found from the text (Arabic reads right to left) unless it is fixed.
  bool autoDirection = true;
  bool rtl = false;  // used when autoDirection is false
  // Larger text (sizeScale) applies; false for a text whose room on screen is smaller than its box.
  bool growsLarger = true;

  const std::string& GetText() const { return _text; }
  void SetText(const std::string& utf8);
  // Increases on every change of the text.
  unsigned Version() const { return _version; }

  // Measures a text's preferred size in canvas units (the renderer installs it); layout groups and
  // size fitters use it, and see (0, 0) without it.
  static std::function<Vec2(const Text&, float maxWidth)> measure;
  // Every text is drawn up to this many times its font size (larger text, for reading ease), as far
  // as it still fits its rectangle; 1 draws texts at their own size.
  static float sizeScale;
  Vec2 PreferredSize(float maxWidth = 0.f) const;

 private:
  std::string _text;
  unsigned _version = 0;
};

}  // namespace tw
