#pragma once
// How a piece of text is laid out: size, box, alignment, wrapping and the language whose font chain it uses.
#include <cstddef>
#include <string>

namespace tw {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
  float fontSize = 32.0f;  // pixels per em
  TextHAlign alignH = TextHAlign::Left;
  TextVAlign alignV = TextVAlign::Top;
  // The box the text is aligned in. A width of 0 or less never wraps; Center/Right then align on x = 0.
  float boxWidth = 0.0f;
  float boxHeight = 0.0f;
  bool wrap = false;                 // at word boundaries and between CJK characters
  bool ellipsis = false;             // a line wider than the box is cut and ends in "…"
  float lineSpacing = 1.0f;          // multiplies the font's line height
  std::string language = "English";  // registered with Localization: fonts, direction, shaping
  bool bold = true;                  // the game's interface uses the bold faces; false picks regular

  bool operator==(const TextStyle&) const = default;

  size_t Hash() const;
};

}  // namespace tw
