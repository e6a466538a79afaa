/*
 * Writes and reads one text as a small binary stream: a 17-byte header, a string record holding
 * the text, and a one-byte end mark. Wrap builds the parts in order with PutInt32 and
 * EncodeLength; Unwrap walks the same layout and checks the bytes before it relies on them. Both
 * use the constants below, so a changed record type or version makes streams written earlier
 * unreadable.
 */
#include "island/NrbfString.h"

#include <cstdint>

namespace {

constexpr uint8_t kHeaderRecord = 0;
constexpr uint8_t kStringRecord = 6;
constexpr uint8_t kEndRecord = 11;
constexpr int32_t kRootId = 1;
constexpr int32_t kHeaderId = -1;
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;
constexpr size_t kHeaderSize = 17;  // record type and four 32-bit fields

void PutInt32(std::string& out, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFFu));
}

// Reads four bytes, lowest first, with no bounds check: the caller must know they exist. The
// uint8_t cast keeps bytes of 0x80 and up from sign-extending into the higher bits.
int32_t GetInt32(std::string_view b, size_t at) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
  return static_cast<int32_t>(u);
}

}  // namespace

std::string NrbfString::EncodeLength(uint32_t length) {
  std::string out;
  // The test comes last so that length 0 still yields one zero byte. Length 300 gives 0xAC (44
  // with the top bit set), then 0x02.
  do {
    uint8_t byte = length & 0x7Fu;
    length >>= 7;
    if (length) byte |= 0x80u;
    out.push_back(static_cast<char>(byte));
  } while (length);
  return out;
}

std::string NrbfString::Wrap(std::string_view text) {
  std::string out;
  out.reserve(kHeaderSize + 6 + text.size() + 1);
  out.push_back(static_cast<char>(kHeaderRecord));
  PutInt32(out, kRootId);
  PutInt32(out, kHeaderId);
  PutInt32(out, kMajorVersion);
  PutInt32(out, kMinorVersion);
  out.push_back(static_cast<char>(kStringRecord));
  PutInt32(out, kRootId);
  out += EncodeLength(static_cast<uint32_t>(text.size()));
  out.append(text);
  out.push_back(static_cast<char>(kEndRecord));
  return out;
}

bool NrbfString::Unwrap(std::string_view b, std::string& text, std::string& error) {
  if (b.size() < kHeaderSize || static_cast<uint8_t>(b[0]) != kHeaderRecord) {
    error = "no serialisation header";
    return false;
  }
  const int32_t rootId = GetInt32(b, 1);
  if (GetInt32(b, 5) != kHeaderId || GetInt32(b, 9) != kMajorVersion || GetInt32(b, 13) != kMinorVersion) {
    error = "unknown header version";
    return false;
  }
  size_t at = kHeaderSize;
  if (b.size() < at + 5 || static_cast<uint8_t>(b[at]) != kStringRecord) {
    error = "the root record is not a string";
    return false;
  }
  if (GetInt32(b, at + 1) != rootId) {
    error = "the root object is not the string";
    return false;
  }
  at += 5;
  // At most five bytes for a 31-bit length.
  uint32_t length = 0;
  bool more = true;
  for (int i = 0; more; ++i) {
    if (i == 5 || at >= b.size()) {
      error = "bad string length";
      return false;
    }
    uint8_t byte = static_cast<uint8_t>(b[at++]);
    // The fifth byte lands at bit 28, so just its low three bits fit a 31-bit length. The mask
    // also refuses a continuation bit here.
    if (i == 4 && (byte & 0xF8u)) {
      error = "bad string length";
      return false;
    }
    length |= static_cast<uint32_t>(byte & 0x7Fu) << (7 * i);
    more = (byte & 0x80u) != 0;
  }
  const size_t left = b.size() - at;
  // The first test keeps the unsigned subtraction from wrapping. Exactly one byte, the end record,
  // must follow the text.
  if (length > left || left - length != 1) {
    error = length >= left ? "declared length " + std::to_string(length) + " runs past the end of the file"
                           : "extra bytes after the string";
    return false;
  }
  if (static_cast<uint8_t>(b[at + length]) != kEndRecord) {
    error = "no end record";
    return false;
  }
  text.assign(b.substr(at, length));
  return true;
}
