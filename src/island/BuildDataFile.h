#pragma once
// The island data set as the bytes of its save file: compact JSON ("buildingData" records with "id",
// "level", "buildType", "maxLevel", then "buildPrice") wrapped by NrbfString.
#include <string>
#include <string_view>

#include "island/BuildData.h"

class BuildDataFile {
 public:
  static std::string ToJson(const BuildData& data);
  static std::string Encode(const BuildData& data);
  // Applies a file's members onto `data`: "buildingData" replaces the plot list, "buildPrice" the
  // price list, an absent member leaves its field, unknown members are ignored. On any fault
  // (records, JSON, shape, a value that is no 32-bit integer) `data` is left whole and the reason set.
  static bool Decode(std::string_view bytes, BuildData& data, std::string& error);
  static bool DecodeJson(std::string_view json, BuildData& data, std::string& error);
};
