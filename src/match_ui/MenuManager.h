#pragma once
// The match screen: the 3-2-1 start countdown that releases the match, the clock and live ranking
// during play, and the results screen with its gold, shells, flying coins and the reward chest.
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"

namespace tw {
class Button;
class Image;
class Text;
}  // namespace tw

class MenuManager : public tw::Behaviour {
 public:
  static tw::Ref<MenuManager> UI;

  // In-match display; set at creation from the canvas paths.
  tw::Transform* gamePlay = nullptr;
  tw::Transform* gameOver = nullptr;
  tw::Text* timerText = nullptr;
  tw::Text* scoreText = nullptr;          // Single only
  tw::Text* levelText = nullptr;          // Single only
  tw::Text* gameOverScoreText = nullptr;  // Single only

  // Scene references, set with the canvas.
  std::vector<tw::GameObject*> RankList;  // the live top three
  tw::GameObject* SelfRank = nullptr;     // the player's row when outside the top three
  tw::GameObject* GameDie = nullptr;      // death panel (Classic)
  tw::SpritePtr bgRankNormal;
  tw::SpritePtr bgRankSelf;

  // Row text on the rivals' rows and on the player's own (bright) row, set with the canvas.
  tw::Color rowText{1.f, 1.f, 1.f, 1.f};
  tw::Color ownRowText{0.12f, 0.2f, 0.36f, 1.f};

  std::string PlayerName;
  std::string points = " pts";

  // Results.
  tw::Text* getGoldText = nullptr;
  tw::TemplatePtr Case;  // the chest notice shown during the match
  tw::Transform* CaseBox = nullptr;
  tw::GameObject* CaseReward = nullptr;
  tw::GameObject* NoAdButton = nullptr;
  tw::GameObject* BackButton = nullptr;
  tw::GameObject* AgainButton = nullptr;
  tw::GameObject* CoutinueButton = nullptr;
  tw::Tween againAnimation;
  tw::Tween caseAnimation;
  int GetCaseNum = 0;
  int CaseGoldRandom = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Results, called by the match director at the end of a match.
  void OverGold();
  void RewardAnimation();
  void CaseAnimation(int num);
  void AddGold(int goldNum);
  void AddGoldAnim(tw::Transform* parent);

  // Bound to the screen's controls.
  void ContinueButton();
  void OpenCase();
  void NoAdGold();
  void PlayAgain();
  void BackHomeButton();

  void BackHome();
  void AdLoad();
  // A rewarded advert for the chest was watched to the end.
  void ClaimGold();
  void GetCaseReward(int num);
  void HandleCaseGoldAnimation(int num);

  // The player swallowed a reward chest during the match.
  void GetCase();
  void DisableAfter(tw::Transform* obj, float delay);

  // Shows the death panel; with the cue on, its title names the whirlpool that swallowed the player.
  void ShowDeath(const std::string& killer);
  // The match is over: in-match notices and pop-ups go, so nothing lies over the results.
  void EndMatchNotices();

  // Whether a rewarded advert is ready to show.
  static bool RewardLoaded();

  // Chest page parts, for the scene's checks.
  tw::Transform* CasePage() const { return _casePage; }
  tw::Transform* TimeOut() const { return _timeOut; }
  tw::Transform* HandleBtn() const { return _handleBtn; }
  tw::Button* ClaimButton() const { return _claimButton; }

 private:
  tw::Sequence GameCountDown();
  tw::Sequence CaseAnimationSequence(int num);
  tw::Sequence CoinFlights(tw::Ref<tw::GameObject> parent);
  tw::Sequence BackHomeSequence();
  tw::Sequence CaseGoldSequence(int num);
  tw::Sequence DisableAfterSequence(tw::Ref<tw::GameObject> obj, float delay);
  void PrepareAnimations(bool single);
  void ShowCasePage();
  void RefreshRanking();
  void ClickSound();

  tw::Transform* _classicMode = nullptr;
  tw::Transform* _singleMode = nullptr;
  tw::Text* _countDownText = nullptr;
  tw::Text* _countDownShadow = nullptr;
  tw::Transform* _timeOut = nullptr;
  tw::Text* _goldText = nullptr;
  tw::Transform* _casePage = nullptr;
  tw::Transform* _handleBtn = nullptr;
  tw::Button* _claimButton = nullptr;
  tw::Image* _adButtonText = nullptr;
  tw::Tween _claimPulse;
  tw::Tween _handleBtnAnimation;
  bool _warnedRanking = false;
  bool _caseRewardPaid = false;
  bool _matchEnded = false;
  std::vector<tw::Ref<tw::GameObject>> _caseNotices;
  int _caseRewardHandler = 0;
  int _adButtonHandler = 0;
};
