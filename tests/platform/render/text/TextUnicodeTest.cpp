#include <gtest/gtest.h>
#include <hb.h>

#include "platform/render/text/TextUnicode.h"

namespace tw {
namespace {

TEST(TextUnicodeTest, DecodesUtf8AndReplacesMalformedBytes) {
  struct Case {
    std::string utf8;
    std::u32string chars;
    std::vector<int> offsets;
  };
  const Case cases[] = {
      {"a\xC3\xA9", U"a\u00E9", {0, 1, 3}},
      {"\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u20AC\U0001F600", {0, 3, 7}},
      {"\xC3", U"\uFFFD", {0, 1}},                   // cut short
      {"\xC0\xAF!", U"\uFFFD!", {0, 2, 3}},          // overlong form of '/'
      {"\xED\xA0\x80", U"\uFFFD", {0, 3}},           // a surrogate
      {"\xFF\xE4\xBD", U"\uFFFD\uFFFD", {0, 1, 3}},  // invalid lead, then a cut sequence
      {"\xE4\xBD"
       "a",
       U"\uFFFDa",
       {0, 2, 3}},  // the cut sequence does not swallow 'a'
  };
  for (const Case& c : cases) {
    std::u32string chars;
    std::vector<int> offsets;
    TextUnicode::DecodeUtf8(c.utf8, chars, offsets);
    EXPECT_EQ(chars, c.chars) << "input of " << c.utf8.size() << " bytes";
    EXPECT_EQ(offsets, c.offsets) << "input of " << c.utf8.size() << " bytes";
  }
}

// Latin, Chinese and Korean letters are answered without the text library (a name is cut to its
// length at every start): the answers must be the library's, character by character.
TEST(TextUnicodeTest, AttachedCharactersAnsweredWithoutTheLibraryAreTheLibrarysAnswers) {
  auto library = [](char32_t c) {
    const hb_unicode_general_category_t cat = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return cat == HB_UNICODE_GENERAL_CATEGORY_FORMAT || cat == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           cat == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || (c >= 0xFE00 && c <= 0xFE0F);
  };
  const std::pair<char32_t, char32_t> ranges[] = {{0x0, 0x3FF},     {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
                                                  {0xAC00, 0xD7A3}, {0x0600, 0x06FF}, {0xFE00, 0xFE2F}};
  int attached = 0;
  for (auto [first, last] : ranges)
    for (char32_t c = first; c <= last; ++c) {
      ASSERT_EQ(TextUnicode::IsAttached(c), library(c)) << "U+" << std::hex << static_cast<uint32_t>(c);
      attached += library(c) ? 1 : 0;
    }
  EXPECT_GT(attached, 100);  // the combining diacritics, the soft hyphen, Arabic marks, selectors
}

}  // namespace
}  // namespace tw
