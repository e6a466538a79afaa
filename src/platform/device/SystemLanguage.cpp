/*
 * Works out the device's language name from the override if there is one, else from the locale
 * variables. Name passes locales through FromLocale, which lower-cases them, cuts off the encoding
 * and maps the language code, with Chinese split by script or region. Nothing is cached, so each
 * call reflects the current override, environment and registered languages.
 */
#include "platform/device/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/device/Localization.h"

namespace tw {
namespace {

std::string g_override;

std::string Lower(std::string s) {
  // Taken as unsigned char because std::tolower is undefined for negative values, which a plain
  // char may hold.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

struct LanguageCode {
  const char* code;
  const char* name;
};

constexpr LanguageCode kCodes[] = {
    {"en", "English"},    {"ar", "Arabic"},     {"fr", "French"},  {"de", "German"},   {"es", "Spanish"},
    {"pt", "Portuguese"}, {"it", "Italian"},    {"ru", "Russian"}, {"ja", "Japanese"}, {"ko", "Korean"},
    {"tr", "Turkish"},    {"nl", "Dutch"},      {"pl", "Polish"},  {"sv", "Swedish"},  {"th", "Thai"},
    {"vi", "Vietnamese"}, {"id", "Indonesian"}, {"hi", "Hindi"},   {"he", "Hebrew"},   {"fa", "Persian"},
};

// The first usable entry of the locale variables, in the order the C library reads them.
std::string LocaleFromEnvironment() {
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // A variable set to nothing counts as unset, so the next one is tried.
    if (v == nullptr || *v == '\0') continue;
    std::string s = v;
    // "fr:en" gives "fr"; a list starting with a colon gives an empty entry, and the search goes
    // on to the next variable.
    if (std::string(var) == "LANGUAGE") s = s.substr(0, s.find(':'));  // a list of preferences
    if (!s.empty()) return s;
  }
  return {};
}

}  // namespace

std::string SystemLanguage::FromLocale(const std::string& locale) {
  std::string s = Lower(locale);
  s = s.substr(0, s.find_first_of(".@"));  // drop the encoding and modifier
  // No locale at all, or the C library's neutral one, reads as English rather than "Unknown".
  if (s.empty() || s == "c" || s == "posix") return "English";
  std::string lang = s.substr(0, s.find_first_of("_-"));
  // What follows the language code: "zh_TW.UTF-8" has become "zh_tw", giving "zh" and "tw".
  std::string rest = lang.size() < s.size() ? s.substr(lang.size() + 1) : std::string();
  if (lang == "zh") {
    // The script is searched for anywhere, so "zh-Hant-HK" matches, while a region must be the
    // whole remainder.
    if (rest.find("hant") != std::string::npos || rest == "tw" || rest == "hk" || rest == "mo")
      return "ChineseTraditional";
    if (rest.empty()) return "Chinese";
    return "ChineseSimplified";  // cn, sg, hans
  }
  for (const LanguageCode& c : kCodes)
    if (lang == c.code) return c.name;
  return "Unknown";
}

void SystemLanguage::SetOverride(const std::string& value) {
  g_override = value;
}

std::string SystemLanguage::Name() {
  if (g_override.empty()) return FromLocale(LocaleFromEnvironment());
  // Read when asked, so the game's languages count however late they were registered.
  if (Localization::IsKnownLanguage(g_override)) {
    const LanguageTraits* traits = Localization::Traits(g_override);
    // A registered language without device names falls through to the tests below.
    if (traits && !traits->deviceNames.empty()) return traits->deviceNames.front();
  }
  // A lower-case first letter marks a locale; other text, such as "French", is returned unchecked.
  if (std::islower(static_cast<unsigned char>(g_override[0]))) return FromLocale(g_override);  // "zh_TW"
  return g_override;
}

}  // namespace tw
