/*
 * Keeps the panel's controls and the stored settings in step. Start first shows the stored values
 * and then attaches the handlers; from there each tap changes the shared LocalData settings and
 * saves them, while the language arrows go through the language manager instead. Opening and
 * closing run one kept animation forwards and backwards. The live panels share a list, from which
 * a successor is picked when the current instance is destroyed.
 */
#include "home/SettingsManager.h"

#include <vector>

#include "home/HomeText.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "profile/LocalData.h"
#include "services/AudioManager.h"
#include "services/LanguageManager.h"

using namespace tw;

namespace {
constexpr float kOpenSeconds = 0.35f;
constexpr float kOpenDelay = 0.1f;
constexpr float kBgAlpha = 0.5f;

void Click() {
  if (AudioManager::instance) AudioManager::instance->GetCheckSound();
}
}  // namespace

Ref<SettingsManager> SettingsManager::instance;

namespace {
// Every live panel, so that a screen built while an old one still stood takes over when it goes.
std::vector<Ref<SettingsManager>>& LivePanels() {
  // Being local to the function, the list is constructed on first use and so is ready for
  // whichever panel wakes first.
  static std::vector<Ref<SettingsManager>> live;
  return live;
}
}  // namespace

void SettingsManager::Awake() {
  SkipFrameHooks(kUpdateHook | kFixedUpdateHook | kLateUpdateHook);
  // The first panel stays the instance. If A wakes and then B, scripts keep reaching A until it is
  // destroyed, and then B.
  if (!instance) instance = this;
  LivePanels().emplace_back(this);
  // On a screen with this panel, this is what starts the scene's music.
  if (AudioManager::instance) AudioManager::instance->GetBackground();
}

void SettingsManager::Start() {
  // Set before the handlers are attached, so this changes nothing stored.
  ShowSettings();
  // The handlers ignore the toggle's new value and flip the stored one, so the two must agree
  // before a tap. Whoever changes a setting elsewhere has to call ShowSettings, or the switch and
  // the setting would run opposite to each other.
  if (musicBtn) musicBtn->onValueChanged.AddListener([this](bool) { HandleSetting(SettingItem::Music); });
  if (soundBtn) soundBtn->onValueChanged.AddListener([this](bool) { HandleSetting(SettingItem::Sound); });
  if (ghostBtn) ghostBtn->onValueChanged.AddListener([this](bool) { HandleSetting(SettingItem::Ghost); });
  if (vibrationBtn)
    vibrationBtn->onValueChanged.AddListener([this](bool) { HandleSetting(SettingItem::Vibration); });
  if (motionBtn)
    motionBtn->onValueChanged.AddListener([this](bool) { HandleSetting(SettingItem::ReducedMotion); });
  if (textBtn) textBtn->onValueChanged.AddListener([this](bool) { HandleSetting(SettingItem::LargerText); });
  if (joystickBtn) joystickBtn->onClick.AddListener([this] { ChangeJoystick(); });
  if (sideBtn) sideBtn->onClick.AddListener([this] { ChangeJoystickSide(); });
  if (prevBtn) prevBtn->onClick.AddListener([this] { SwitchLanguage(-1); });
  if (nextBtn) nextBtn->onClick.AddListener([this] { SwitchLanguage(1); });
}

void SettingsManager::ShowSettings() {
  const SettingsData& d = LocalData::settingsData;
  const std::pair<Toggle*, bool> toggles[] = {
      {musicBtn.Get(), d.music},          {soundBtn.Get(), d.sound},     {ghostBtn.Get(), d.ghost},
      {vibrationBtn.Get(), d.vibration},
      {motionBtn.Get(), d.reducedMotion}, {textBtn.Get(), d.largerText},
  };
  // Setting a toggle with notification would run HandleSetting and flip the very value being
  // shown, since this is also called after the handlers are attached.
  for (const auto& [toggle, on] : toggles)
    if (toggle) toggle->SetIsOnWithoutNotify(on);
  hometext::Show(joystickText.Get(), std::string("joystick.") + SettingsData::Name(d.joystick));
  hometext::Show(sideText.Get(), std::string("side.") + SettingsData::Name(d.joystickSide));
}

