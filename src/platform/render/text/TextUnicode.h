#pragma once
// The character facts text layout needs: UTF-8 decoding, scripts, and where lines may break.
#include <cstdint>
#include <string>
#include <vector>

namespace tw {

class TextUnicode {
 public:
  // ISO 15924 script tags as four bytes, e.g. 'Arab'; Common and Inherited take their neighbours' script.
  static constexpr uint32_t kScriptCommon = 0x5A797979u;     // 'Zyyy'
  static constexpr uint32_t kScriptInherited = 0x5A696E68u;  // 'Zinh'
  static constexpr uint32_t kScriptUnknown = 0x5A7A7A7Au;    // 'Zzzz'

  // Decodes UTF-8; malformed bytes become U+FFFD. byteOffsets gets one entry per character plus the end.
  static void DecodeUtf8(const std::string& utf8, std::u32string& out, std::vector<int>& byteOffsets);

  static uint32_t ScriptOf(char32_t c);
  static bool IsNeutralScript(uint32_t script) {
    return script == kScriptCommon || script == kScriptInherited || script == kScriptUnknown;
  }
  // Combining marks and invisible controls (joiners, variation selectors) belong to the character before.
  static bool IsAttached(char32_t c);
  static bool IsWhitespace(char32_t c);
  static bool IsLineSeparator(char32_t c) { return c == U'\n' || c == 0x2029 || c == 0x2028; }
  // Ideographs, kana, hangul and full-width forms: a line may break between any two of them.
  static bool IsCjk(char32_t c);
  // May a wrapped line end after `before` and the next one start with `after`?
  static bool CanBreakBetween(char32_t before, char32_t after);
};

}  // namespace tw
