#pragma once
// The two match modes, as stored under "Mode" and set by scripts ("set mode Single").
#include <string>

namespace modes {
inline constexpr const char* kClassic = "Classic";  // with the seven rivals
inline constexpr const char* kSingle = "Single";    // alone
inline bool IsMode(const std::string& name) {
  return name == kClassic || name == kSingle;
}
}  // namespace modes
