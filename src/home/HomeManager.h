#pragma once
// The home screen: gold, shells and the editable name, the swaying whirlpool, the layout from the
// measured canvas width, the Classic, Single and island starts behind a loading overlay, the
// more-coin tip, the map list with its unlocks, and the growth-upgrade panel.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/sequence/Sequence.h"
#include "platform/tween/Tween.h"

namespace tw {
class Button;
class CanvasGroup;
class InputField;
class Slider;
class Text;
}  // namespace tw

class HomeManager : public tw::Behaviour {
 public:
  static tw::Ref<HomeManager> hg;

  // Set up with the scene.
  tw::Ref<tw::InputField> UserName;
  tw::Ref<tw::GameObject> Player;  // children "Image" and "Shadow"
  tw::Ref<tw::Text> Gold;
  tw::Ref<tw::GameObject> settingBtn, skinBtn, growUpBtn, buildBtn;
  tw::Ref<tw::GameObject> skinCloseBtn;
  tw::Ref<tw::CanvasGroup> moreCoin;
  tw::Ref<tw::GameObject> LoadScene;
  tw::Ref<tw::Slider> slider;
  tw::Ref<tw::Text> loadingText;
  tw::Ref<tw::Button> addCoinBtn;
  bool isInit = false;
  // Maps.
  tw::Ref<tw::GameObject> allMap;
  tw::Ref<tw::GameObject> unlockMapTip;
  tw::Ref<tw::Text> curMapShellCount;
  std::vector<int> unlockMapCount;  // set in code
  tw::SpritePtr unlockTitleImage;
  std::vector<tw::SpritePtr> mapImage;
  std::vector<std::string> enMapName, cnMapName;  // set in code
  // Growth upgrades.
  tw::Ref<tw::Button> openGrowUpBtn;
  tw::Ref<tw::GameObject> growUp;

  static constexpr int kUpgradePrice = 1000;
  // Sizes the layout step gives from the canvas width C: the info boxes' width and the side
  // buttons' side.
  static float InfoBoxWidth(float c);
  static float SideButtonSize(float c);
  static constexpr int kAdvertGold = 300;

  void ClassicModeButton();
  void SingleModeButton();
  void StartGameButton(const std::string& gameMode);
  void GoToBuild();
  void GetCheckAudio();
  void OpenTips();
  void CloseTips();
  void AddGold();
  void AdLoad();

  void UnlockMap();
  void UnlockMapTip();
  void CloseUnlockTip();
  void HideUnlockTip();
  void OpenAllMap();
  void CloseAllMap();
  void HideAllMap();

  void GrowUpInit();
  void OpenGrowUp();
  void CloseGrowUp();
  void HideGrowUp();
  void UpgradeCoin();
  void UpgradeGrowUp();

  // The gold text shows the balance; the whirlpool picture shows the skin named (the skin shop
  // calls both after a use or a purchase).
  void RefreshGold();
  void ShowSkin(const std::string& skinName);

  // Whether a scene load started here is running (taps that start another are ignored).
  bool IsLoading() const;
  // The panel or tip on top, by name ("none" when the screen is bare), for scripts.
  std::string OpenPanel() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Whether a panel, tip or load covers the screen, so the back key does not end the app.
  bool PanelOpenForBack() const;
  void Init();
  void Layout();
  void LayoutMapList();
  void BeginLoad(const std::string& target);
  tw::Sequence LoadLevel(std::string target);
  static void Click();

  tw::Tween _allMapSlide, _growUpMask, _growUpContent, _tipMask, _tipContent;
  tw::Ref<tw::GameObject> _upgradeInfo;
  tw::Ref<tw::Button> _upgradeAd;
  bool _loading = false;
  bool _allMapOpen = false, _growUpOpen = false, _tipsOpen = false, _unlockTipOpen = false;
  std::vector<int> _adHandlers;
};
