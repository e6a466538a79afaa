/*
 * Builds the settings panel under the home canvas and registers the script values that read and
 * change the same settings. The tree is put together while its root is inactive: background, body,
 * close button, then the rows from top to bottom. The manager component is added last, receives
 * references to the controls, and starts work when the root is activated. Script setters write to
 * the stored settings, save them and ask the live manager, if there is one, to show them again.
 */
#include "home/SettingsPanel.h"

#include <memory>
#include <sstream>

#include "home/PanelWidgets.h"
#include "home/RightToLeftMirror.h"
#include "home/SettingsManager.h"
#include "home/ShopScriptValues.h"
#include "home/content/PhrasesShop.h"
#include "platform/app/ScriptValues.h"
#include "platform/device/Vibration.h"
#include "profile/LocalData.h"
#include "services/LanguageManager.h"

using namespace tw;
using namespace panel;

namespace {

constexpr Vec2 kContentSize{860.f, 1606.f};
// Rows are 124 high at a pitch of 126, which leaves 2 units between neighbours.
constexpr float kRowHeight = 124.f;
constexpr float kRowWidth = 760.f;
constexpr float kTitleY = 703.f;
constexpr float kFirstRowY = 563.f;  // the music row; each later row one kRowPitch lower
constexpr float kRowPitch = 126.f;
// Rows 0 to 7 hold the switches and choices, so the language title takes place 8, at 563 - 1008 =
// -445. The language row takes place 9 and 20 units more, at -591.
constexpr float kLanguageTitleY = kFirstRowY - 8.f * kRowPitch;
constexpr float kLanguageY = kFirstRowY - 9.f * kRowPitch - 20.f;
constexpr Vec2 kChoiceSize{260.f, 100.f};
// Offsets are from the row's centre. The icon covers -360 to -260, the label -250 to 160 and the
// switch 160 to 370, all within the row's half width of 380. Changing one width means checking its
// neighbour.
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

// A row without an icon: its label takes the icon's place too.
void LabelOnly(GameObject* row, const char* key) {
  // Moving the centre left by 60 while widening by 120 keeps the right edge at 160 and takes the
  // left edge from -250 to -370.
  GameObject* label = Node("Label", row, {kLabelX - 60.f, 0.f}, {kLabelWidth + 120.f, kRowHeight});
  Phrase(label, key, 46, kInk, TextAnchor::MiddleLeft);
  RightToLeftMirror::Attach(label);
}

// A button naming the choice in force; each tap steps it on.
Button* Choice(const std::string& name, GameObject* row, Text** shown) {
  // The shift of 25 lines the right edge up with the switches: 240 + 130 and 265 + 105 both give
  // 370.
  GameObject* go = Node(name, row, {kSwitchX - 25.f, 0.f}, kChoiceSize);
  // No click handler yet: the manager attaches its own in Start, and its ShowSettings also
  // replaces the phrase given below with the stored choice.
  Button* b = FaceButton(go, "UI/RowNormal", nullptr);
  *shown =
      Phrase(Node("Text", go, {0.f, 0.f}, kChoiceSize - Vec2(24.f, 12.f)), "joystick.floating", 40, kWhite);
  RightToLeftMirror::Attach(go);
  return b;
}

Toggle* Switch(const std::string& name, GameObject* row) {
  GameObject* go = Node(name, row, {kSwitchX, 0.f}, kSwitchSize);
  // The lower picture catches the taps, on the same object as the toggle; the "on" picture laid
  // over it does not take the pointer.
  Image* off = Picture(go, "UI/SwitchOff", true);
  Image* on = Picture(Stretch("On", go), "UI/SwitchOn");
  auto* t = go->AddComponent<Toggle>();
  t->targetGraphic = off;
  t->graphic = on;
  // The knob sits on the side a reader ends at when on.
  RightToLeftMirror::Attach(go, true);
  return t;
}

bool OnOff(const std::string& v, bool& out, std::string* why, const char* name) {
  // The match is exact, so "On" is refused. The output is written only on success, and the caller
  // must pass a valid place for the reason.
  if (v == "on" || v == "off") {
    out = v == "on";
    return true;
  }
  *why = std::string(name) + " is on or off, not '" + v + "'";
  return false;
}

// Script lines for the settings: "set vibration off", "set joystick fixed", "value settings".
void RegisterSettingsValues() {
  using tw::ScriptValues;
  // Shared by the setters below. The setting is saved even when no panel is alive; a live one is
  // refreshed, so that its next tap flips from the right state.
  auto stored = [] {
    LocalData::SaveSettings();
    if (SettingsManager* m = SettingsManager::instance.Get()) m->ShowSettings();
  };
  struct Flag {
    const char* name;
    // A pointer to the member lets one setter body serve all the flags in the table.
    bool SettingsData::*field;
  };
  static const Flag kFlags[] = {{"vibration", &SettingsData::vibration},
                                {"reduced-motion", &SettingsData::reducedMotion},
                                {"larger-text", &SettingsData::largerText}};
  for (const Flag& f : kFlags) {
    // The setter runs long after this loop has ended, so it captures copies of the name and the
    // member pointer.
    const char* name = f.name;
    bool SettingsData::*field = f.field;
    ScriptValues::RegisterCheckedSetter(name, [name, field, stored](const std::string& v, std::string* why) {
      bool on = false;
      // A refused value returns before anything is assigned or saved.
      if (!OnOff(v, on, why, name)) return false;
      LocalData::settingsData.*field = on;
      stored();
      return true;
    });
  }
  ScriptValues::RegisterCheckedSetter("joystick", [stored](const std::string& v, std::string* why) {
    // Parse is given the settings field itself as its output, so after a success only saving and
    // refreshing remain.
    if (!SettingsData::Parse(v, LocalData::settingsData.joystick)) {
      *why = "the joystick is floating or fixed, not '" + v + "'";
      return false;
    }
    stored();
    return true;
  });
  ScriptValues::RegisterCheckedSetter("joystick-side", [stored](const std::string& v, std::string* why) {
    if (!SettingsData::Parse(v, LocalData::settingsData.joystickSide)) {
      *why = "the joystick's side is centre, left or right, not '" + v + "'";
      return false;
    }
    stored();
    return true;
  });
  ScriptValues::Register("settings", [] {
    const SettingsData& d = LocalData::settingsData;
    std::ostringstream o;
    // The flags print as 1 or 0, for example "music=1 sound=0", not as the on and off that the
    // setters take.
    o << "music=" << d.music << " sound=" << d.sound << " vibration=" << d.vibration
      << " reducedMotion=" << d.reducedMotion << " largerText=" << d.largerText
      << " textScale=" << tw::Text::sizeScale << " joystick=" << SettingsData::Name(d.joystick)
      << " side=" << SettingsData::Name(d.joystickSide) << " stored=" << d.ToJson();
    return o.str();
  });
  ScriptValues::Register("vibration", [] { return tw::Vibration::Describe(); });
}

}  // namespace

