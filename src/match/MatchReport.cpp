#include "match/MatchReport.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "match/AiController.h"
#include "match/DrogController.h"
#include "match/GameManager.h"
#include "match/KillController.h"
#include "match/PlayerController.h"
#include "platform/device/Log.h"
#include "profile/LocalData.h"

using namespace tw;

namespace {
// Rounded to hundredths, so that the report reads easily and repeats exactly.
double Round(double v) {
  return std::round(v * 100.0) / 100.0;
}
}  // namespace

void MatchReport::Start() {
  Ref<MatchReport> self(this);
  KillController::onDuel = [self](Character& winner, Character& loser) {
    MatchReport* r = self.Get();
    if (!r) return;
    r->Track();
    if (Whirlpool* w = r->Find(&winner)) w->kills += 1;
    if (Whirlpool* l = r->Find(&loser)) l->deaths += 1;
    r->_duels.push_back({r->_matchTime, winner.userName, loser.userName, winner.scale, loser.scale});
  };
}

void MatchReport::OnDestroy() {
  KillController::onDuel = nullptr;
}

MatchReport::Whirlpool* MatchReport::Find(const Character* c) {
  for (Whirlpool& w : _whirlpools)
    if (w.who.Get() == c) return &w;
  return nullptr;
}

void MatchReport::Track() {
  if (_tracked) return;
  GameManager* gm = GameManager::gm.Get();
  if (!gm) return;
  _tracked = true;
  auto add = [this](Character* c) {
    if (!c) return;
    Whirlpool w;
    w.who = c;
    w.name = c->userName;
    w.player = c->player;
    _whirlpools.push_back(w);
  };
  add(gm->pc.Get());
  for (const Ref<GameObject>& g : gm->AIList)
    if (g) add(g->GetComponent<AiController>());
}

void MatchReport::Sample(float dt) {
  for (Whirlpool& w : _whirlpools) {
    Character* c = w.who.Get();
    if (!c) continue;
    if (c->IsDead()) {
      w.dead += dt;
    } else if (auto* ai = dynamic_cast<AiController*>(c)) {
      if (!ai->objToGet) {
        w.wandering += dt;
      } else if (ai->standByDO) {
        w.paused += dt;
      } else {
        w.chasing += dt;
      }
    } else if (auto* pc = dynamic_cast<PlayerController*>(c)) {
      // The player chases while steering and rests otherwise.
      if (pc->touch && pc->touch->downType == ConfigEnum::Move) {
        w.chasing += dt;
      } else {
        w.paused += dt;
      }
    }
  }
  GameManager* gm = GameManager::gm.Get();
  if (gm && !gm->GameRanking.empty()) {
    const std::string& leader = gm->GameRanking.front().name;
    if (_crown.empty() || _crown.back().name != leader) _crown.push_back({_matchTime, leader});
  }
}

void MatchReport::Update() {
  GameManager* gm = GameManager::gm.Get();
  if (!gm || _written) return;
  if (Time::Paused()) _pausedTime += Time::UnscaledDeltaTime();
  if (GameManager::Running()) {
    Track();
    const float dt = Time::DeltaTime();
    _matchTime += dt;
    Sample(dt);
  }
  if (gm->gameOver) Write();
}

std::string MatchReport::ToJson() const {
  GameManager* gm = GameManager::gm.Get();
  nlohmann::ordered_json j;
  j["seed"] = seedKnown ? nlohmann::ordered_json(seed) : nlohmann::ordered_json(nullptr);
  j["map"] = gm ? gm->mapNumber : 0;
  j["mode"] = LocalData::curMode;
  j["duration"] = Round(_matchTime);
  j["pausedSeconds"] = Round(_pausedTime);
  int rank = 0;
  if (gm && gm->pc) {
    if (gm->GameRanking.empty()) {
      rank = 1;  // alone on the map
    } else {
      for (size_t i = 0; i < gm->GameRanking.size(); ++i)
        if (gm->GameRanking[i].name == gm->pc->userName) {
          rank = static_cast<int>(i) + 1;
          break;
        }
    }
  }
  j["playerRank"] = rank;
  auto& list = j["whirlpools"] = nlohmann::ordered_json::array();
  for (const Whirlpool& w : _whirlpools) {
    const Character* c = w.who.Get();
    nlohmann::ordered_json o;
    o["name"] = w.name;
    o["player"] = w.player;
    o["score"] = c ? c->score : 0;
    o["size"] = c ? c->scale : 0.f;
    o["swallowed"] = c ? c->swallowed : 0;
    o["kills"] = w.kills;
    o["deaths"] = w.deaths;
    o["chasing"] = Round(w.chasing);
    o["wandering"] = Round(w.wandering);
    o["paused"] = Round(w.paused);
    o["dead"] = Round(w.dead);
    list.push_back(o);
  }
  auto& crown = j["crown"] = nlohmann::ordered_json::array();
  for (const CrownChange& c : _crown) crown.push_back({{"t", Round(c.t)}, {"name", c.name}});
  auto& duels = j["duels"] = nlohmann::ordered_json::array();
  for (const Duel& d : _duels)
    duels.push_back({{"t", Round(d.t)},
                     {"winner", d.winner},
                     {"loser", d.loser},
                     {"winnerSize", d.winnerSize},
                     {"loserSize", d.loserSize}});
  return j.dump();
}

void MatchReport::Write() {
  _written = true;
  if (path.empty()) return;
  std::ofstream out(path, std::ios::app);
  if (!out) {
    Log::Error("Match report: cannot write to '" + path + "'");
    return;
  }
  out << ToJson() << '\n';
  if (!out) Log::Error("Match report: writing to '" + path + "' failed");
}
