#include "platform/ui/InputField.h"

#include "platform/core/Engine.h"
#include "platform/device/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/TextLength.h"

namespace tw {

namespace {
bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Removes the last character, however many bytes it takes.
void PopCharacter(std::string& s) {
  if (s.empty()) return;
  size_t i = s.size() - 1;
  while (i > 0 && IsContinuation(static_cast<unsigned char>(s[i]))) --i;
  s.erase(i);
}

// Appends the characters of `typed` that fit the limit, leaving out control characters.
void AppendLimited(std::string& s, const std::string& typed, int limit) {
  size_t i = 0;
  while (i < typed.size()) {
    size_t j = i + 1;
    while (j < typed.size() && IsContinuation(static_cast<unsigned char>(typed[j]))) ++j;
    unsigned char lead = static_cast<unsigned char>(typed[i]);
    if (lead >= 0x20 && lead != 0x7F && !IsContinuation(lead)) s.append(typed, i, j - i);
    i = j;
  }
  s = TextLength::Cut(s, limit);
}
}  // namespace

void InputField::Start() {
  Refresh();
}

void InputField::Set(const std::string& utf8, bool notify) {
  std::string next = TextLength::Cut(utf8, characterLimit);
  if (next == _text) {
    Refresh();
    return;
  }
  _text = std::move(next);
  Refresh();
  if (notify) onValueChanged.Invoke(_text);
}

void InputField::Refresh() {
  if (Text* t = textComponent.Get()) t->SetText(_text);
  if (Graphic* p = placeholder.Get()) p->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
  if (_focused || !IsInteractable()) return;
  _focused = true;
  EventSystem::Current().SetSelected(gameObject);
  // The window takes text while a field is edited (a phone shows its keyboard by the field).
  Vec2 lo, hi;
  transform->WorldRect(lo, hi);
  Input::SetTextInputWanted(true, lo, hi);
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  _focused = false;
  Input::SetTextInputWanted(false);
  onEndEdit.Invoke(_text);
  auto* es = Engine::Current().FindSystem<EventSystem>();
  if (es && es->Selected() == gameObject) es->SetSelected(nullptr);
}

void InputField::OnSelect() {
  ActivateInputField();
}
void InputField::OnDeselect() {
  DeactivateInputField();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Update() {
  if (!_focused) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  // Typed text first, then keys: a script that types and then presses Enter in one frame ends
  // the edit with the text it typed.
  std::string next = _text;
  AppendLimited(next, Input::TextTyped(), characterLimit);
  bool end = false;
  for (Key k : Input::KeysDown()) {
    if (k == Key::Backspace) PopCharacter(next);
    if (k == Key::Enter) {
      end = true;
      break;
    }
  }
  SetText(next);
  if (end) DeactivateInputField();
}

}  // namespace tw