void SettingsManager::ChangeJoystick() {
  Click();
  SettingsData& d = LocalData::settingsData;
  d.joystick = d.joystick == JoystickMode::Floating ? JoystickMode::Fixed : JoystickMode::Floating;
  LocalData::SaveSettings();
  ShowSettings();
}

void SettingsManager::ChangeJoystickSide() {
  Click();
  SettingsData& d = LocalData::settingsData;
  // Steps round a ring of three: centre to left, left to right, right back to centre.
  d.joystickSide = d.joystickSide == JoystickSide::Centre ? JoystickSide::Left
                   : d.joystickSide == JoystickSide::Left ? JoystickSide::Right
                                                          : JoystickSide::Centre;
  LocalData::SaveSettings();
  ShowSettings();
}

void SettingsManager::OnDestroy() {
  auto& live = LivePanels();
  // Entries whose panel is already gone are dropped as well. This has to come before the successor
  // is picked, or this dying panel could be chosen again.
  std::erase_if(live, [this](const Ref<SettingsManager>& r) { return !r || r.Get() == this; });
  if (instance.Get() == this) instance = live.empty() ? Ref<SettingsManager>() : live.front();
}

void SettingsManager::HandleSetting(SettingItem current) {
  Click();
  SettingsData& d = LocalData::settingsData;
  switch (current) {
    case SettingItem::Sound:
      d.sound = !d.sound;
      break;
    case SettingItem::Music:
      d.music = !d.music;
      // Called after the flip, so the audio manager runs with the new value already in place.
      if (AudioManager::instance) AudioManager::instance->GetBackground();
      break;
    case SettingItem::Ghost:
      d.ghost = !d.ghost;
      break;
    case SettingItem::Vibration:
      d.vibration = !d.vibration;
      break;
    case SettingItem::ReducedMotion:
      d.reducedMotion = !d.reducedMotion;
      break;
    case SettingItem::LargerText:
      d.largerText = !d.largerText;
      break;
  }
  LocalData::SaveSettings();
}

void SettingsManager::SwitchLanguage(int target) {
  Click();
  LanguageManager* m = LanguageManager::Ensure();
  if (!m) return;
  // The step is -1 or 1 and wraps at both ends: from language 0, a step of -1 gives -1, which
  // becomes kLanguageCount - 1.
  int next = static_cast<int>(m->languageInfo.language) + target;
  if (next >= kLanguageCount) {
    next = 0;
  } else if (next < 0) {
    next = kLanguageCount - 1;
  }
  m->SetLanguage(static_cast<Language>(next));
}

void SettingsManager::BuildOpenDetailAnim() {
  GameObject* detail = settingDetail.Get();
  if (!detail) return;
  Transform* bgT = detail->transform.Find("Bg");
  Transform* content = detail->transform.Find("Content");
  Image* bg = bgT ? bgT->gameObject->GetComponent<Image>() : nullptr;
  // The callbacks hold a reference they can test, because they may run after the object has been
  // destroyed.
  Ref<GameObject> shown = detail;
  openDetailAnim = NewSequence();
  if (bg) {
    openDetailAnim.Insert(0.f, To(
                                   bg, [bg] { return bg->color.a; }, [bg](float a) { bg->color.a = a; },
                                   kBgAlpha, kOpenSeconds));
  }
  if (content) openDetailAnim.Insert(0.f, DoScale(content, 1.f, kOpenSeconds).SetEase(Ease::OutBack));
  // Without auto-kill the finished sequence survives to be played backwards. It starts paused so
  // that building it does not open the panel; playing activates the detail object, and rewinding
  // to the start hides it again.
  openDetailAnim.SetTarget(detail)
      .SetDelay(kOpenDelay)
      .SetAutoKill(false)
      .SetUpdate(true)
      .OnPlay([shown] {
        if (shown) shown->SetActive(true);
      })
      .OnRewind([shown] {
        if (shown) shown->SetActive(false);
      })
      .Pause();
}

void SettingsManager::OpenContent() {
  // Built here because settingDetail is assigned only after the component has been added.
  if (!openDetailAnim) BuildOpenDetailAnim();
  Click();
  _open = true;
  openDetailAnim.PlayForward();
}

void SettingsManager::CloseContent() {
  Click();
  if (!openDetailAnim) return;
  // The flag drops at once, so IsOpen is already false while the panel is still shrinking.
  _open = false;
  openDetailAnim.PlayBackwards();
}
