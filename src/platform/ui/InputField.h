#pragma once
// A one-line text entry. A tap focuses it; while focused it takes the frame's typed text and
// Backspace; Enter, a tap elsewhere or losing focus ends the edit and fires onEndEdit.
#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace tw {

class InputField : public Selectable {
 public:
  Ref<Text> textComponent;   // shows the text
  Ref<Graphic> placeholder;  // shown while the text is empty
  int characterLimit = 0;    // in characters a reader sees (TextLength); 0 is no limit
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& GetText() const { return _text; }
  void SetText(const std::string& utf8) { Set(utf8, true); }
  void SetTextWithoutNotify(const std::string& utf8) { Set(utf8, false); }

  bool IsFocused() const { return _focused; }
  void ActivateInputField();
  void DeactivateInputField();

  void Start() override;
  void OnDisable() override;
  void Update() override;
  void OnSelect() override;
  void OnDeselect() override;

 private:
  void Set(const std::string& utf8, bool notify);
  void Refresh();
  bool _focused = false;
  std::string _text;
};

}  // namespace tw
