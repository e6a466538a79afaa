#include "services/LanguageInfo.h"

#include <initializer_list>
#include <nlohmann/json.hpp>

#include "platform/device/Localization.h"

namespace {

constexpr const char* kLatin = "Noto Sans";
constexpr const char* kArabic = "Noto Sans Arabic";
constexpr const char* kCjkSc = "Noto Sans CJK SC";
constexpr const char* kCjkTc = "Noto Sans CJK TC";

struct LanguageRow {
  Language language;  // its stored number
  const char* name;   // the localisation name, also the one stored in texts and given as --lang
  bool rightToLeft = false;
  bool chinese = false;  // the few texts built in code pick their Chinese variant
  const char* shapingTag = "en";
  std::initializer_list<const char*> fonts = {};
  // Device language names (SystemLanguage::Name) that select it: contained in the device's name, or
  // the whole of it. The first is the one --lang with this language's name stands for.
  std::initializer_list<const char*> deviceNamesWithin = {};
  std::initializer_list<const char*> deviceNamesWhole = {};
  const char* detectedNote = nullptr;  // logged when the device's language selects it
};

// Chinese text keeps Latin letters in the Latin face; the CJK faces differ in regional glyph forms, so
// the language's own region comes first. English, first, is also what any other device language gets.
constexpr LanguageRow kLanguages[] = {
    {.language = Language::English, .name = "English", .fonts = {kLatin, kArabic, kCjkSc, kCjkTc}},
    {.language = Language::Chinese,
     .name = "Chinese",
     .chinese = true,
     .shapingTag = "zh-Hans",
     .fonts = {kLatin, kCjkSc, kCjkTc, kArabic},
     .deviceNamesWithin = {"ChineseSimplified"},
     .deviceNamesWhole = {"Chinese"},
     .detectedNote = "简体中文"},
    {.language = Language::Arabic,
     .name = "Arabic",
     .rightToLeft = true,
     .shapingTag = "ar",
     .fonts = {kArabic, kLatin, kCjkSc, kCjkTc},
     .deviceNamesWithin = {"Arabic"}},
    {.language = Language::ChineseTw,
     .name = "ChineseTw",
     .chinese = true,
     .shapingTag = "zh-Hant",
     .fonts = {kLatin, kCjkTc, kCjkSc, kArabic},
     .deviceNamesWithin = {"ChineseTraditional"},
     .detectedNote = "繁体中文"},
};

constexpr bool NumberedInOrder() {
  int32_t number = 0;
  for (const LanguageRow& row : kLanguages)
    if (static_cast<int32_t>(row.language) != number++) return false;
  return number == kLanguageCount;
}
static_assert(NumberedInOrder(), "one row per Language, in the order of their stored numbers");

bool RegisterLanguages() {
  for (const LanguageRow& row : kLanguages) {
    tw::LanguageTraits traits;
    traits.rightToLeft = row.rightToLeft;
    traits.chinese = row.chinese;
    traits.fonts.assign(row.fonts.begin(), row.fonts.end());
    traits.shapingTag = row.shapingTag;
    traits.deviceNames.assign(row.deviceNamesWithin.begin(), row.deviceNamesWithin.end());
    traits.deviceNames.insert(traits.deviceNames.end(), row.deviceNamesWhole.begin(),
                              row.deviceNamesWhole.end());
    tw::Localization::RegisterLanguage(row.name, traits);
  }
  return true;
}

// Registered while the program starts, so that every program holding the game's language code (the
// game and its tests alike) has them before any language is set or any text laid out.
[[maybe_unused]] const bool kRegistered = RegisterLanguages();

}  // namespace

const char* LanguageName(Language language) {
  for (const LanguageRow& row : kLanguages)
    if (row.language == language) return row.name;
  return kLanguages[0].name;
}

Language LanguageForDevice(const std::string& deviceName, const char** note) {
  for (const LanguageRow& row : kLanguages) {
    bool selected = false;
    for (const char* name : row.deviceNamesWithin)
      selected = selected || deviceName.find(name) != std::string::npos;
    for (const char* name : row.deviceNamesWhole) selected = selected || deviceName == name;
    if (selected) {
      if (note != nullptr) *note = row.detectedNote;
      return row.language;
    }
  }
  if (note != nullptr) *note = nullptr;
  return kLanguages[0].language;
}

std::string LanguageInfo::ToJson() const {
  nlohmann::ordered_json j;
  j["language"] = static_cast<int32_t>(language);
  j["isSetLanguage"] = isSetLanguage;
  return j.dump();
}

LanguageInfo LanguageInfo::FromJson(const std::string& text, const LanguageInfo& initial, bool* ok) {
  LanguageInfo info = initial;
  bool good = true;
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) {
    good = false;
  } else {
    if (auto it = j.find("language"); it != j.end()) {
      if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() < kLanguageCount) {
        info.language = static_cast<Language>(it->get<int64_t>());
      } else {
        good = false;
      }
    }
    if (auto it = j.find("isSetLanguage"); it != j.end()) {
      if (it->is_boolean()) {
        info.isSetLanguage = it->get<bool>();
      } else {
        good = false;
      }
    }
  }
  if (ok != nullptr) *ok = good;
  // Half of a damaged record is not a choice the player made.
  return good ? info : initial;
}
