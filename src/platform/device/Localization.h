#pragma once
// The interface's phrases and the language in force. The game registers its languages (a name and
// how its text reads and draws) and screens add their phrase tables once; texts read a phrase by key
// and hear when the language changes.
#include <functional>
#include <string>
#include <vector>

namespace tw {

// What the engine needs to know of one interface language.
struct LanguageTraits {
  bool rightToLeft = false;  // paragraphs and mirrored layouts read from the right
  bool chinese = false;      // texts built in code pick their Chinese variant
  // Font families its text is drawn with, first choice first; empty takes the engine's default chain.
  std::vector<std::string> fonts;
  std::string shapingTag = "en";  // BCP 47 tag the shaper uses for localised glyph forms
  // Device language names (SystemLanguage) that stand for it. The first is the one an override by
  // the language's own name gives; text laid out under any of them draws as this language.
  std::vector<std::string> deviceNames;
};

// One row of a phrase table: a key and its text in each of the table's languages, in their order.
struct Phrase {
  const char* key;
  std::vector<const char*> texts;
};

// A phrase table names its languages once; each row then holds one text per language. A text that
// is missing, empty or null falls back to English, then to the key.
struct PhraseTable {
  std::vector<const char*> languages;
  std::vector<Phrase> rows;
};

class Localization {
 public:
  // The language in force until another is set, and the one a missing text falls back to; also the
  // name stored and given on the command line.
  static constexpr const char* kEnglish = "English";

  // The game registers each language once, before any is set. Registering a name again replaces its
  // traits. The order of registration is the order Languages() lists.
  static void RegisterLanguage(const std::string& name, const LanguageTraits& traits);
  static std::vector<std::string> Languages();
  // The traits of a registered language, or of the one a device name stands for; null for others.
  static const LanguageTraits* Traits(const std::string& name);

  // Each screen adds its own table once at registration. A key added again takes the newer row.
  static void AddPhrases(const PhraseTable& table);
  // A registered language; anything else is logged and changes nothing. The text renderer follows
  // (its font chain and shaping). Listeners hear every real change.
  static void SetLanguage(const std::string& name);
  static const std::string& Language();
  static bool IsKnownLanguage(const std::string& name);
  static bool RightToLeft();  // the current language's trait
  static bool Chinese();      // the current language's trait
  // The current language's text; falls back to English, then to the key (one log line per key).
  static std::string Get(const std::string& key);
  static bool Has(const std::string& key);
  // Called after each change of language; a listener may remove itself while it runs.
  static int AddListener(std::function<void()> onChange);
  static void RemoveListener(int id);
};

}  // namespace tw
