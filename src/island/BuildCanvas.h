#pragma once
// The island screen ("Build"): the gold counter, the plot panel (create, upgrade, top level), the
// more-coin tip with its advert, and the way home. Plots open the panel through OpenSwitchList.
#include <functional>
#include <memory>
#include <string>

#include "island/BuildData.h"
#include "island/BuildStatus.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"

namespace tw {
class Button;
class Text;
struct AsyncOperation;
}  // namespace tw

class BuildCanvas : public tw::Behaviour {
 public:
  static tw::Ref<BuildCanvas> instance;
  static constexpr int32_t kAdvertGold = 300;  // for one watched advert

  // Set with the scene.
  tw::Ref<tw::GameObject> switchList;  // backdrop image; "Main" the body; "Main/Content" the three panels
  tw::Ref<tw::GameObject> island;      // one child per plot, each with a BuildController
  tw::TemplatePtr buildEffect;
  BuildData* buildData = nullptr;    // the shared island data set
  tw::Ref<tw::Text> coinText;        // its parent is the counter frame with the child "AddBtn"
  tw::Ref<tw::GameObject> moreCoin;  // group opacity 0 and inactive at rest
  tw::Ref<tw::GameObject> effectParent;
  tw::Ref<tw::GameObject> loading;  // children "Slider" and "SliderText"
  tw::Ref<tw::Button> addCoinBtn;   // child "NoAd"
  // Over the plot panel's body: asks before a demolition, which cannot be undone.
  tw::Ref<tw::GameObject> demolishConfirm;

  // Run-time state. Each panel has its own open flag; plots ignore taps while either is open.
  bool switchListOpen = false;
  bool moreCoinOpen = false;
  bool IsOpen() const { return switchListOpen || moreCoinOpen; }
  int curMassif = 0;
  tw::SpritePtr switchIcon;
  int buildLevel = 0;
  std::string upgradeBuildName;
  BuildStatus buildStatus = BuildStatus::Create;
  std::string createBuildName;
  int buildPrice = 0;

  // Called by the plots, the pager and the advert coordinator.
  void OpenSwitchList(int buildId, BuildStatus status);
  void GetCreateBuildName(int index);
  void AdLoad();
  void CloseMoreCoinTip();
  void AddGold();

  // Bound to the screen's buttons.
  void CloseSwitchList();
  void CreateBuilding();
  void DestroyBuilding();
  // The panel's Demolish button asks first; the question's own Demolish button runs DestroyBuilding.
  void AskDemolish();
  void CancelDemolish();
  bool DemolishAsked() const;
  void OpenMoreCoinTip();
  void BackHome();
  void GetCheckSound();

  // Whether a press on the panel has been taken since it opened (further presses are ignored until
  // the panel is hidden).
  bool ActionTaken() const { return _actionTaken; }
  bool Loading() const { return _loading; }

  void Awake() override;
  void Start() override;
  // The back key closes the panel on top, or goes home when none is open.
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowDemolishQuestion(bool shown);
  // A create, upgrade or demolition as it was when its button was pressed.
  struct Action {
    int plot = 0;
    int level = 0;  // the level the plot shows afterwards
    std::string kind;
    bool demolish = false;
  };
  void InitSize();
  void Init();
  // Runs `step` on this canvas after `seconds`, unless it is gone by then.
  void Later(std::function<void(BuildCanvas&)> step, float seconds);
  void HideSwitchList();
  void CloseMoreCoinTipObject();
  // Updates the plot's records and saves; false, with the records as they were, when the save failed.
  bool SaveBuildData(const Action& action);
  void SwapModel(Action action);
  tw::Transform* FindPlot(int buildId) const;
  void ShowGold();
  void ShowContent(const char* name, bool show);
  tw::Sequence LoadLevel(std::string target);

  tw::Tween _backdropTween, _mainTween, _moreCoinTween;
  bool _actionTaken = false;
  bool _closing = false;      // the switch list is closing (its hide is due)
  bool _tipClosing = false;   // the tip is closing
  bool _advertAsked = false;  // the tip's advert was asked for and has not paid yet
  bool _loading = false;
  int _rewardHandler = 0;
  int _adButtonHandler = 0;
};
