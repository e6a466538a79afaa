/*
 * Turns the rows of the map table into the shapes the home screen takes: a list of entries, single
 * columns of counts and names, a phrase table and picture cards. The list is built once and the
 * three column functions walk it, so the same index means the same map in all of them. The phrases
 * and cards are read from the table directly, in the same map order.
 */
#include "home/content/HomeContent.h"

#include "profile/MapTable.h"
#include "services/LanguageInfo.h"

namespace home_content {

namespace {

// The map table's name columns are the first languages; a language added later shows the English
// names until the table gains its column.
static_assert(map_table::kNameColumns <= kLanguageCount, "the map table names more languages than there are");

const char* Name(const map_table::Row& row, Language language) {
  return row.names[static_cast<size_t>(language)];
}

}  // namespace

// Built on the first call; later calls return the same list.
const std::vector<MapEntry>& Maps() {
  static const std::vector<MapEntry> maps = [] {
    std::vector<MapEntry> v;
    for (int32_t n = 1; n <= map_table::kCount; ++n) {
      // Maps are numbered from 1 and rows from 0, so map 1 reads kRows[0] while its card path and
      // phrase key are made from the 1.
      const map_table::Row& row = map_table::kRows[n - 1];
      v.push_back({.shellsNeeded = row.shellsNeeded,
                   .englishName = Name(row, Language::English),
                   .chineseName = Name(row, Language::Chinese),
                   .picture = map_table::CardPath(n),
                   .phrase = map_table::PhraseKey(n)});
    }
    return v;
  }();
  return maps;
}

std::vector<int> UnlockMapCounts() {
  std::vector<int> v;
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

tw::PhraseTable MapPhrases() {
  // A phrase row points at its texts, so the keys outlive the table handed out.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (int32_t n = 1; n <= map_table::kCount; ++n) k.push_back(map_table::PhraseKey(n));
    return k;
  }();
  tw::PhraseTable table;
  // The languages go in by enum order, because a row's names are matched to them by position.
  for (int32_t l = 0; l < static_cast<int32_t>(map_table::kNameColumns); ++l)
    table.languages.push_back(LanguageName(static_cast<Language>(l)));
  for (int32_t n = 1; n <= map_table::kCount; ++n) {
    const map_table::Row& row = map_table::kRows[n - 1];
    table.rows.push_back({keys[static_cast<size_t>(n - 1)].c_str(), {row.names.begin(), row.names.end()}});
  }
  return table;
}

std::vector<art::MapCard> MapCards() {
  std::vector<art::MapCard> cards;
  for (int32_t n = 1; n <= map_table::kCount; ++n)
    cards.push_back({map_table::CardPath(n), map_table::kRows[n - 1].sea});
  return cards;
}

}  // namespace home_content
