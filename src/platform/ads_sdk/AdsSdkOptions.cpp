/*
 * Turns advert option text into settings. Parse first compares the whole text with the preset
 * names; otherwise it splits the text at commas and hands each value to a reader that checks its
 * form and range. Changes collect in a copy that replaces the caller's options only once
 * everything is accepted, so a bad item late in the list also discards the good ones before it.
 */
#include "platform/ads_sdk/AdsSdkOptions.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>
#include <vector>

namespace tw {

namespace {
constexpr float kSlowLatency = 8.f;
constexpr float kMaxSeconds = 600.f;

// A plain decimal number, nothing before or after it. (Read with the classic locale rather than
// from_chars, which the web build's C++ library has only for whole numbers.)
bool ReadFloat(const std::string& s, float lo, float hi, float& out) {
  // This keeps out spaces, plus signs, hex and words such as inf or nan before the stream sees
  // them.
  if (s.empty() || s.find_first_not_of("0123456789.-eE") != std::string::npos) return false;
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  float v = 0.f;
  in >> v;
  // fail must be tested before peek, since peeking at a stream already at its end sets the fail
  // bit itself. Left-over characters are refused, and both limits count as in range.
  if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(v) || v < lo || v > hi)
    return false;
  out = v;
  return true;
}

// Only these lower-case spellings are accepted; on any other text out keeps its value.
bool ReadBool(const std::string& s, bool& out) {
  if (s == "1" || s == "true" || s == "yes") {
    out = true;
    return true;
  }
  if (s == "0" || s == "false" || s == "no") {
    out = false;
    return true;
  }
  return false;
}

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string item;
  // Empty items are dropped, so "fill=1,,early=1" gives two parts and a lone comma gives none,
  // which Parse reports as empty.
  while (std::getline(in, item, ','))
    if (!item.empty()) parts.push_back(item);
  return parts;
}

bool ValidUnitId(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  // The cast matters because isalnum is undefined for negative values, which a plain char can hold
  // for bytes above 127.
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '/' || c == '.'))
      return false;
  return true;
}
}  // namespace

bool AdsSdkOptions::Parse(const std::string& text, AdsSdkOptions& out, std::string& error) {
  AdsSdkOptions o = out;
  // A preset counts only as the whole text: "slow,fill=0.5" is refused because "slow" has no
  // equals sign. Each preset changes just its own fields and leaves the rest as they came in.
  if (text == "fill") {
    o.fillRate = 1.f;
    o.failureRate = 0.f;
  } else if (text == "nofill") {
    o.fillRate = 0.f;
  } else if (text == "fail") {
    o.failureRate = 1.f;
  } else if (text == "slow") {
    o.loadLatency = kSlowLatency;
  } else if (text == "early-close") {
    o.earlyClose = true;
  } else {
    const auto parts = SplitList(text);
    if (parts.empty()) {
      error = "empty advert options";
      return false;
    }
    // Items apply in order, so when a key is repeated the later value wins.
    for (const std::string& part : parts) {
      const size_t eq = part.find('=');
      if (eq == std::string::npos) {
        error = "'" + part + "' is neither a preset (fill, nofill, fail, slow, early-close) nor key=value";
        return false;
      }
      const std::string key = part.substr(0, eq);
      const std::string value = part.substr(eq + 1);
      bool ok = true;
      if (key == "latency") {
        ok = ReadFloat(value, 0.f, kMaxSeconds, o.loadLatency);
      } else if (key == "fill") {
        ok = ReadFloat(value, 0.f, 1.f, o.fillRate);
      } else if (key == "fail") {
        ok = ReadFloat(value, 0.f, 1.f, o.failureRate);
      } else if (key == "early") {
        ok = ReadBool(value, o.earlyClose);
      } else if (key == "length") {
        ok = ReadFloat(value, 0.f, kMaxSeconds, o.advertLength);
      } else if (key == "viewer-closes") {
        ok = ReadBool(value, o.viewerCloses);
      } else if (key == "seed") {
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), o.seed);
        // The end check refuses trailing text such as "12x"; a number too large for 64 bits comes
        // back as an error code, and a minus sign is not accepted for an unsigned type.
        ok = ec == std::errc() && end == value.data() + value.size() && !value.empty();
      } else if (key == "release-unit") {
        ok = ValidUnitId(value);
        if (ok) o.releaseUnitId = value;
      } else if (key == "test-unit") {
        ok = ValidUnitId(value);
        if (ok) o.testUnitId = value;
      } else if (key == "not-ad" || key == "release") {
        bool b = false;
        ok = ReadBool(value, b);
        // Stored in one spelling, so "yes" and "true" both reach the game as "1".
        if (ok) o.game[key] = b ? "1" : "0";
      } else {
        error = "unknown advert option '" + key + "'";
        return false;
      }
      if (!ok) {
        error = "bad value '" + value + "' for advert option '" + key + "'";
        return false;
      }
    }
  }
  out = o;
  return true;
}

}  // namespace tw
