#include "platform/ui/TextLength.h"

#include <vector>

#include "platform/render/text/TextUnicode.h"

namespace tw {

namespace {
constexpr char32_t kZeroWidthJoiner = 0x200D;

// Byte offset where the character after the first `limit` ones starts, or the size when there is none;
// counts all of them into *count.
size_t Scan(const std::string& utf8, int limit, int* count) {
  std::u32string chars;
  std::vector<int> offsets;
  TextUnicode::DecodeUtf8(utf8, chars, offsets);
  int n = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    bool attached = i > 0 && (TextUnicode::IsAttached(chars[i]) || chars[i - 1] == kZeroWidthJoiner);
    if (attached) continue;
    if (limit > 0 && n == limit) {
      if (count) *count = n;
      return static_cast<size_t>(offsets[i]);
    }
    ++n;
  }
  if (count) *count = n;
  return utf8.size();
}
}  // namespace

int TextLength::Visible(const std::string& utf8) {
  int n = 0;
  Scan(utf8, 0, &n);
  return n;
}

std::string TextLength::Cut(const std::string& utf8, int limit) {
  if (limit <= 0) return utf8;
  return utf8.substr(0, Scan(utf8, limit, nullptr));
}

}  // namespace tw
