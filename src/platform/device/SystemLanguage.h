#pragma once
// The device's system language as a name such as "ChineseSimplified", "ChineseTraditional",
// "Chinese", "Arabic", "English" or "French", from the locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)
// unless an override (the command line) is set.
#include <string>

namespace tw {

class SystemLanguage {
 public:
  static std::string Name();
  // A registered interface language (standing for the first of its device names, Localization), a
  // device name ("ChineseTraditional", "French") or a locale ("zh_TW.UTF-8"); empty clears it.
  static void SetOverride(const std::string& value);
  // The device name for a locale such as "zh_CN.UTF-8", "zh-Hant", "ar_EG" or "fr"; "Unknown" for a
  // language this table does not name.
  static std::string FromLocale(const std::string& locale);
};

}  // namespace tw
