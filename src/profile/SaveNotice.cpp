/*
 * Builds a hidden panel on a canvas of its own, then polls in Update whether it should be seen.
 * Either an unwritable store or the islandUnsaved flag switches it on. The component sits on the
 * root and only the child panel is switched, so Update keeps running while the notice is hidden.
 * The flag lives outside the component, so it can be set before Ensure has built anything.
 */
#include "profile/SaveNotice.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/LocalData.h"

using namespace tw;

namespace {
constexpr const char* kPhraseKey = "save.unwritable";
constexpr int kSortingOrder = 1000;  // above every scene's canvas
constexpr Vec2 kPanelSize{820.f, 66.f};
constexpr float kPanelBottom = 14.f;  // above the bottom edge, clear of every screen's own controls
constexpr int kFontSize = 34;
constexpr Color kPanelColour{0.08f, 0.1f, 0.16f, 0.78f};
constexpr Color kTextColour{1.f, 0.86f, 0.45f, 1.f};

bool islandUnsaved = false;

// Ensure can build the overlay again after OnDestroy has cleared instance; the static flag keeps
// the phrases from being added twice.
void AddPhrases() {
  static bool added = false;
  if (added) return;
  added = true;
  Localization::AddPhrases({.languages = {"English", "Chinese", "Arabic", "ChineseTw"},
                            .rows = {{kPhraseKey,
                                      {"Progress cannot be saved right now", "暂时无法保存进度",
                                       "لا يمكن حفظ تقدّمك الآن", "暫時無法儲存進度"}}}});
}
}  // namespace

Ref<SaveNotice> SaveNotice::instance;

void SaveNotice::SetIslandUnsaved(bool unsaved) {
  islandUnsaved = unsaved;
}

bool SaveNotice::IslandUnsaved() {
  return islandUnsaved;
}

void SaveNotice::Ensure() {
  if (instance || !Engine::HasCurrent()) return;
  AddPhrases();
  GameObject* root = Engine::Current().CreateObject("SaveNotice");
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;

  GameObject* panel = GameObject::Create("Panel", &root->transform);
  panel->transform.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
  panel->transform.SetPivot({0.5f, 0.5f});
  // The pivot is the panel's centre, so half its height is added: 14 + 33 = 47 leaves the lower
  // edge 14 up.
  panel->transform.SetAnchoredPosition({0.f, kPanelBottom + kPanelSize.y * 0.5f});
  panel->transform.SetSizeDelta(kPanelSize);
  auto* back = panel->AddComponent<Image>();
  back->color = kPanelColour;
  back->raycastTarget = false;

  GameObject* label = GameObject::Create("Text", &panel->transform);
  label->transform.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  label->transform.SetPivot({0.5f, 0.5f});
  // The anchors span the panel, so this is relative to it: 820 - 24 = 796 wide.
  label->transform.SetSizeDelta({-24.f, 0.f});
  label->transform.SetAnchoredPosition({0.f, 0.f});
  auto* text = label->AddComponent<Text>();
  text->fontSize = kFontSize;
  text->alignment = TextAnchor::MiddleCenter;
  text->wrap = false;
  text->color = kTextColour;
  text->raycastTarget = false;

  auto* notice = root->AddComponent<SaveNotice>();
  notice->_panel = panel;
  notice->_text = text;
  panel->SetActive(false);
}

bool SaveNotice::Shown() const {
  GameObject* p = _panel.Get();
  return p && p->ActiveSelf();
}

void SaveNotice::Awake() {
  if (!instance) instance = this;
  Engine::Current().DontDestroyOnLoad(gameObject);
}

void SaveNotice::Update() {
  GameObject* p = _panel.Get();
  // Ensure fills _panel only after adding the component, so an empty reference has to be tolerated
  // here.
  if (!p) return;
  const bool show = !LocalData::StoreWritable() || islandUnsaved;
  if (show != p->ActiveSelf()) p->SetActive(show);
  // The phrase follows the language while it shows.
  if (Text* t = _text.Get(); show && t) t->SetText(Localization::Get(kPhraseKey));
}

void SaveNotice::OnDestroy() {
  // Only the registered notice clears the reference; another one going away leaves it alone.
  if (instance.Get() == this) instance = nullptr;
}
