/*
 * Gathers figures on a running match and writes them as one line of JSON when it ends. Each frame
 * Update advances the match clock, then Sample books how every whirlpool spent the frame and
 * SampleFood measures who had nothing to swallow. Duels arrive separately, through the callback
 * that Start hangs on KillController. Both routes call Track first, since the counts can only go
 * to whirlpools already listed. Once the game is over, Write runs a single time and sampling
 * stops.
 */
#include "match/MatchReport.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "match/AiController.h"
#include "match/DrogController.h"
#include "match/GameManager.h"
#include "match/KillController.h"
#include "match/Layers.h"
#include "match/MatchRules.h"
#include "match/MoveManager.h"
#include "match/PlayerController.h"
#include "match/Replay.h"
#include "match/Sight.h"
#include "match/Swallowables.h"
#include "match/Tags.h"
#include "platform/app/App.h"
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
  // The callback holds a Ref rather than a bare pointer, and does nothing once the report behind
  // it is gone.
  KillController::onDuel = [self](Character& winner, Character& loser) {
    MatchReport* r = self.Get();
    if (!r) return;
    // A duel may come before the first sampled frame; listing the whirlpools here keeps its kill
    // and death from being lost.
    r->Track();
    if (Whirlpool* w = r->Find(&winner)) w->kills += 1;
    if (Whirlpool* l = r->Find(&loser)) l->deaths += 1;
    r->_duels.push_back({r->_matchTime, winner.userName, loser.userName, winner.scale, loser.scale});
  };
}

void MatchReport::OnDestroy() {
  // The callback slot outlives this object, so it is emptied here.
  KillController::onDuel = nullptr;
}

// The pointer leads into the vector and would dangle if the list grew; Track fills the list just
// once, before any lookup.
MatchReport::Whirlpool* MatchReport::Find(const Character* c) {
  for (Whirlpool& w : _whirlpools)
    if (w.who.Get() == c) return &w;
  return nullptr;
}

void MatchReport::Track() {
  if (_tracked) return;
  GameManager* gm = GameManager::gm.Get();
  // Without a game manager the flag stays unset, so a later call tries again.
  if (!gm) return;
  _tracked = true;
  auto add = [this](Character* c) {
    if (!c) return;
    Whirlpool w;
    w.who = c;
    // The name and role are copied so that the report can still give them if the character is gone
    // by the end.
    w.name = c->userName;
    w.player = c->player;
    _whirlpools.push_back(w);
  };
  add(gm->pc.Get());
  for (const Ref<GameObject>& g : gm->AIList)
    if (g) add(g->GetComponent<AiController>());
}

void MatchReport::SampleFood(float dt) {
  const auto& records = Swallowables::Current().Records();
  // With no food left this huge start value stands, and every size then counts as dry.
  int smallest = 1 << 20;  // the smallest Level alive in the sea
  int level1 = 0;
  for (const SwallowableRecord& r : records) {
    if (r.object->Layer() != layers::kSwallowable || r.object->CompareTag(tags::kCase)) continue;
    smallest = std::min(smallest, r.manager->Level);
    if (r.manager->Level == 1) ++level1;
  }
  const double marks = _matchTime / 30.0;
  // One entry falls due per 30 seconds, the first at once: at 61 s marks is 2.03, so a third entry
  // is added if only two exist. Entries two to four also record the scores, at 30, 60 and 90 s.
  if (_level1At.size() <= static_cast<size_t>(marks)) {
    _level1At.push_back(level1);
    if (_level1At.size() > 1 && _level1At.size() <= 4)
      for (Whirlpool& w : _whirlpools)
        if (const Character* c = w.who.Get()) w.scoreAt.push_back(c->score);
  }
  for (int s = 0; s < kSizes; ++s) {
    // A whirlpool swallows a Level from one size above it: with the smallest Level at 3, sizes 0
    // to 3 are dry and size 4 is not.
    const bool dry = static_cast<float>(s) < static_cast<float>(smallest) + 1.f;
    _seaDryRun[s] = dry ? _seaDryRun[s] + dt : 0.0;
    _seaDryLongest[s] = std::max(_seaDryLongest[s], _seaDryRun[s]);
  }
  Mat4 camera;
  const bool haveCamera = sight::FromCamera(camera);
  Vec2 at;
  for (Whirlpool& w : _whirlpools) {
    Character* c = w.who.Get();
    if (!c || c->IsDead()) {
      // Death ends the dry stretch, so time before and after it is never joined into one.
      w.dryRun = 0;
      continue;
    }
    // Without a camera the player is judged like a rival, by a view placed over its own position.
    const Mat4 vp = w.player && haveCamera ? camera : sight::Over(c->transform->Position(), c->scale);
    bool food = false;
    for (const SwallowableRecord& r : records) {
      if (r.object->Layer() != layers::kSwallowable || r.object->CompareTag(tags::kCase)) continue;
      if (c->scale < static_cast<float>(r.manager->Level) + 1.f) continue;
      if (sight::OnScreen(vp, r.transform->Position(), at)) {
        food = true;
        break;
      }
    }
    if (food) {
      w.dryRun = 0;
      continue;
    }
    w.dry += dt;
    w.dryRun += dt;
    w.longestDry = std::max(w.longestDry, w.dryRun);
    // The whole stretch goes to the size held now: one begun at 3.8 and still running at 4.2
    // counts for size 4. Sizes past the table share its last slot.
    const int s = std::clamp(static_cast<int>(c->scale), 0, kSizes - 1);
    _sightDryLongest[s] = std::max(_sightDryLongest[s], w.dryRun);
  }
}

