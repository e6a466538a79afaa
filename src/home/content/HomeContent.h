#pragma once
// Content values of the home screen's map list, from the map table (profile/MapTable.h).
#include <string>
#include <vector>

#include "art/PicturesHome.h"
#include "platform/device/Localization.h"

namespace home_content {

struct MapEntry {
  int shellsNeeded;
  const char* englishName;
  const char* chineseName;
  std::string picture;  // resource path of its card
  std::string phrase;   // key of its name
};

// Map 1 first, one entry for each row of the map table.
const std::vector<MapEntry>& Maps();
std::vector<int> UnlockMapCounts();
std::vector<std::string> EnglishMapNames();
std::vector<std::string> ChineseMapNames();
// The maps' names in every language, under their phrase keys.
tw::PhraseTable MapPhrases();
// The card each map's picture is drawn as.
std::vector<art::MapCard> MapCards();

}  // namespace home_content
