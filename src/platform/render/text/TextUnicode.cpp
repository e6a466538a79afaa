#include "platform/render/text/TextUnicode.h"

#include <hb.h>

#include <string_view>

#include "platform/core/SharedLibrary.h"

namespace tw {
namespace {

// HarfBuzz's character tables. Outside the browser the library is opened on first use: a window
// has loaded it already with the text engine, and a run without one opens it only if a typed name
// is cut to its length.
// clang-format off
#define TW_HB_UNICODE_FUNCTIONS(X) \
  X(hb_unicode_funcs_get_default) \
  X(hb_unicode_general_category) \
  X(hb_unicode_script)
// clang-format on

struct UnicodeFunctions {
  TW_HB_UNICODE_FUNCTIONS(TW_LIBRARY_FIELD)
  hb_unicode_funcs_t* funcs = nullptr;
};

// Null (after one log line) when the text library cannot be opened.
const UnicodeFunctions* Hb() {
  static const UnicodeFunctions* loaded = []() -> const UnicodeFunctions* {
    static UnicodeFunctions table;
#ifdef __EMSCRIPTEN__
    TW_HB_UNICODE_FUNCTIONS(TW_LIBRARY_LINKED)
#else
    if (!SharedLibrary::LoadFunctions({"libharfbuzz.so.0", "libharfbuzz.so"}, SharedLibrary::Opening::Load,
                                      {TW_HB_UNICODE_FUNCTIONS(TW_LIBRARY_FUNCTION)},
                                      "Text: the HarfBuzz library"))
      return nullptr;
#endif
    table.funcs = table.hb_unicode_funcs_get_default();
    return &table;
  }();
  return loaded;
}

// Closing punctuation and small kana must not start a line; opening punctuation must not end one.
constexpr std::u32string_view kNoBreakBefore =
    U"!%),.:;?]}"
    U"¢°·’”‰′″℃…‥、。〉》」』】〕〗〙〛ゝゞァィゥェォッャュョヮヵヶぁぃぅぇぉっゃゅょゎ々ー・！％），．：；？"
    U"］｝～";
constexpr std::u32string_view kNoBreakAfter = U"$(£¥[{‘“〈《「『【〔〖〘〚＄（［｛￡￥";

bool In(std::u32string_view set, char32_t c) {
  return set.find(c) != std::u32string_view::npos;
}
}  // namespace

// byteOffsets ends up one longer than `out`: "aé" gives 0, 1 and the end, 3.
void TextUnicode::DecodeUtf8(const std::string& utf8, std::u32string& out, std::vector<int>& byteOffsets) {
  out.clear();
  byteOffsets.clear();
  out.reserve(utf8.size());
  byteOffsets.reserve(utf8.size() + 1);
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const size_t n = utf8.size();
  size_t i = 0;
  while (i < n) {
    const size_t start = i;
    const unsigned char b = s[i];
    char32_t c = 0xFFFD;
    int extra = -1;
    // The smallest value this sequence length may encode. C0 80 decodes to 0, which is below 0x80,
    // and so becomes U+FFFD.
    char32_t min = 0;
    if (b < 0x80) {
      c = b, extra = 0;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F, extra = 1, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F, extra = 2, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07, extra = 3, min = 0x10000;
    }
    ++i;
    if (extra < 0) {
      c = 0xFFFD;
    } else {
      int k = 0;
      // Stops at a byte that is not a continuation without consuming it, so E2 82 41 gives one
      // U+FFFD and then 'A'.
      for (; k < extra && i < n && (s[i] & 0xC0) == 0x80; ++k, ++i) c = (c << 6) | (s[i] & 0x3F);
      if (k < extra || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    }
    out.push_back(c);
    byteOffsets.push_back(static_cast<int>(start));
  }
  byteOffsets.push_back(static_cast<int>(n));
}

uint32_t TextUnicode::ScriptOf(char32_t c) {
  const UnicodeFunctions* hb = Hb();
  return hb ? static_cast<uint32_t>(hb->hb_unicode_script(hb->funcs, c)) : kScriptCommon;
}

bool TextUnicode::IsAttached(char32_t c) {
  // Latin, Chinese and Korean letters are answered here, so that cutting a name to its length (at
  // every start) needs no text library; the soft hyphen is the one format character among them.
  if (c < 0x300) return c == 0xAD;
  if ((c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3))
    return false;
  const UnicodeFunctions* hb = Hb();
  // Without the tables, the common combining marks still stay with their character.
  if (!hb) return (c >= 0x0300 && c <= 0x036F) || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
  const hb_unicode_general_category_t cat = hb->hb_unicode_general_category(hb->funcs, c);
  return cat == HB_UNICODE_GENERAL_CATEGORY_FORMAT || cat == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
         cat == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || (c >= 0xFE00 && c <= 0xFE0F);
}

bool TextUnicode::IsWhitespace(char32_t c) {
  // The no-break spaces U+00A0, U+2007 and U+202F are absent, so they are not dropped at a wrap
  // like ordinary spaces.
  return c == U' ' || c == U'\t' || c == 0x1680 || (c >= 0x2000 && c <= 0x2006) ||
         (c >= 0x2008 && c <= 0x200A) || c == 0x205F || c == 0x3000;
}

bool TextUnicode::IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) ||  // radicals, ideographic description
         (c >= 0x3000 && c <= 0x303F) ||  // CJK symbols and punctuation
         (c >= 0x3040 && c <= 0x31FF) ||  // kana, bopomofo, hangul jamo compat, kanbun
         (c >= 0x3200 && c <= 0x4DBF) ||  // enclosed, compatibility, extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||  // unified ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||  // hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||  // compatibility forms
         (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

bool TextUnicode::CanBreakBetween(char32_t before, char32_t after) {
  if (IsWhitespace(after) || IsLineSeparator(after)) return false;  // the break comes after the space run
  // The punctuation lists come before the space test, so even "a !" does not break before the '!'.
  // Past them, a space allows a break, "中文" may break in the middle and "ab" may not.
  if (In(kNoBreakBefore, after) || In(kNoBreakAfter, before)) return false;
  if (IsWhitespace(before)) return true;
  if (IsAttached(after)) return false;
  return IsCjk(before) || IsCjk(after);
}

}  // namespace tw
