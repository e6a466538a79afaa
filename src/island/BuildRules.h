#pragma once
// Guards between stored island data and the models and prices that exist: values a damaged or
// hand-edited save file can hold are mended in memory (with a log line) instead of read out of range.
#include <cstdint>
#include <string>
#include <vector>

#include "island/BuildData.h"

class BuildRules {
 public:
  // Gold for producing a level-`level` building: the data set's entry, or the shipped entry (with a
  // log line) when the data set's list is too short or holds a negative price.
  static int32_t Price(const BuildData& data, int32_t level);
  // A record with a negative level, a level above its kind's top or an unknown kind under a
  // building is treated as an empty plot (level 0, a known kind). One log line per mended record;
  // the file changes only with the next save. Returns how many records were mended.
  static int Mend(BuildData& data);
  // Where the kinds' table and art's island meshes (`modelNames`) and pictures (`picturePaths`)
  // disagree, as one line: a kind lacking a level's mesh or its picture, or an island mesh or kind
  // picture that no kind has. Empty when they agree.
  static std::string ArtFaults(const std::vector<std::string>& modelNames,
                               const std::vector<std::string>& picturePaths);
};
