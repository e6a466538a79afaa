/*
 * Lookups and attachments first make sure the phrase table has been added, guarded by a static
 * flag; the reading direction is asked of the localisation facility directly.
 */
#include "home/HomeText.h"

#include "platform/ui/Text.h"
#include "services/LanguageItem.h"

namespace hometext {

void AddPhrasesHome() {
  static bool added = false;
  if (added) return;
  added = true;
  tw::Localization::AddPhrases(PhrasesHome());
}

std::string Get(const std::string& key) {
  AddPhrasesHome();
  return tw::Localization::Get(key);
}

void Show(tw::Text* text, const std::string& key) {
  AddPhrasesHome();
  if (text) LanguageItem::Attach(text, key);
}

bool RightToLeft() {
  return tw::Localization::RightToLeft();
}

}  // namespace hometext
