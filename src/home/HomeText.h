#pragma once
// The home screens' texts: their phrase table, and the phrase shown on a text in the language in
// force (kept in step when the language changes).
#include <string>

#include "platform/device/Localization.h"

namespace tw {
class Text;
}

namespace hometext {

// The boot and home screens' phrase table (src/home/content/PhrasesHome.cpp).
const tw::PhraseTable& PhrasesHome();
// Adds the table to the localisation facility (once; cheap to call again).
void AddPhrasesHome();

std::string Get(const std::string& key);
// Shows phrase `key` on the text, now and after every change of language.
void Show(tw::Text* text, const std::string& key);
bool RightToLeft();

}  // namespace hometext
