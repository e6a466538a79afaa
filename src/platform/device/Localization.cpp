/*
 * Holds the registered languages, the phrase rows and the language in force in one shared state,
 * and looks up texts in it. Language names map to column numbers, and each row stores its texts by
 * those numbers, so tables may list their languages in different orders. Get tries the current
 * language's column, then English, then returns the key. SetLanguage updates the text renderer
 * first and then calls the listeners.
 */
#include "platform/device/Localization.h"

#include <map>
#include <set>

#include "platform/device/Log.h"
#include "platform/render/Renderer.h"

namespace tw {
namespace {

struct State {
  std::map<std::string, LanguageTraits> traits;  // nodes stay put, so Traits() may hand out pointers
  std::vector<std::string> registered;           // in the order of registration
  // Every language name a table or a registration used; a row's texts are indexed by this list.
  std::vector<std::string> columns;
  // Phrase key to its texts, one slot per column; an empty string means there is no text.
  std::map<std::string, std::vector<std::string>> rows;
  std::string language = Localization::kEnglish;
  std::map<int, std::function<void()>> listeners;
  int nextId = 1;
  // Keys and column names already warned about, so that a lookup repeated often does not flood the
  // log.
  std::set<std::string> reportedMissing;
  std::set<std::string> reportedColumns;
};

// Built on first use, so it is ready even for a call made during static initialisation.
State& S() {
  static State s;
  return s;
}

constexpr size_t kNoColumn = static_cast<size_t>(-1);

size_t FindColumn(const std::string& name) {
  const std::vector<std::string>& columns = S().columns;
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i] == name) return i;
  return kNoColumn;
}

size_t ColumnOf(const std::string& name) {
  const size_t found = FindColumn(name);
  if (found != kNoColumn) return found;
  // Columns are only ever appended: stored rows hold texts by index, so removing or reordering
  // names would mix up languages.
  S().columns.push_back(name);
  return S().columns.size() - 1;
}

// A row is as wide as the list of names was when it was added; a later language has no text there.
const std::string* TextIn(const std::vector<std::string>& row, const std::string& language) {
  // An unknown language gives kNoColumn, the largest size_t, which fails the width test just as a
  // column newer than the row does.
  const size_t column = FindColumn(language);
  return column < row.size() && !row[column].empty() ? &row[column] : nullptr;
}

}  // namespace

void Localization::RegisterLanguage(const std::string& name, const LanguageTraits& traits) {
  // Registering a name again keeps its first place in the list.
  if (S().traits.count(name) == 0) S().registered.push_back(name);
  S().traits[name] = traits;
  ColumnOf(name);
}

std::vector<std::string> Localization::Languages() {
  return S().registered;
}

const LanguageTraits* Localization::Traits(const std::string& name) {
  // A registered name wins over a device name; among device names, the language registered first
  // wins.
  if (auto it = S().traits.find(name); it != S().traits.end()) return &it->second;
  for (const std::string& language : S().registered) {
    const LanguageTraits& t = S().traits.at(language);  // every registered name has its traits
    for (const std::string& device : t.deviceNames)
      if (device == name) return &t;
  }
  return nullptr;
}

void Localization::AddPhrases(const PhraseTable& table) {
  std::vector<size_t> columns;
  columns.reserve(table.languages.size());
  for (const char* language : table.languages) {
    const std::string name = language ? language : "";
    if (!IsKnownLanguage(name) && S().reportedColumns.insert(name).second)
      Log::Warn("Localization: a phrase table has a column in \"" + name +
                "\", which is not a registered language");
    // Maps the table's order to the shared one: with columns English, Arabic, a table listing
    // Arabic, English gets 1, 0, and its first text goes to slot 1. An unregistered language still
    // gets a column, so its texts count if it is registered later.
    columns.push_back(ColumnOf(name));
  }
  for (const Phrase& p : table.rows) {
    if (!p.key) continue;
    if (p.texts.size() > columns.size())
      Log::Warn("Localization: phrase \"" + std::string(p.key) +
                "\" has more texts than its table has languages");
    // Sized after all of the table's columns exist, so every index in `columns` fits.
    std::vector<std::string> row(S().columns.size());
    // Surplus texts are dropped; missing or null ones leave their slot empty.
    for (size_t i = 0; i < p.texts.size() && i < columns.size(); ++i)
      if (p.texts[i]) row[columns[i]] = p.texts[i];
    // Replaces the whole row, so texts of an earlier row in languages this table lacks are lost.
    S().rows[p.key] = std::move(row);
  }
}

bool Localization::IsKnownLanguage(const std::string& name) {
  return S().traits.count(name) > 0;
}

void Localization::SetLanguage(const std::string& name) {
  if (!IsKnownLanguage(name)) {
    Log::Warn("Localization: unknown language \"" + name + "\", keeping " + S().language);
    return;
  }
  // Comes before the equality test, so the renderer is told even when the name is already in
  // force, as when English is set at the start.
  TextSettings::SetLanguage(name);
  if (name == S().language) return;
  // Set before the walk, so listeners that call Get read the new language.
  S().language = name;
  // A copy, so a listener that removes itself (or another) does not disturb the walk.
  std::map<int, std::function<void()>> copy = S().listeners;
  // The id is looked up again because an earlier listener may have removed this one; listeners
  // added during the walk wait for the next change.
  for (auto& [id, fn] : copy)
    if (S().listeners.count(id) && fn) fn();
}

const std::string& Localization::Language() {
  return S().language;
}

bool Localization::RightToLeft() {
  const LanguageTraits* t = Traits(S().language);
  return t && t->rightToLeft;
}

bool Localization::Chinese() {
  const LanguageTraits* t = Traits(S().language);
  return t && t->chinese;
}

bool Localization::Has(const std::string& key) {
  return S().rows.count(key) > 0;
}

std::string Localization::Get(const std::string& key) {
  auto it = S().rows.find(key);
  if (it == S().rows.end()) {
    // Only an absent key is logged; a row without a usable text returns the key silently.
    if (S().reportedMissing.insert(key).second) Log::Warn("Localization: no phrase \"" + key + "\"");
    return key;
  }
  if (const std::string* text = TextIn(it->second, S().language)) return *text;
  if (const std::string* text = TextIn(it->second, kEnglish)) return *text;
  return key;
}

int Localization::AddListener(std::function<void()> onChange) {
  // Ids are not reused, so removing a stale id cannot drop a newer listener.
  int id = S().nextId++;
  S().listeners[id] = std::move(onChange);
  return id;
}

void Localization::RemoveListener(int id) {
  S().listeners.erase(id);
}

}  // namespace tw
