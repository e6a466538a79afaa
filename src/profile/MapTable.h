#pragma once
// The sea maps the game ships, map 1 first, one row each; every part takes what it shows of a map
// from here. The match builds "Map/Map<n>" from the recipe titled `sea`; the map list shows the card
// drawn for `sea` ("UI/Home/Map<n>") named by phrase "map.<n>" and opens it at `shellsNeeded`
// shells; the profile reads a stored map outside 1 to kCount as the nearest one.
// It lives in the profile, the lowest part that the match, the home screen and the profile all
// read, so the count holds from the first load on, before anything registers; the art reads only
// the engine and is handed the cards by the home screen.
// A new map is a row here, its recipe (src/match/content/MapContentMaps.cpp) and its card
// (src/art/PicturesMaps.cpp); a row whose recipe or card is missing is logged at registration.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

namespace map_table {

// A name in each interface language, in the order of services' Language: English, Chinese, Arabic,
// traditional Chinese.
inline constexpr size_t kNameColumns = 4;

struct Row {
  const char* sea;  // the title its recipe and its card go by (never shown)
  int32_t shellsNeeded;
  std::array<const char*, kNameColumns> names;
};

inline constexpr Row kRows[] = {
    {"Sunny Bay", 0, {"Seaside", "海岛", "شاطئ البحر", "海島"}},
    {"Coral Reef", 30, {"Undersea", "海底世界", "عالم ما تحت البحر", "海底世界"}},
    {"Harbour", 70, {"Industry", "工业区", "المنطقة الصناعية", "工業區"}},
    {"Tropical Lagoon", 120, {"Vocation", "度假村", "المنتجع", "度假村"}},
    {"Arctic Sea", 180, {"Seaside2", "海岛2", "شاطئ البحر 2", "海島2"}},
    {"Sunset Ocean", 250, {"Undersea2", "海底世界2", "عالم ما تحت البحر 2", "海底世界2"}},
};

inline constexpr int32_t kCount = static_cast<int32_t>(std::size(kRows));

// What the unlock and the list rely on: map 1 open from the start, each later map dearer than the
// one before, and every map titled and named in every language.
constexpr bool RowsAreSound() {
  for (size_t i = 0; i < std::size(kRows); ++i) {
    const Row& r = kRows[i];
    if (!r.sea || !r.sea[0]) return false;
    if (i == 0 ? r.shellsNeeded != 0 : r.shellsNeeded <= kRows[i - 1].shellsNeeded) return false;
    for (const char* name : r.names)
      if (!name || !name[0]) return false;
  }
  return true;
}
static_assert(kCount >= 1 && RowsAreSound(),
              "map table: map 1 needs 0 shells, each later map more, every map a sea and all its names");

// Names map n goes by in each part.
inline std::string SeaPath(int32_t number) {  // the match's template
  return "Map/Map" + std::to_string(number);
}
inline std::string CardPath(int32_t number) {  // the map list's picture
  return "UI/Home/Map" + std::to_string(number);
}
inline std::string PhraseKey(int32_t number) {  // its name in the phrase table
  return "map." + std::to_string(number);
}

}  // namespace map_table
