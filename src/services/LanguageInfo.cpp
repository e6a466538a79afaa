#include "services/LanguageInfo.h"

#include <nlohmann/json.hpp>

const char* LanguageName(Language language) {
  switch (language) {
    case Language::English:
      return "English";
    case Language::Chinese:
      return "Chinese";
    case Language::Arabic:
      return "Arabic";
    case Language::ChineseTw:
      return "ChineseTw";
  }
  return "English";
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
