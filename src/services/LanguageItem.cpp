/*
 * Keeps a text showing the phrase for its key. Attach, Awake and the language listener all end in
 * Refresh, which sets alignment and phrase together.
 */
#include "services/LanguageItem.h"

#include "platform/core/GameObject.h"
#include "platform/device/Localization.h"

namespace {
// Swaps the outer columns within a row of three anchors: value 3 becomes 5, 5 becomes 3, and 4
// stays.
tw::TextAnchor Mirrored(tw::TextAnchor a) {
  int i = static_cast<int>(a);
  int col = i % 3;
  return static_cast<tw::TextAnchor>(i - col + (2 - col));
}
}  // namespace

LanguageItem* LanguageItem::Attach(tw::Text* text, const std::string& key) {
  if (!text || !text->gameObject) return nullptr;
  LanguageItem* item = text->gameObject->GetComponent<LanguageItem>();
  if (!item) item = text->gameObject->AddComponent<LanguageItem>();
  item->key = key;
  item->Refresh();
  return item;
}

void LanguageItem::Awake() {
  if (_listener == 0) _listener = tw::Localization::AddListener([this] { Refresh(); });
  Refresh();  // the language may have changed while the object waited inactive
}

void LanguageItem::OnDestroy() {
  if (_listener != 0) tw::Localization::RemoveListener(_listener);
  _listener = 0;
}

void LanguageItem::Refresh() {
  if (!gameObject || key.empty()) return;
  auto* text = gameObject->GetComponent<tw::Text>();
  if (!text) return;
  // The alignment is captured once; read again after mirroring, it would be flipped back on the
  // next right-to-left refresh.
  if (!_baseKnown) {
    _baseAlignment = text->alignment;
    _baseKnown = true;
  }
  bool rtl = tw::Localization::RightToLeft();
  text->alignment = rtl && mirrorForRightToLeft ? Mirrored(_baseAlignment) : _baseAlignment;
  text->SetText(tw::Localization::Get(key));
}
