/*
 * Converts building kinds between number and name using the table in the header. Names match whole
 * and without regard to case, and `out` is left alone when none matches.
 */
#include "island/BuildType.h"

#include <cctype>

const char* BuildTypeName(BuildType type) {
  int32_t v = static_cast<int32_t>(type);
  return IsKnownBuildType(v) ? kBuildTypeNames[v] : "";
}

bool IsKnownBuildType(int32_t value) {
  return value >= 0 && value < kBuildTypeCount;
}

bool ParseBuildType(const std::string& name, BuildType& out) {
  for (int i = 0; i < kBuildTypeCount; ++i) {
    const std::string known = kBuildTypeNames[i];
    if (known.size() != name.size()) continue;
    bool same = true;
    // The casts matter: tolower is undefined for negative char values.
    for (size_t c = 0; c < name.size() && same; ++c)
      same = std::tolower(static_cast<unsigned char>(name[c])) ==
             std::tolower(static_cast<unsigned char>(known[c]));
    if (same) {
      out = static_cast<BuildType>(i);
      return true;
    }
  }
  return false;
}
