#include "platform/render/text/TextBidi.h"

#include <fribidi.h>

#include <algorithm>
#include <numeric>

#include "platform/device/Log.h"

namespace tw {

TextBidi::Paragraph TextBidi::Analyse(const std::u32string& text, bool rtlWhenNeutral) {
  Paragraph p;
  const auto len = static_cast<FriBidiStrIndex>(text.size());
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
  return p;
}

void TextBidi::ReorderLine(const Paragraph& paragraph, int begin, int end, std::vector<uint8_t>& lineLevels,
                           std::vector<int>& visualToLogical) {
  const int total = static_cast<int>(paragraph.levels.size());
  begin = std::clamp(begin, 0, total);
  end = std::clamp(end, begin, total);
  const int len = end - begin;
  lineLevels.assign(paragraph.levels.begin() + begin, paragraph.levels.begin() + end);
  visualToLogical.resize(static_cast<size_t>(len));
  std::iota(visualToLogical.begin(), visualToLogical.end(), begin);
  if (len == 0) return;

  // FriBidi reorders a slice of arrays that span the whole paragraph.
  std::vector<FriBidiLevel> levels(paragraph.levels.begin(), paragraph.levels.end());
  std::vector<FriBidiStrIndex> map(static_cast<size_t>(total));
  std::iota(map.begin(), map.end(), 0);
  const auto* types = reinterpret_cast<const FriBidiCharType*>(paragraph.types.data());
  const FriBidiParType dir = paragraph.rtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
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
