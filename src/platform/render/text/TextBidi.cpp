/*
 * Works out the order in which mixed left-to-right and right-to-left text is shown. Analyse gives
 * each character of a paragraph a level through FriBidi, then lets KeepSignsWithNumbers raise
 * signs in front of numbers. ReorderLine needs that result: it turns a range of the stored levels
 * and types into a visual order, which depends on where the line ends.
 */
#include "platform/render/text/TextBidi.h"

#include <fribidi.h>

#include <algorithm>
#include <numeric>

#include "platform/device/Log.h"

namespace tw {

TextBidi::Paragraph TextBidi::Analyse(const std::u32string& text, bool rtlWhenNeutral) {
  Paragraph p;
  const auto len = static_cast<FriBidiStrIndex>(text.size());
  // These values are the answer for empty text and for a failed analysis: one uniform level in the
  // default direction.
  p.rtl = rtlWhenNeutral;
  p.levels.assign(text.size(), rtlWhenNeutral ? 1 : 0);
  p.types.assign(text.size(), 0);
  if (len == 0) return p;

  static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
  static_assert(sizeof(FriBidiCharType) == sizeof(uint32_t));
  const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> levels(text.size());
  fribidi_get_bidi_types(chars, len, types.data());
  fribidi_get_bracket_types(chars, len, types.data(), brackets.data());
  // The W variants are weak: the first strong letter decides, and the default counts only without
  // one. FriBidi writes the resolved direction back into dir.
  FriBidiParType dir = rtlWhenNeutral ? FRIBIDI_PAR_WRTL : FRIBIDI_PAR_WLTR;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &dir, levels.data()) == 0) {
    Log::Warn("text: bidi analysis failed; the line is shown in logical order");
    return p;
  }
  p.rtl = FRIBIDI_IS_RTL(dir);
  for (size_t i = 0; i < text.size(); ++i) {
    p.levels[i] = static_cast<uint8_t>(levels[i]);
    p.types[i] = types[i];
  }
  KeepSignsWithNumbers(text, p);
  return p;
}

namespace {
bool IsSign(char32_t c) {
  return c == U'+' || c == U'-' || c == U'\u2212' || c == U'\u00B1';
}
bool IsDigit(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'\u0660' && c <= U'\u0669') || (c >= U'\u06F0' && c <= U'\u06F9');
}
}  // namespace

void TextBidi::KeepSignsWithNumbers(const std::u32string& text, Paragraph& p) {
  // The algorithm leaves a sign that is not between two digits neutral, so right-to-left text shows
  // "+ 8" as "8 +" and "+15" as "15+". A sign (and the spaces after it) in front of a number reads
  // as part of the number: it takes the number's left-to-right level.
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    if (!IsSign(text[i]) || (p.levels[i] & 1) == 0) continue;
    size_t j = i + 1;
    while (j < n && (text[j] == U' ' || text[j] == U'\u00A0')) ++j;
    if (j >= n || !IsDigit(text[j])) continue;
    const uint8_t level = p.levels[j];
    // In a right-to-left paragraph "+ 8" has levels 1, 1, 2, and the loop below makes them 2, 2,
    // 2. A number whose level is odd or not above the sign's changes nothing.
    if ((level & 1) != 0 || level <= p.levels[i]) continue;
    for (size_t k = i; k < j; ++k) p.levels[k] = level;
  }
}

void TextBidi::ReorderLine(const Paragraph& paragraph, int begin, int end, std::vector<uint8_t>& lineLevels,
                           std::vector<int>& visualToLogical) {
  const int total = static_cast<int>(paragraph.levels.size());
  // Out-of-range input shrinks to what exists; an end before begin gives an empty line.
  begin = std::clamp(begin, 0, total);
  end = std::clamp(end, begin, total);
  const int len = end - begin;
  lineLevels.assign(paragraph.levels.begin() + begin, paragraph.levels.begin() + end);
  visualToLogical.resize(static_cast<size_t>(len));
  std::iota(visualToLogical.begin(), visualToLogical.end(), begin);
  if (len == 0) return;

  // FriBidi reorders a slice of arrays that span the whole paragraph.
  std::vector<FriBidiLevel> levels(paragraph.levels.begin(), paragraph.levels.end());
  // Starts as the identity over the whole paragraph, so the reordered entries are paragraph
  // indices, not offsets into the line.
  std::vector<FriBidiStrIndex> map(static_cast<size_t>(total));
  std::iota(map.begin(), map.end(), 0);
  const auto* types = reinterpret_cast<const FriBidiCharType*>(paragraph.types.data());
  const FriBidiParType dir = paragraph.rtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  // Works on the copied levels, because FriBidi resets those of trailing spaces in place and the
  // paragraph has to stay unchanged for its other lines.
  if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types, len, begin, dir, levels.data(), nullptr,
                           map.data()) == 0) {
    if (paragraph.rtl) std::reverse(visualToLogical.begin(), visualToLogical.end());
    return;
  }
  for (int i = 0; i < len; ++i) {
    lineLevels[static_cast<size_t>(i)] = static_cast<uint8_t>(levels[static_cast<size_t>(begin + i)]);
    visualToLogical[static_cast<size_t>(i)] = map[static_cast<size_t>(begin + i)];
  }
}

}  // namespace tw
