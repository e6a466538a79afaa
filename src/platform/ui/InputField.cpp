#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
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

// Whether the first letter that has a direction reads right to left (Hebrew, Arabic and their
// presentation forms); digits, spaces and punctuation have none.
bool StartsRightToLeft(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    char32_t c = lead;
    size_t n = 1;
    if (lead >= 0xF0) {
      c = lead & 0x07u, n = 4;
    } else if (lead >= 0xE0) {
      c = lead & 0x0Fu, n = 3;
    } else if (lead >= 0xC0) {
      c = lead & 0x1Fu, n = 2;
    }
    for (size_t k = 1; k < n && i + k < s.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    i += n;
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
      return true;
    const bool neutral = c < 0x41 || (c > 0x5A && c < 0x61) || (c > 0x7A && c < 0xC0) ||
                         (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) ||
                         (c >= 0xFF00 && c <= 0xFF20);
    if (!neutral) return false;
  }
  return false;
}

// The alignment of the same row (upper, middle, lower) on the given side (0 left, 2 right).
TextAnchor OnSide(TextAnchor a, int side) {
  return static_cast<TextAnchor>(static_cast<int>(a) / 3 * 3 + side);
}
}  // namespace

void InputField::Start() {
  if (Graphic* f = focusMark.Get()) f->SetEnabled(_focused);
  Refresh();
  Fit();
}

void InputField::Set(const std::string& utf8, bool notify) {
  std::string next = TextLength::Cut(utf8, characterLimit);
  if (next == _text) {
    Refresh();
    return;
  }
  _text = std::move(next);
  _blinkFrom = Time::UnscaledTime();  // the caret shows at once after a change
  Refresh();
  if (notify) onValueChanged.Invoke(_text);
}

void InputField::Refresh() {
  if (Text* t = textComponent.Get()) t->SetText(_text);
  if (Graphic* p = placeholder.Get()) p->SetEnabled(_text.empty());
}

bool InputField::CaretShown() const {
  if (!_focused) return false;
  if (caretBlink <= 0.f) return true;
  const double phase = std::fmod(Time::UnscaledTime() - _blinkFrom, 2.0 * caretBlink);
  return phase < caretBlink;
}

void InputField::Fit() {
  Text* t = textComponent.Get();
  if (!t) return;
  if (!_captured) {
    _captured = true;
    _fontSize = t->fontSize;
    _alignment = t->alignment;
    _ellipsis = t->ellipsis;
  }
  const float box = t->transform->RectSize().x;
  if (t->Version() != _fittedVersion || box != _fittedWidth || _focused != _fittedFocus) {
    _fittedVersion = t->Version();
    _fittedWidth = box;
    _fittedFocus = _focused;
    t->fontSize = _fontSize;
    t->alignment = _alignment;
    t->ellipsis = _ellipsis;
    const float full = t->PreferredSize().x;
    if (full > box && box > 0.f) {
      if (_focused) {
        // The end of the text, where typing goes, stays in view; the start runs under the mask.
        const bool rtl = t->autoDirection ? StartsRightToLeft(_text) : t->rtl;
        t->alignment = OnSide(_alignment, rtl ? 0 : 2);
      } else {
        if (minFontSize > 0 && minFontSize < _fontSize)
          t->fontSize =
              std::max(minFontSize, static_cast<int>(std::floor(static_cast<float>(_fontSize) * box / full)));
        if (t->PreferredSize().x > box) t->ellipsis = true;
      }
    }
  }
  Graphic* mark = caret.Get();
  if (!mark) return;
  const bool shown = CaretShown();
  if (mark->Enabled() != shown) mark->SetEnabled(shown);
  if (!shown) return;
  const float width = std::min(t->PreferredSize().x, box);
  const float start = AnchorX(t->alignment) * (box - width);
  const bool rtl = t->autoDirection ? StartsRightToLeft(_text) : t->rtl;
  const float thick = std::max(3.f, static_cast<float>(t->fontSize) * 0.08f);
  float x = rtl ? start : start + width;
  x = std::clamp(x + (rtl ? -thick : thick), thick * 0.5f, std::max(box - thick * 0.5f, thick * 0.5f));
  Transform& ct = *mark->transform;
  ct.SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
  ct.SetSizeDelta({thick, static_cast<float>(t->fontSize) * 1.15f});
  ct.SetAnchoredPosition({x, 0.f});
}

void InputField::ActivateInputField() {
  if (_focused || !IsInteractable()) return;
  _focused = true;
  _blinkFrom = Time::UnscaledTime();
  if (Graphic* f = focusMark.Get()) f->SetEnabled(true);
  EventSystem::Current().SetSelected(gameObject);
  // The window takes text while a field is edited (a phone shows its keyboard by the field).
  Vec2 lo, hi;
  transform->WorldRect(lo, hi);
  Input::SetTextInputWanted(true, lo, hi);
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  _focused = false;
  if (Graphic* f = focusMark.Get()) f->SetEnabled(false);
  Fit();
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

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  Fit();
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
