#pragma once
// The settings panel: music, sound and ghost switches, and arrows that step the interface language.
// The panel animates on unscaled time, so it opens while the game's time is stopped.
#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

enum class SettingItem : int32_t { Music = 0, Sound = 1, Ghost = 2 };

class SettingsManager : public tw::Behaviour {
 public:
  static tw::Ref<SettingsManager> instance;  // the live panel, for scripts
  tw::Ref<tw::Toggle> musicBtn, soundBtn, ghostBtn;
  tw::Ref<tw::Button> prevBtn, nextBtn;
  // Children "Bg" (image) and "Content" (the body); shown only while the panel is.
  tw::Ref<tw::GameObject> settingDetail;
  tw::Tween openDetailAnim;  // built on the first opening

  void OpenContent();
  // Closing before the first opening does nothing: there is nothing to close.
  void CloseContent();
  void HandleSetting(SettingItem current);
  void SwitchLanguage(int target);

  bool IsOpen() const { return _open; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void BuildOpenDetailAnim();
  bool _open = false;
};
