#pragma once
// Length of a text as a reader counts it: one per character seen, not per byte or code point.
#include <string>

namespace tw {

class TextLength {
 public:
  // Combining marks, joiners and variation selectors count with the character before them, and so
  // does a character joined on by a zero-width joiner. A malformed byte counts as one character.
  static int Visible(const std::string& utf8);
  // The first `limit` characters, each with its marks; the text itself when it is that short or
  // limit is 0 or less. Never splits a byte sequence.
  static std::string Cut(const std::string& utf8, int limit);
};

}  // namespace tw
