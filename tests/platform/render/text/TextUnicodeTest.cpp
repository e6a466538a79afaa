#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tw
