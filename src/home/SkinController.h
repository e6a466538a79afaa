#pragma once
// The skin shop panel: two lists of skins (whirlpools and arrows), a preview of the selected one and
// the one action that fits it (in-use mark, use, buy for gold, or unlock by advert).
#include <functional>
#include <string>

#include "home/SkinSelect.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class SkinController : public tw::Behaviour {
 public:
  static tw::Ref<SkinController> sc;

  tw::Ref<tw::GridLayoutGroup> whirlpoolSkin, arrowSkin;
  tw::Ref<tw::Image> currentSkin, currentArrow;
  tw::Ref<tw::GameObject> CurrentUse, UseButton, BuyButton, AdButton;
  tw::Ref<tw::Text> BuyPrice;
  tw::Ref<SkinSelect> SelectSkin;  // the entry selected last
  float canvasWidth = 0.f;
  tw::Ref<tw::Button> unLockBtn;  // child "NoAd"
  tw::Ref<tw::Text> goldText;     // the shop's own balance
  bool isInit = false;

  // What the shop asks of the home screen; each may be empty (the shop then logs or skips).
  std::function<void()> openTips;                             // the more-coin tip
  std::function<void()> goldChanged;                          // the home screen's gold text
  std::function<void(const std::string&)> whirlpoolSkinUsed;  // the home screen's whirlpool picture

  void OpenSkin();
  void CloseSkin();
  void SkinUseButton();
  void SkinBuyButton();
  void GetSkin();
  void HandleSelectSkin();
  void AdLoad();
  void UnlockByAdvert();

  // The click of every button (nothing without the sound manager).
  static void ClickSound();

  bool IsOpen() const { return _open; }
  // Whether the store marks a skin owned ("yes" under its name).
  static bool StoredAsOwned(const std::string& name);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void InitSkinList(SkinSelect& current, Type curType);
  void Layout();
  void FollowLanguage();
  void RefreshGold();

  tw::Ref<tw::GameObject> _panel;
  tw::Tween _panelScale;
  bool _open = false;
  int _rewardHandler = 0;
  int _adButtonHandler = 0;
  int _languageListener = 0;
};
