#pragma once
// Content values of the home screen's map list.
#include <string>
#include <vector>

namespace home_content {

struct MapEntry {
  int shellsNeeded;
  const char* englishName;
  const char* chineseName;
  const char* picture;  // resource path of its card
};

// Map 1 first.
const std::vector<MapEntry>& Maps();
std::vector<int> UnlockMapCounts();
std::vector<std::string> EnglishMapNames();
std::vector<std::string> ChineseMapNames();

}  // namespace home_content
