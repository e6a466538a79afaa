#pragma once
// One plot's record in the island data set.
#include <cstdint>

struct BuildList {
  int32_t id = 0;         // the plot's buildId
  int32_t level = 0;      // 0 = empty plot
  int32_t buildType = 0;  // a BuildType number; kept while the plot is empty
  int32_t maxLevel = 0;   // stored, never read
  bool operator==(const BuildList&) const = default;
};
