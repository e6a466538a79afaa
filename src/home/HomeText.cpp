#include "home/HomeText.h"

#include <unordered_map>

#include "platform/device/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"

namespace hometext {

namespace {
const Row* Find(const std::string& key) {
  static const std::unordered_map<std::string, const Row*> index = [] {
    std::unordered_map<std::string, const Row*> m;
    for (const Row& r : PhrasesHome()) m[r.key] = &r;
    return m;
  }();
  auto it = index.find(key);
  return it == index.end() ? nullptr : it->second;
}
}  // namespace

std::string Get(const std::string& key) {
  const Row* r = Find(key);
  if (!r) {
    tw::Log::Warn("No phrase '" + key + "'");
    return key;
  }
  const std::string& lang = tw::TextSettings::Language();
  const char* s = r->english;
  if (lang == "Chinese") s = r->chinese;
  if (lang == "Arabic") s = r->arabic;
  if (lang == "ChineseTw") s = r->chineseTw;
  return s && *s ? s : r->english;
}

void Show(tw::Text* text, const std::string& key) {
  if (text) text->SetText(Get(key));
}

bool RightToLeft() {
  return tw::TextSettings::Language() == "Arabic";
}

}  // namespace hometext
