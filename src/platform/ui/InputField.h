#pragma once
// A one-line text entry. A tap focuses it; while focused it takes the frame's typed text and
// Backspace; Enter, a tap elsewhere or losing focus ends the edit and fires onEndEdit.
// Typing goes to the end of the text, where a blinking caret stands while the field is focused.
// A text wider than its box shows its end (the caret) while focused, aligned to the side the text
// ends on, and is clipped by a RectMask2D on the text's object; at rest it steps its size down to
// `minFontSize` and then ends in "…", so that it is never cut at both sides.
#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace tw {

class InputField : public Selectable {
 public:
  Ref<Text> textComponent;   // shows the text
  Ref<Graphic> placeholder;  // shown while the text is empty
  Ref<Graphic> caret;        // placed at the end of the text and blinking while focused; a child of the text
  Ref<Graphic> focusMark;    // shown while focused (a frame round the field, say)
  int minFontSize = 0;       // at rest, the smallest size a wide text steps down to; 0 keeps the size
  float caretBlink = 0.53f;  // seconds on, then as many off (unscaled time)
  int characterLimit = 0;    // in characters a reader sees (TextLength); 0 is no limit
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& GetText() const { return _text; }
  void SetText(const std::string& utf8) { Set(utf8, true); }
  void SetTextWithoutNotify(const std::string& utf8) { Set(utf8, false); }

  bool IsFocused() const { return _focused; }
  // Whether the caret is drawn in this frame (focused, in the blink's on half).
  bool CaretShown() const;
  void ActivateInputField();
  void DeactivateInputField();

  void Start() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;
  void OnSelect() override;
  void OnDeselect() override;

 private:
  void Set(const std::string& utf8, bool notify);
  void Refresh();
  // Size, alignment and the caret's place for the text's width in its box (measured by the renderer).
  void Fit();
  bool _focused = false;
  bool _captured = false;
  std::string _text;
  int _fontSize = 0;  // the text's designed size and alignment, taken at start
  TextAnchor _alignment = TextAnchor::MiddleCenter;
  bool _ellipsis = false;
  double _blinkFrom = 0.0;
  float _fittedWidth = -1.f;
  unsigned _fittedVersion = 0;
  bool _fittedFocus = false;
};

}  // namespace tw
