#pragma once
// The home screens' texts by phrase key, in the language in force; one place for the screens to
// read them so that the texts follow the language.
#include <string>
#include <vector>

namespace tw {
class Text;
}

namespace hometext {

struct Row {
  const char* key;
  const char* english;
  const char* chinese;
  const char* arabic;
  const char* chineseTw;
};

// The home screens' phrase table (src/home/content/PhrasesHome.cpp).
const std::vector<Row>& PhrasesHome();

std::string Get(const std::string& key);
// Shows phrase `key` on the text, now and after every change of language.
void Show(tw::Text* text, const std::string& key);
bool RightToLeft();

}  // namespace hometext
