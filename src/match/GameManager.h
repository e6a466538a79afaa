#pragma once
// The match director: sets the match up (map, chests, rivals, ranking), keeps the live ranking in
// order, runs the match clock after the start countdown and builds the final ranking rows. What the
// screens show, it tells its screen (ui) through MatchScreen.
#include <array>
#include <string>
#include <vector>

#include "match/MatchScreen.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"

namespace tw {
class Text;
}

class PlayerController;
class CameraController;

class GameManager : public tw::Behaviour {
 public:
  struct Ranking {
    std::string name;
    int score = 0;
    Ranking(std::string n, int s) : name(std::move(n)), score(s) {}
  };

  static tw::Ref<GameManager> gm;

  tw::Ref<PlayerController> pc;
  tw::Ref<CameraController> cam;
  tw::Ref<MatchScreen> ui;
  bool start = false;
  bool gameOver = false;
  int time = 120;
  tw::TemplatePtr casePrefab;
  tw::TemplatePtr AIPrefab;
  std::array<tw::Ref<tw::GameObject>, 19> AIList{};
  int KillNum = 0;
  std::vector<Ranking> GameRanking;
  std::vector<std::string> AiName;
  int nowRank = 0;    // results rows worked through so far
  int mapNumber = 0;  // the map picked at set-up

  // HUD parts the director drives itself, wired in by the scene's assembly.
  tw::Ref<tw::GameObject> speedTips;
  tw::Ref<tw::GameObject> scaleTips;
  tw::Ref<tw::Text> gameCountDownText;
  tw::Ref<tw::Transform> seconds30;
  tw::TemplatePtr RankPrefab;
  tw::Ref<tw::Transform> RankCanvas;
  tw::SpritePtr firstRankNum, secondRankNum, thirdRankNum;

  void Update() override;
  void GamePlay();
  void GameOver();
  void createRankList();
  void CreateAi();

  // True while whirlpools, movers and the clock run.
  static bool Running();
  // This match is the daily tide (started from home's entry, in the Classic mode).
  static bool DailyTideMatch();

 private:
  void Awake() override;
  // Whether two whirlpool names would read as one on the ranking.
  static bool SameName(const std::string& a, const std::string& b);
  tw::Sequence MatchClock();
  // The daily tide's payout: the day's record, the first tide's extra chest and the usual gold and
  // shells, in one store transaction.
  void PayDailyTide(MatchScreen& screen);
  // Named in the game's design, read by nothing: kept, private.
  [[maybe_unused]] float gravity = 10.f;
  [[maybe_unused]] float speedBuff = 0.f;
  tw::TemplatePtr speedBUffPrefab;  // the speed pick-up; nothing creates it
  tw::TemplatePtr scaleBUffPrefab;
  [[maybe_unused]] bool _isGameCountDown = false;
};
