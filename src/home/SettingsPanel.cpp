#include "home/SettingsPanel.h"

#include <memory>

#include "home/PanelWidgets.h"
#include "home/RightToLeftMirror.h"
#include "home/SettingsManager.h"
#include "home/ShopScriptValues.h"
#include "home/content/PhrasesShop.h"
#include "services/LanguageManager.h"

using namespace tw;
using namespace panel;

namespace {

constexpr Vec2 kContentSize{860.f, 1100.f};
constexpr float kRowHeight = 150.f;
constexpr float kRowWidth = 760.f;
constexpr float kTitleY = 440.f;
constexpr float kMusicY = 270.f;
constexpr float kSoundY = 110.f;
constexpr float kGhostY = -50.f;
constexpr float kLanguageTitleY = -210.f;
constexpr float kLanguageY = -370.f;
constexpr float kIconX = -310.f;
constexpr float kLabelX = -45.f;
constexpr float kLabelWidth = 410.f;
constexpr float kSwitchX = 265.f;
constexpr Vec2 kSwitchSize{210.f, 105.f};
constexpr float kArrowX = 300.f;
constexpr float kArrowSize = 130.f;

GameObject* Row(const std::string& name, GameObject* content, float y) {
  return Node(name, content, {0.f, y}, {kRowWidth, kRowHeight});
}

// Icon, then label, then (the caller's) control; mirrored for a right-to-left language.
void IconAndLabel(GameObject* row, const char* icon, const char* key) {
  GameObject* iconGo = Node("Icon", row, {kIconX, 0.f}, {100.f, 100.f});
  Picture(iconGo, icon);
  RightToLeftMirror::Attach(iconGo);
  GameObject* label = Node("Label", row, {kLabelX, 0.f}, {kLabelWidth, kRowHeight});
  Phrase(label, key, 48, kInk, TextAnchor::MiddleLeft);
  RightToLeftMirror::Attach(label);
}

Toggle* Switch(const std::string& name, GameObject* row) {
  GameObject* go = Node(name, row, {kSwitchX, 0.f}, kSwitchSize);
  Image* off = Picture(go, "UI/SwitchOff", true);
  Image* on = Picture(Stretch("On", go), "UI/SwitchOn");
  auto* t = go->AddComponent<Toggle>();
  t->targetGraphic = off;
  t->graphic = on;
  // The knob sits on the side a reader ends at when on.
  RightToLeftMirror::Attach(go, true);
  return t;
}

}  // namespace

void BuildSettingsPanel(GameObject& homeCanvas) {
  AddShopPhrases();
  RegisterShopScriptValues();
  LanguageManager::Ensure();
  GameObject* root = Stretch("SettingPanel", &homeCanvas);
  root->SetActive(false);  // wired before the manager's creation step

  GameObject* detail = Stretch("SettingDetail", root);
  auto* bg = Stretch("Bg", detail)->AddComponent<Image>();
  bg->color = Color(0.f, 0.f, 0.f, 0.f);  // fades to half dark; keeps taps off the home screen

  GameObject* content = Node("Content", detail, {0.f, 0.f}, kContentSize);
  content->transform.SetLocalScale(Vec3(0.f));
  Picture(content, "UI/Panel", true);
  Phrase(Node("Title", content, {0.f, kTitleY}, {520.f, 140.f}), "settings.title", 62, kInk);

  auto ctrl = std::make_shared<Ref<SettingsManager>>();
  GameObject* close = Node("CloseBtn", content, {-14.f, -14.f}, {130.f, 130.f}, {1.f, 1.f});
  close->transform.SetPivot({1.f, 1.f});
  FaceButton(close, "UI/CloseRed", [ctrl] {
    if (SettingsManager* m = ctrl->Get()) m->CloseContent();
  });
  RightToLeftMirror::Attach(close);

  GameObject* music = Row("MusicRow", content, kMusicY);
  IconAndLabel(music, "UI/Music", "settings.music");
  Toggle* musicBtn = Switch("MusicBtn", music);
  GameObject* sound = Row("SoundRow", content, kSoundY);
  IconAndLabel(sound, "UI/Sound", "settings.sound");
  Toggle* soundBtn = Switch("SoundBtn", sound);
  GameObject* ghost = Row("GhostRow", content, kGhostY);
  IconAndLabel(ghost, "Skin/skin_blue", "settings.ghost");
  Toggle* ghostBtn = Switch("GhostBtn", ghost);

  GameObject* languageTitle = Row("LanguageTitle", content, kLanguageTitleY);
  IconAndLabel(languageTitle, "UI/Globe", "settings.language");
  GameObject* language = Row("LanguageRow", content, kLanguageY);
  Picture(Node("Frame", language, {0.f, 0.f}, {kArrowX * 2.f - kArrowSize, 120.f}), "UI/RowNormal");
  Phrase(Node("LanguageName", language, {0.f, 0.f}, {kArrowX * 2.f - kArrowSize - 20.f, 120.f}),
         "language.name", 54, kWhite);
  auto* prev = FaceButton(Node("PrevBtn", language, {-kArrowX, 0.f}, {kArrowSize, kArrowSize}),
                          "UI/ArrowLeft", nullptr);
  auto* next = FaceButton(Node("NextBtn", language, {kArrowX, 0.f}, {kArrowSize, kArrowSize}),
                          "UI/ArrowRight", nullptr);
  // Backward points the way a reader came from: right in a right-to-left language.
  RightToLeftMirror::Attach(prev->gameObject, true);
  RightToLeftMirror::Attach(next->gameObject, true);

  detail->SetActive(false);
  auto* m = root->AddComponent<SettingsManager>();
  *ctrl = m;
  m->musicBtn = musicBtn;
  m->soundBtn = soundBtn;
  m->ghostBtn = ghostBtn;
  m->prevBtn = prev;
  m->nextBtn = next;
  m->settingDetail = detail;
  root->SetActive(true);
}
