#pragma once
// The interface's phrases in the four languages and the language in force. Screens add their own
// tables once; texts read a phrase by key and hear when the language changes.
#include <functional>
#include <string>
#include <vector>

namespace tw {

struct Phrase {
  const char* key;
  const char* english;
  const char* chinese;
  const char* arabic;
  const char* chineseTw;
};

class Localization {
 public:
  // Language names, also the names stored and given on the command line.
  static constexpr const char* kEnglish = "English";
  static constexpr const char* kChinese = "Chinese";
  static constexpr const char* kArabic = "Arabic";
  static constexpr const char* kChineseTw = "ChineseTw";

  // Each screen adds its own table once at registration. A key added again takes the newer row.
  static void AddPhrases(const std::vector<Phrase>& rows);
  // One of the four names above; anything else is logged and changes nothing. The text renderer
  // follows (its font chain and shaping). Listeners hear every real change.
  static void SetLanguage(const std::string& name);
  static const std::string& Language();
  static bool IsKnownLanguage(const std::string& name);
  static bool RightToLeft();  // Arabic
  static bool Chinese();      // Chinese or ChineseTw
  // The current language's text; falls back to English, then to the key (one log line per key).
  static std::string Get(const std::string& key);
  static bool Has(const std::string& key);
  // Called after each change of language; a listener may remove itself while it runs.
  static int AddListener(std::function<void()> onChange);
  static void RemoveListener(int id);
};

}  // namespace tw
