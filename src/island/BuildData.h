#pragma once
// The island data set: every plot's record and the gold price of each level (entry n - 1 is the
// price of producing a level-n building).
#include <cstdint>
#include <vector>

#include "island/BuildList.h"

struct BuildData {
  std::vector<BuildList> buildingData;
  std::vector<int32_t> buildPrice;
  bool operator==(const BuildData&) const = default;
};
