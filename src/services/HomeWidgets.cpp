/*
 * Builds interface pieces in code and mirrors their placement for languages that read right to
 * left. RightToLeftMirror stores a rectangle's left-to-right place once and works from that copy
 * at each refresh, which a Localization listener triggers. The builders therefore finish placing
 * an object before they attach the mirror. The parts share phrase labels that a LanguageItem fills
 * by key.
 */
#include "services/HomeWidgets.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/device/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/LanguageItem.h"

using namespace tw;
using namespace ui;

RightToLeftMirror* RightToLeftMirror::Attach(GameObject* go, bool flip) {
  if (!go) return nullptr;
  RightToLeftMirror* m = go->GetComponent<RightToLeftMirror>();
  if (!m) m = go->AddComponent<RightToLeftMirror>();
  // Captured once only: a second Attach could otherwise take an already mirrored place as the
  // original. Later changes to these values are overwritten by the next Refresh.
  if (!m->_captured) {
    RectData& r = go->transform.Rect();
    m->_anchorMin = r.anchorMin;
    m->_anchorMax = r.anchorMax;
    m->_pivot = r.pivot;
    m->_position = r.anchoredPosition;
    m->_scale = go->transform.LocalScale();
    m->_captured = true;
  }
  // Once asked for, the flip stays, even if a later call passes false.
  m->flip = m->flip || flip;
  m->Refresh();
  return m;
}

void RightToLeftMirror::Awake() {
  // The listener captures this, so OnDestroy must remove it. Zero means none is registered.
  if (_listener == 0) _listener = Localization::AddListener([this] { Refresh(); });
  Refresh();
}

void RightToLeftMirror::OnDestroy() {
  if (_listener != 0) Localization::RemoveListener(_listener);
  _listener = 0;
}

void RightToLeftMirror::Refresh() {
  // Awake can come before Attach has captured a place; refreshing then would write the default
  // values over the real ones.
  if (!_captured || !gameObject) return;
  Transform& t = gameObject->transform;
  if (Localization::RightToLeft()) {
    // Each x becomes 1 - x, with min and max swapped so that min stays the smaller: 0.2 to 0.98
    // becomes 0.02 to 0.8. Likewise an anchor and pivot of 1 with position -36 become 0, 0 and 36.
    t.SetAnchors({1.f - _anchorMax.x, _anchorMin.y}, {1.f - _anchorMin.x, _anchorMax.y});
    t.SetPivot({1.f - _pivot.x, _pivot.y});
    t.SetAnchoredPosition({-_position.x, _position.y});
    // Scale is written only with flip, so an unflipped object can be scaled by other code.
    if (flip) t.SetLocalScale({-_scale.x, _scale.y, _scale.z});
  } else {
    t.SetAnchors(_anchorMin, _anchorMax);
    t.SetPivot(_pivot);
    t.SetAnchoredPosition(_position);
    if (flip) t.SetLocalScale(_scale);
  }
}

namespace homeui {

namespace {

void AddWidgetPhrases() {
  static bool added = false;
  if (added) return;
  added = true;
  static const PhraseTable table = {
      .languages = {"English", "Chinese", "Arabic", "ChineseTw"},
      .rows = {{"ad.none", {"No video right now", "暂时没有视频", "لا يوجد فيديو الآن", "暫時沒有影片"}}},
  };
  Localization::AddPhrases(table);
}

Text* Phrase(GameObject* go, const std::string& key, int size, Color color) {
  AddWidgetPhrases();
  Text* t = Label(go, "", size, color);
  LanguageItem::Attach(t, key);
  return t;
}

// Hides the button's own labels while the "NoAd" face shows, and gives them back when it goes.
class HidesLabelsWhileShown : public Behaviour {
 public:
  std::vector<Ref<GameObject>> labels;
  // Switching the face drives the labels through these two calls. Hiding it turns every listed
  // label on, even one that was off before.
  void OnEnable() override { Show(false); }
  void OnDisable() override { Show(true); }

