#pragma once
// A text wrapped as the one string object of a binary serialisation stream (the layout the island
// save file has always used): header record, string record with a 7-bit encoded length, end record.
#include <string>
#include <string_view>

class NrbfString {
 public:
  // The whole stream for `text` (UTF-8 bytes, at most 2^31 - 1 of them).
  static std::string Wrap(std::string_view text);
  // The text of a stream; false with a reason when the bytes are not exactly such a stream. Nothing
  // is allocated before the declared length has been checked against the bytes there are.
  static bool Unwrap(std::string_view bytes, std::string& text, std::string& error);
  // The 7-bit encoded form of a length: seven bits a byte, lowest first, top bit set when more follow.
  static std::string EncodeLength(uint32_t length);
};
