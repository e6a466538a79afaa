/*
 * Looks up interface phrases by key in the current language. AddPhrases fills a table with one
 * text per language, SetLanguage picks the column and tells the listeners, and Get reads from that
 * column. All of it works on one shared state.
 */
#include "platform/device/Localization.h"

#include <array>
#include <map>
#include <set>

#include "platform/device/Log.h"
#include "platform/render/Renderer.h"

namespace tw {
namespace {

// The order must match the columns in AddPhrases, and entry 0 is the language Get falls back to.
constexpr std::array<const char*, 4> kNames = {Localization::kEnglish, Localization::kChinese,
                                               Localization::kArabic, Localization::kChineseTw};

struct Row {
  std::array<std::string, 4> text;  // in the order of kNames
};

struct State {
  std::map<std::string, Row> rows;
  std::string language = Localization::kEnglish;
  int languageIndex = 0;
  std::map<int, std::function<void()>> listeners;
  int nextId = 1;
  std::set<std::string> reportedMissing;
};

State& S() {
  static State s;
  return s;
}

int IndexOf(const std::string& name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<int>(i);
  return -1;
}

}  // namespace

// A later phrase with the same key replaces the whole row, so a column left null there becomes
// empty instead of keeping its earlier text.
void Localization::AddPhrases(const std::vector<Phrase>& rows) {
  for (const Phrase& p : rows) {
    if (!p.key) continue;
    Row row;
    const char* cols[4] = {p.english, p.chinese, p.arabic, p.chineseTw};
    for (size_t i = 0; i < 4; ++i) row.text[i] = cols[i] ? cols[i] : "";
    S().rows[p.key] = std::move(row);
  }
}

bool Localization::IsKnownLanguage(const std::string& name) {
  return IndexOf(name) >= 0;
}

void Localization::SetLanguage(const std::string& name) {
  int index = IndexOf(name);
  if (index < 0) {
    Log::Warn("Localization: unknown language \"" + name + "\", keeping " + S().language);
    return;
  }
  // Passed on even when the language is unchanged, and before any listener runs.
  TextSettings::SetLanguage(name);
  if (name == S().language) return;
  S().language = name;
  S().languageIndex = index;
  // A copy, so a listener that removes itself (or another) does not disturb the walk.
  std::map<int, std::function<void()>> copy = S().listeners;
  // Listeners added during the walk wait for the next change.
  for (auto& [id, fn] : copy)
    if (S().listeners.count(id) && fn) fn();
}

const std::string& Localization::Language() {
  return S().language;
}

bool Localization::RightToLeft() {
  return S().language == kArabic;
}

bool Localization::Chinese() {
  return S().language == kChinese || S().language == kChineseTw;
}

bool Localization::Has(const std::string& key) {
  return S().rows.count(key) > 0;
}

// Tries the current language, then English, then returns the key itself. An unknown key is logged
// only the first time.
std::string Localization::Get(const std::string& key) {
  auto it = S().rows.find(key);
  if (it == S().rows.end()) {
    if (S().reportedMissing.insert(key).second) Log::Warn("Localization: no phrase \"" + key + "\"");
    return key;
  }
  const std::string& text = it->second.text[static_cast<size_t>(S().languageIndex)];
  if (!text.empty()) return text;
  if (!it->second.text[0].empty()) return it->second.text[0];
  return key;
}

int Localization::AddListener(std::function<void()> onChange) {
  // Ids count up and are not reused, so removing an old id cannot hit a newer listener.
  int id = S().nextId++;
  S().listeners[id] = std::move(onChange);
  return id;
}

void Localization::RemoveListener(int id) {
  S().listeners.erase(id);
}

}  // namespace tw
