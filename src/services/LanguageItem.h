#pragma once
// Shows one phrase on a text and keeps it in the language in force. Arabic texts take the mirrored
// horizontal alignment so they start at the reader's side.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class LanguageItem : public tw::Component {
 public:
  std::string key;

  // Adds (or reuses) the item on the text's object and shows `key` at once.
  static LanguageItem* Attach(tw::Text* text, const std::string& key);

  // Shows the current language's phrase now.
  void Refresh();
  // Mirror the text's alignment for right-to-left languages (on by default).
  bool mirrorForRightToLeft = true;

  void Awake() override;
  void OnDestroy() override;

 private:
  int _listener = 0;
  bool _baseKnown = false;
  tw::TextAnchor _baseAlignment = tw::TextAnchor::UpperLeft;
};
