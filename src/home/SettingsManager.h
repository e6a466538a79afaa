#pragma once
// The settings panel: music and sound switches, the Single ghost's switch, the switches for hands
// and eyes (vibration, reduced motion, larger text), the joystick's kind and side, and arrows that
// step the interface language.
// The panel animates on unscaled time, so it opens while the game's time is stopped.
#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

enum class SettingItem : int32_t {
  Music = 0,
  Sound = 1,
  Vibration = 2,
  ReducedMotion = 3,
  LargerText = 4,
  Ghost = 5
};

class SettingsManager : public tw::Behaviour {
 public:
  static tw::Ref<SettingsManager> instance;  // the live panel, for scripts
  tw::Ref<tw::Toggle> musicBtn, soundBtn, ghostBtn;
  tw::Ref<tw::Button> prevBtn, nextBtn;
  tw::Ref<tw::Toggle> vibrationBtn, motionBtn, textBtn;
  // Each tap steps the choice on; its text names the choice in force.
  tw::Ref<tw::Button> joystickBtn, sideBtn;
  tw::Ref<tw::Text> joystickText, sideText;
  // Children "Bg" (image) and "Content" (the body); shown only while the panel is.
  tw::Ref<tw::GameObject> settingDetail;
  tw::Tween openDetailAnim;  // built on the first opening

  void OpenContent();
  // Closing before the first opening does nothing: there is nothing to close.
  void CloseContent();
  void HandleSetting(SettingItem current);
  void SwitchLanguage(int target);
  void ChangeJoystick();      // floating, fixed
  void ChangeJoystickSide();  // centre, left, right
  // The controls show the stored settings again (after a script changed them).
  void ShowSettings();

  bool IsOpen() const { return _open; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void BuildOpenDetailAnim();
  bool _open = false;
};
