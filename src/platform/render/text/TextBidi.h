#pragma once
// The Unicode bidirectional algorithm (through FriBidi): resolved levels of a paragraph and the visual
// order of each of its lines.
#include <cstdint>
#include <string>
#include <vector>

namespace tw {

class TextBidi {
 public:
  struct Paragraph {
    std::vector<uint8_t> levels;  // per character; odd is right to left
    std::vector<uint32_t> types;  // bidi classes, kept for reordering lines
    bool rtl = false;
  };

  // rtlWhenNeutral chooses the direction of a paragraph without strong letters (digits, symbols).
  static Paragraph Analyse(const std::u32string& text, bool rtlWhenNeutral);
  // Signs in front of numbers ("+ 8", "-3") go with the number, left to right.
  static void KeepSignsWithNumbers(const std::u32string& text, Paragraph& paragraph);

  // For the characters [begin, end) of an analysed paragraph: their final levels (trailing spaces
  // take the paragraph's level) and visualToLogical[i] = the paragraph index shown at position i.
  static void ReorderLine(const Paragraph& paragraph, int begin, int end, std::vector<uint8_t>& lineLevels,
                          std::vector<int>& visualToLogical);
};

}  // namespace tw
