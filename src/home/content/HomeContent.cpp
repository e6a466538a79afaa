/*
 * Holds the table of maps and derives three plain lists from it. The lists keep the table's order,
 * so one index means the same map in each: index 1 gives 30, "Undersea" and "海底世界".
 */
#include "home/content/HomeContent.h"

namespace home_content {

const std::vector<MapEntry>& Maps() {
  // Built on the first call and shared afterwards, so a returned reference stays valid between
  // calls.
  static const std::vector<MapEntry> maps = {
      {.shellsNeeded = 0, .englishName = "Seaside", .chineseName = "海岛", .picture = "UI/Home/Map1"},
      {.shellsNeeded = 30, .englishName = "Undersea", .chineseName = "海底世界", .picture = "UI/Home/Map2"},
      {.shellsNeeded = 70, .englishName = "Industry", .chineseName = "工业区", .picture = "UI/Home/Map3"},
      {.shellsNeeded = 120, .englishName = "Vocation", .chineseName = "度假村", .picture = "UI/Home/Map4"},
      {.shellsNeeded = 180, .englishName = "Seaside2", .chineseName = "海岛2", .picture = "UI/Home/Map5"},
      {.shellsNeeded = 250,
       .englishName = "Undersea2",
       .chineseName = "海底世界2",
       .picture = "UI/Home/Map6"},
  };
  return maps;
}

std::vector<int> UnlockMapCounts() {
  std::vector<int> v;
  // Comes out in table order: 0, 30, 70, 120, 180, 250.
  for (const MapEntry& m : Maps()) v.push_back(m.shellsNeeded);
  return v;
}

std::vector<std::string> EnglishMapNames() {
  std::vector<std::string> v;
  for (const MapEntry& m : Maps()) v.emplace_back(m.englishName);
  return v;
}

std::vector<std::string> ChineseMapNames() {
  std::vector<std::string> v;
  for (const MapEntry& m : Maps()) v.emplace_back(m.chineseName);
  return v;
}

}  // namespace home_content
