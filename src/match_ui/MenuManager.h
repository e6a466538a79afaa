#pragma once
// The match screen: the 3-2-1 start countdown that releases the match, the clock and live ranking
// during play, and the results screen with its gold, shells, flying coins and the reward chest.
// The match tells it what happened through MatchScreen; it reads the live ranking itself.
#include <string>
#include <vector>

#include "match/MatchScreen.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"

namespace tw {
class Button;
class Image;
class Text;
}  // namespace tw

class MenuManager : public MatchScreen {
 public:
  static tw::Ref<MenuManager> UI;

  // In-match display; set at creation from the canvas paths.
  tw::Ref<tw::Transform> gamePlay;
  tw::Ref<tw::Transform> gameOver;
  tw::Ref<tw::Text> timerText;
  tw::Ref<tw::Text> scoreText;          // Single only
  tw::Ref<tw::Text> levelText;          // Single only
  tw::Ref<tw::Text> gameOverScoreText;  // Single only

  // Scene references, set with the canvas.
  std::vector<tw::Ref<tw::GameObject>> RankList;  // the live top three
  tw::Ref<tw::GameObject> SelfRank;               // the player's row when outside the top three
  tw::Ref<tw::GameObject> GameDie;                // death panel (Classic)
  tw::SpritePtr bgRankNormal;
  tw::SpritePtr bgRankSelf;

  // Row text on the rivals' rows and on the player's own (bright) row, set with the canvas.
  tw::Color rowText{1.f, 1.f, 1.f, 1.f};
  tw::Color ownRowText{0.12f, 0.2f, 0.36f, 1.f};
  // The results backdrop while the chest page is up (deeper than the results' own).
  tw::Color chestDim{0.02f, 0.06f, 0.15f, 0.87f};

  std::string PlayerName;

  // Results.
  tw::Ref<tw::Text> getGoldText;
  tw::TemplatePtr Case;  // the chest notice shown during the match
  tw::Ref<tw::Transform> CaseBox;
  tw::Ref<tw::GameObject> CaseReward;
  tw::Ref<tw::GameObject> NoAdButton;
  tw::Ref<tw::GameObject> BackButton;
  tw::Ref<tw::GameObject> AgainButton;
  tw::Ref<tw::GameObject> CoutinueButton;
  tw::Tween againAnimation;
  tw::Tween caseAnimation;
  int GetCaseNum = 0;
  int CaseGoldRandom = 0;

  // What the match tells that the screen's checks also call.
  // Shows the death panel; with the cue on, its title names the whirlpool that swallowed the player.
  void ShowDeath(const std::string& killer) override;
  // The player swallowed a reward chest during the match.
  void GetCase() override;
  void OverGold() override;
  void RewardAnimation() override;

  // Bound to the screen's controls.
  void ContinueButton();
  void OpenCase();
  void NoAdGold();
  void PlayAgain();
  void BackHomeButton();

  // A rewarded advert for the chest was watched to the end.
  void ClaimGold();
  // Plays the match just finished again, at twice the speed.
  void WatchButton();

  // Chest page parts, for the scene's checks.
  tw::Transform* CasePage() const { return _casePage.Get(); }
  tw::Transform* TimeOut() const { return _timeOut.Get(); }
  tw::Transform* HandleBtn() const { return _handleBtn.Get(); }
  tw::Button* ClaimButton() const { return _claimButton.Get(); }
  // The chest notices on screen now.
  const std::vector<tw::Ref<tw::GameObject>>& CaseNotices() const { return _caseNotices; }

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The rest of what the match tells, reached through MatchScreen.
  void ShowClock(int secondsLeft) override;
  void ShowScore(int score) override;
  void ShowLevel(float level) override;
  void HideDeath() override;
  // The match is over: in-match notices and pop-ups go, so nothing lies over the results.
  void EndMatchNotices() override;
  void ShowResults() override;
  void ShowFinalScore(int score) override;
  void ShowOwnResultRow(tw::Text* name, tw::Text* points) override;
  int CasesFound() const override { return GetCaseNum; }
  // Results rows take the live ranking's suffix, so both read "37 pts" (or "37 分").
  std::string PointsText(int score) const override { return std::to_string(score) + _points; }
  // The gold counter's shown number runs up to the sum in "Gold/GoldText".
  void CountGold(float dt);

  // Whether a rewarded advert is ready to show.
  static bool RewardLoaded();
  void CaseAnimation(int num);
  void AddGold(int goldNum);
  void AddGoldAnim(tw::Transform* parent);
  void BackHome();
  void AdLoad();
  void GetCaseReward(int num);
  void HandleCaseGoldAnimation(int num);
  void DisableAfter(tw::Transform* obj, float delay);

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
  void BuildReplayParts(bool single);
  void RefreshReplayParts();

  std::string _points = " pts";
  tw::Ref<tw::Transform> _classicMode;
  tw::Ref<tw::Transform> _singleMode;
  tw::Ref<tw::Text> _countDownText;
  tw::Ref<tw::Text> _countDownShadow;
  tw::Ref<tw::Transform> _timeOut;
  tw::Ref<tw::Text> _goldText;
  tw::Ref<tw::Transform> _casePage;
  tw::Ref<tw::Transform> _handleBtn;
  tw::Ref<tw::Button> _claimButton;
  tw::Ref<tw::Image> _adButtonText;
  tw::Tween _claimPulse;
  tw::Tween _handleBtnAnimation;
  tw::Ref<tw::Text> _goldCounter;
  float _goldShown = 0.f;
  int _goldTarget = 0;
  float _goldRate = 0.f;  // gold a second
  bool _warnedRanking = false;
  bool _caseRewardPaid = false;
  bool _matchEnded = false;
  std::vector<tw::Ref<tw::GameObject>> _caseNotices;
  int _caseRewardHandler = 0;
  int _adButtonHandler = 0;
  tw::Ref<tw::GameObject> _watchButton;
  tw::Ref<tw::Text> _ghostText;  // Single: the best run's score beside the player's
};