 private:
  void Show(bool shown) {
    for (Ref<GameObject>& l : labels)
      if (GameObject* go = l.Get()) go->SetActive(shown);
  }
};

constexpr Color kCream{1.f, 0.93f, 0.62f, 1.f};
constexpr Color kDeepGold{0.86f, 0.55f, 0.05f, 1.f};

}  // namespace

GameObject* NoAdMark(Transform* button, const std::vector<std::string>& labels) {
  GameObject* face = Stretch("NoAd", button);
  Picture(face, "UI/PanelDark");
  const Vec2 size = button->RectSize();
  // A button 150 high hits the cap of 72; one 100 high gives 55.
  const float iconSide = std::min(72.f, size.y * 0.55f);
  GameObject* icon =
      Node("Icon", &face->transform, {0.f, 0.5f}, {24.f + iconSide * 0.5f, 0.f}, Vec2(iconSide));
  Picture(icon, "UI/AdIcon", Color(1.f, 1.f, 1.f, 0.7f))->preserveAspect = true;
  RightToLeftMirror::Attach(icon);
  // The cross is drawn as a red bar over the icon, from the interface's own pictures.
  GameObject* bar = Node("Cross", &icon->transform, kCentre, {0.f, 0.f}, {iconSide * 1.1f, iconSide * 0.16f});
  Plain(bar, Color(0.9f, 0.22f, 0.2f, 1.f), false);
  bar->transform.SetLocalRotation(glm::angleAxis(glm::radians(-35.f), Vec3(0.f, 0.f, 1.f)));
  GameObject* text = Stretch("Text", &face->transform);
  // With an icon of 72 the text is 136 narrower and moved 48 right. That leaves 116 on the left,
  // past the icon's end at 96, and 20 on the right.
  text->transform.SetSizeDelta({-(iconSide + 64.f), -12.f});
  text->transform.SetAnchoredPosition({(iconSide + 24.f) * 0.5f, 0.f});
  RightToLeftMirror::Attach(text);
  // The size follows the button's height within 24 to 36: a height of 150 gives 36, a height of 60
  // gives 24.
  Text* t = Phrase(text, "ad.none", std::clamp(static_cast<int>(size.y * 0.26f), 24, 36), kCream);
  t->wrap = true;
  auto* hide = face->AddComponent<HidesLabelsWhileShown>();
  for (const std::string& name : labels)
    if (Transform* l = button->Find(name)) hide->labels.emplace_back(l->gameObject);
  // Starts hidden; the caller switches it on.
  face->SetActive(false);
  return face;
}

GoldOffer BuildGoldOffer(GameObject* body, const GoldOfferTexts& texts, int amount,
                         const std::string& closeName, const char* closeFace, std::function<void()> onClose) {
  GoldOffer offer;
  Transform* p = &body->transform;
  // Everything below is measured from this size, so the body must be sized before the call.
  const Vec2 size = p->RectSize();
  // Heights count from the centre: a body 800 high has its title at 300 and its button at -270.
  const float top = size.y * 0.5f, bottom = -size.y * 0.5f;
  constexpr float kCloseSide = 120.f;
  constexpr float kCloseInset = 36.f;
  // The title keeps clear of the close button in either corner.
  const float titleWidth = size.x - 2.f * (kCloseSide + kCloseInset);
  Phrase(Centred("Title", p, {0.f, top - 100.f}, {titleWidth, 140.f}), texts.title, 60, kInk);
  Picture(Centred("Coin", p, {-100.f, top - 270.f}, {160.f, 160.f}), "UI/Coin")->preserveAspect = true;
  Text* sum = Label(Centred("Amount", p, {90.f, top - 270.f}, {220.f, 160.f}), "+" + std::to_string(amount),
                    68, kDeepGold);
  sum->autoDirection = false;  // a number reads left to right in every language
  sum->rtl = false;
  Phrase(Centred("Text", p, {0.f, bottom + 310.f}, {size.x - 140.f, 180.f}), texts.text, 40, kInk)->wrap =
      true;

  GameObject* btn = Centred("AddCoinBtn", p, {0.f, bottom + 130.f}, {500.f, 150.f});
  Picture(btn, "UI/ButtonGreen", kWhite, true);
  offer.watch = btn->AddComponent<Button>();  // the screen wires its press
  GameObject* icon = Centred("Icon", &btn->transform, {-170.f, 6.f}, {90.f, 90.f});
  Picture(icon, "UI/AdIcon")->preserveAspect = true;
  RightToLeftMirror::Attach(icon);
  GameObject* label = Centred("Label", &btn->transform, {50.f, 8.f}, {330.f, 120.f});
  Phrase(label, texts.watch, 56, kWhite);
  RightToLeftMirror::Attach(label);
  // Comes after the icon and label exist, since the mark looks them up by name at once.
  NoAdMark(&btn->transform, {"Icon", "Label"});

  GameObject* close = Node(closeName, p, kTopRight, {-kCloseInset, -kCloseInset}, Vec2(kCloseSide));
  // With the pivot in the button's own corner, the inset is the exact gap to the panel's edges.
  close->transform.SetPivot({1.f, 1.f});
  Picture(close, closeFace, kWhite, true)->preserveAspect = true;
  offer.close = MakeButton(close, std::move(onClose));
  RightToLeftMirror::Attach(close);
  return offer;
}

Text* LogoTitle(GameObject* logo, const std::string& title, int size) {
  GameObject* go = GameObject::Create("Title", &logo->transform);
  // Fractional anchors with no size delta make the title follow the logo: 500 wide gives it 390.
  go->transform.SetAnchors({0.2f, 0.08f}, {0.98f, 0.92f});
  go->transform.SetSizeDelta({0.f, 0.f});
  return Label(go, title, size, kWhite);
}

Slider* LoadingBar(GameObject* bar, float inset) {
  Picture(Stretch("Background", &bar->transform), "UI/PanelDark");
  GameObject* area = Stretch("Fill Area", &bar->transform);
  // The inset counts on both sides, so 6 makes the area 12 smaller each way.
  area->transform.SetSizeDelta({-2.f * inset, -2.f * inset});
  GameObject* fill = Stretch("Fill", &area->transform);
  Picture(fill, "UI/ButtonGreen");
  auto* slider = bar->AddComponent<Slider>();
  slider->fillRect = fill;
  slider->interactable = false;
  slider->SetValueWithoutNotify(0.f);
  return slider;
}

}  // namespace homeui