void BuildSettingsPanel(GameObject& homeCanvas) {
  // The phrases go in before the texts below are attached to their keys.
  AddShopPhrases();
  RegisterShopScriptValues();
  RegisterSettingsValues();
  LanguageManager::Ensure();
  GameObject* root = Stretch("SettingPanel", &homeCanvas);
  root->SetActive(false);  // wired before the manager's creation step

  GameObject* detail = Stretch("SettingDetail", root);
  auto* bg = Stretch("Bg", detail)->AddComponent<Image>();
  bg->color = Color(0.f, 0.f, 0.f, 0.f);  // fades to half dark; keeps taps off the home screen

  GameObject* content = Node("Content", detail, {0.f, 0.f}, kContentSize);
  // The opening animation grows the body from its current scale to 1, so it has to start at zero.
  content->transform.SetLocalScale(Vec3(0.f));
  Picture(content, "UI/Panel", true);
  Phrase(Node("Title", content, {0.f, kTitleY}, {520.f, 140.f}), "settings.title", 62, kInk);

  // The close button is made before the manager exists, so its handler shares a holder that is
  // filled further down. The holder keeps a reference, and a tap does nothing while that is empty.
  auto ctrl = std::make_shared<Ref<SettingsManager>>();
  GameObject* close = Node("CloseBtn", content, {-14.f, -14.f}, {130.f, 130.f}, {1.f, 1.f});
  // With both anchor and pivot at the top right, the offset of -14 puts the button's corner 14
  // units inside the panel's.
  close->transform.SetPivot({1.f, 1.f});
  FaceButton(close, "UI/CloseRed", [ctrl] {
    if (SettingsManager* m = ctrl->Get()) m->CloseContent();
  });
  RightToLeftMirror::Attach(close);

  // Row 0 lies at 563 and row 7 at 563 - 882 = -319.
  auto rowY = [](int i) { return kFirstRowY - kRowPitch * static_cast<float>(i); };
  GameObject* music = Row("MusicRow", content, rowY(0));
  IconAndLabel(music, "UI/Music", "settings.music");
  Toggle* musicBtn = Switch("MusicBtn", music);
  GameObject* sound = Row("SoundRow", content, rowY(1));
  IconAndLabel(sound, "UI/Sound", "settings.sound");
  Toggle* soundBtn = Switch("SoundBtn", sound);
  GameObject* ghost = Row("GhostRow", content, rowY(2));
  IconAndLabel(ghost, "Skin/skin_blue", "settings.ghost");
  Toggle* ghostBtn = Switch("GhostBtn", ghost);
  GameObject* vibration = Row("VibrationRow", content, rowY(3));
  LabelOnly(vibration, "settings.vibration");
  Toggle* vibrationBtn = Switch("VibrationBtn", vibration);
  GameObject* motion = Row("MotionRow", content, rowY(4));
  LabelOnly(motion, "settings.motion");
  Toggle* motionBtn = Switch("MotionBtn", motion);
  GameObject* text = Row("TextRow", content, rowY(5));
  LabelOnly(text, "settings.text");
  Toggle* textBtn = Switch("TextBtn", text);
  GameObject* joystick = Row("JoystickRow", content, rowY(6));
  LabelOnly(joystick, "settings.joystick");
  Text* joystickText = nullptr;
  Button* joystickBtn = Choice("JoystickBtn", joystick, &joystickText);
  GameObject* side = Row("SideRow", content, rowY(7));
  LabelOnly(side, "settings.side");
  Text* sideText = nullptr;
  Button* sideBtn = Choice("SideBtn", side, &sideText);

  GameObject* languageTitle = Row("LanguageTitle", content, kLanguageTitleY);
  IconAndLabel(languageTitle, "UI/Globe", "settings.language");
  GameObject* language = Row("LanguageRow", content, kLanguageY);
  // The width is 600 - 130 = 470, so the frame ends at 235 on either side, just where the arrows'
  // inner edges lie (300 - 65). The name below is 20 narrower, which leaves it 10 units of margin
  // at each end.
  Picture(Node("Frame", language, {0.f, 0.f}, {kArrowX * 2.f - kArrowSize, 120.f}), "UI/RowNormal");
  Phrase(Node("LanguageName", language, {0.f, 0.f}, {kArrowX * 2.f - kArrowSize - 20.f, 120.f}),
         "language.name", 54, kWhite);
  // The arrows also get their click handlers from the manager, which steps the language by -1 or
  // 1.
  auto* prev = FaceButton(Node("PrevBtn", language, {-kArrowX, 0.f}, {kArrowSize, kArrowSize}),
                          "UI/ArrowLeft", nullptr);
  auto* next = FaceButton(Node("NextBtn", language, {kArrowX, 0.f}, {kArrowSize, kArrowSize}),
                          "UI/ArrowRight", nullptr);
  // Backward points the way a reader came from: right in a right-to-left language.
  RightToLeftMirror::Attach(prev->gameObject, true);
  RightToLeftMirror::Attach(next->gameObject, true);

  // Hidden on its own, so that activating the root below does not show the panel; the opening
  // animation activates it.
  detail->SetActive(false);
  // Added while the root is inactive, so its Start waits. Start attaches handlers only to the
  // controls it finds set, so the assignments below must all come before the root is activated.
  auto* m = root->AddComponent<SettingsManager>();
  *ctrl = m;
  m->musicBtn = musicBtn;
  m->soundBtn = soundBtn;
  m->ghostBtn = ghostBtn;
  m->vibrationBtn = vibrationBtn;
  m->motionBtn = motionBtn;
  m->textBtn = textBtn;
  m->joystickBtn = joystickBtn;
  m->joystickText = joystickText;
  m->sideBtn = sideBtn;
  m->sideText = sideText;
  m->prevBtn = prev;
  m->nextBtn = next;
  m->settingDetail = detail;
  root->SetActive(true);
}
