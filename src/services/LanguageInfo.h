#pragma once
// The player's language choice as stored under "LanguageData", and the game's interface languages
// (LanguageInfo.cpp lists each once and registers them with the engine as the program starts).
#include <cstdint>
#include <string>

// The interface languages; the numbers are stored, never renumber. (The text component that shows a
// phrase is LanguageItem, so the languages themselves go by this name.)
enum class Language : int32_t { English = 0, Chinese = 1, Arabic = 2, ChineseTw = 3 };

inline constexpr int32_t kLanguageCount = 4;

// "English", "Chinese", "Arabic" or "ChineseTw": the name the localisation facility takes.
const char* LanguageName(Language language);
// The language a device language name (SystemLanguage::Name) selects; English when none does. *note
// gets the line logged on that choice, or null.
Language LanguageForDevice(const std::string& deviceName, const char** note);

struct LanguageInfo {
  Language language = Language::English;
  bool isSetLanguage = false;  // true once the player chose a language on the settings panel

  // Compact JSON with the members in this order, e.g. {"language":3,"isSetLanguage":true}.
  std::string ToJson() const;
  // Members missing from the text keep the values of `initial`. Text that is not a JSON object, a
  // language without a number above, or a member of the wrong kind gives `initial` itself and sets *ok to
  // false.
  static LanguageInfo FromJson(const std::string& text, const LanguageInfo& initial, bool* ok);
};