void MatchReport::Sample(float dt) {
  for (Whirlpool& w : _whirlpools) {
    Character* c = w.who.Get();
    if (!c) continue;
    // Death is tested first, so that a dead whirlpool's time goes to no other bucket.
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
    // Static, so that the references below have an empty name to bind to when fewer than three are
    // ranked.
    static const std::string none;
    const auto& r = gm->GameRanking;
    const std::string& second = r.size() > 1 ? r[1].name : none;
    const std::string& third = r.size() > 2 ? r[2].name : none;
    if (_podium.empty() || _podium.back().first != leader || _podium.back().second != second ||
        _podium.back().third != third)
      _podium.push_back({_matchTime, leader, second, third});
  }
}

void MatchReport::Update() {
  GameManager* gm = GameManager::gm.Get();
  if (!gm || _written) return;
  // Paused time is taken from the unscaled clock and kept apart from the match time, which grows
  // only while the game runs.
  if (Time::Paused()) _pausedTime += Time::UnscaledDeltaTime();
  if (GameManager::Running()) {
    Track();
    const float dt = Time::DeltaTime();
    _matchTime += dt;
    Sample(dt);
    SampleFood(dt);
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
  j["rules"] = MatchRules::Get().original ? "original" : "tuned";
  j["autopilot"] = Replay::Pilot();
  // Rank 0 means that there is no player or that its name is missing from a ranking that has
  // entries.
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
    // Time spent dead lowers this share: 20 s wandering and 10 s paused in a 120 s match give
    // 0.25. The test avoids dividing by zero when nothing was sampled.
    o["idle"] = _matchTime > 0 ? Round((w.wandering + w.paused) / _matchTime) : 0.0;
    o["dry"] = Round(w.dry);
    o["longestDry"] = Round(w.longestDry);
    o["scoreAt"] = w.scoreAt;
    list.push_back(o);
  }
  auto& seaDry = j["seaDry"] = nlohmann::ordered_json::object();
  auto& sightDry = j["sightDry"] = nlohmann::ordered_json::object();
  for (int s = 2; s < kSizes; ++s) {
    seaDry[std::to_string(s)] = Round(_seaDryLongest[s]);
    sightDry[std::to_string(s)] = Round(_sightDryLongest[s]);
  }
  j["level1At"] = _level1At;
  auto& crown = j["crown"] = nlohmann::ordered_json::array();
  // The JSON library reads a list of pairs that each start with a string as an object, so each
  // change becomes one with "t" and "name".
  for (const CrownChange& c : _crown) crown.push_back({{"t", Round(c.t)}, {"name", c.name}});
  auto& podium = j["podium"] = nlohmann::ordered_json::array();
  for (const PodiumChange& p : _podium)
    podium.push_back({{"t", Round(p.t)}, {"top", {p.first, p.second, p.third}}});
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
  // Set before anything can fail, so that a missing path or an unwritable file is not tried again
  // every frame.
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
