#pragma once
// The match director: sets the match up (map, chests, rivals, ranking), keeps the live ranking in
// order, runs the match clock after the start countdown and builds the final ranking rows.
#include <array>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"

namespace tw {
class Text;
}

class PlayerController;
class CameraController;
class MenuManager;

class GameManager : public tw::Behaviour {
 public:
  struct Ranking {
    std::string name;
    int score = 0;
    Ranking(std::string n, int s) : name(std::move(n)), score(s) {}
  };

  static tw::Ref<GameManager> gm;

  PlayerController* pc = nullptr;
  tw::Ref<CameraController> cam;
  tw::Ref<MenuManager> ui;
  bool start = false;
  bool gameOver = false;
  float gravity = 10.f;
  int time = 120;
  float speedBuff = 0.f;
  tw::GameObject* speedTips = nullptr;
  tw::GameObject* scaleTips = nullptr;
  tw::TemplatePtr speedBUffPrefab;
  tw::TemplatePtr scaleBUffPrefab;
  tw::TemplatePtr casePrefab;
  tw::TemplatePtr AIPrefab;
  std::array<tw::GameObject*, 19> AIList{};
  int KillNum = 0;
  tw::TemplatePtr RankPrefab;
  tw::Transform* RankCanvas = nullptr;
  int nowRank = 0;
  bool _isGameCountDown = false;
  tw::Text* gameCountDownText = nullptr;
  tw::Transform* seconds30 = nullptr;
  std::vector<Ranking> GameRanking;
  std::vector<std::string> AiName;
  tw::SpritePtr firstRankNum, secondRankNum, thirdRankNum;

  void Awake() override;
  void Update() override;
  void GamePlay();
  void GameOver();
  void createRankList();
  void CreateAi();

  // True while whirlpools, movers and the clock run.
  static bool Running();
  // Whether two whirlpool names would read as one on the ranking.
  static bool SameName(const std::string& a, const std::string& b);
  // The map number picked at set-up.
  int mapNumber = 0;

 private:
  tw::Sequence MatchClock();
};
