/*
 * Keeps the sea stocked during a match by drifting new objects in. Adopt runs once, on the first
 * running frame: it turns the scatterer's templates into weighted kinds and sets a floor for each
 * Level. Update then helps a player with nothing to swallow on screen, sends prey to a whirlpool
 * far behind the leader, and refills Levels under their floor. All three choose a kind and a free
 * spot and end in Place, which takes the object from the pool. Budgets that fill with time limit
 * the refills and the catch-up.
 */
#include "match/LivingSea.h"

#include <algorithm>
#include <cmath>

#include "match/AiController.h"
#include "match/CameraController.h"
#include "match/GameManager.h"
#include "match/Layers.h"
#include "match/MoveManager.h"
#include "match/ObjectPool.h"
#include "match/ObstacleController.h"
#include "match/PlayerController.h"
#include "match/Sight.h"
#include "match/Swallowables.h"
#include "match/Tags.h"
#include "platform/core/Random.h"
#include "platform/device/Log.h"
#include "platform/render/Renderers.h"

using namespace tw;

namespace {
constexpr int kSpotDraws = 16;          // tries at a free spot before waiting for the next frame
constexpr float kScreenMargin = 1.25f;  // off the screen by a little more than its edge
constexpr float kInwardMin = 0.3f, kInwardMax = 0.6f;  // drifts in to this share of its distance
constexpr float kInwardJitter = 15.f;

// "Sea/Fish" gives "Fish", and a path without a slash stays whole. Adopt matches scattered objects
// to kinds by this name.
std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

void LivingSea::Adopt() {
  // Set before the scatterer is looked up, so a missing one is warned about once and not on each
  // frame.
  _adopted = true;
  ObstacleController* oc = scatterer.Get();
  if (!oc) {
    Log::Warn("LivingSea: no scatterer; the sea stays as it is");
    return;
  }
  auto addKinds = [this](const std::vector<TemplatePtr>& list) {
    for (const TemplatePtr& t : list) {
      if (!t) continue;
      // A template listed several times, in one list or across the three, becomes one kind with a
      // higher weight: three entries make it three times as likely as a single one.
      auto it = std::find_if(_kinds.begin(), _kinds.end(), [&](const Kind& k) { return k.path == t->path; });
      if (it == _kinds.end()) {
        Kind k;
        k.path = t->path;
        k.name = NameOf(t->path);
        _kinds.push_back(k);
        it = _kinds.end() - 1;
      }
      ++it->weight;
    }
  };
  addKinds(oc->obstacles);
  addKinds(oc->bigFish);
  addKinds(oc->special);
  // The scattered objects go to the pool of their kind: swallowed ones come back from there. A kind
  // takes its size, Level and height from the first of its objects.
  std::array<int, kLevels>& start = _start;
  std::vector<bool> seen(_kinds.size(), false);
  // The pools must be cleared before the loop below fills them, or the objects just added would be
  // dropped.
  for (auto& k : _kinds) ObjectPool::Instance().ClearPool(k.path);
  for (Transform* child : oc->transform->Children()) {
    GameObject* go = child->gameObject;
    auto* mm = go->GetComponent<MoveManager>();
    if (!mm) continue;
    for (size_t i = 0; i < _kinds.size(); ++i) {
      Kind& k = _kinds[i];
      // An object joins the first kind that bears its name, and the break keeps it from being
      // pooled or counted twice.
      if (k.name != go->name) continue;
      if (!seen[i]) {
        seen[i] = true;
        k.level = mm->Level;
        k.scale = go->transform.LocalScale().x;
        k.height = go->transform.Position().y;
      }
      ObjectPool::Instance().poolsDict[k.path].emplace_back(go);
      if (mm->Level >= 0 && mm->Level < kLevels) ++start[static_cast<size_t>(mm->Level)];
      break;
    }
  }
  // A kind with no scattered object would come fresh from its template at the pool's scale: left out.
  std::vector<Kind> kept;
  for (size_t i = 0; i < _kinds.size(); ++i)
    if (seen[i]) kept.push_back(_kinds[i]);
  _kinds = std::move(kept);
  // Rounds up: with a share of 0.5, seven objects at the start give a floor of 4. Level 1 gets a
  // fixed number instead, set below.
  for (int l = 2; l < kLevels; ++l)
    _floor[static_cast<size_t>(l)] = static_cast<int>(std::ceil(biggerShare * start[static_cast<size_t>(l)]));
  _floor[1] = level1Floor;
  _whirlpools.reserve(32);
}

// Counts afresh from the live records. An object being swallowed has left the layer and no longer
// counts; chests are left out.
void LivingSea::Count() {
  _alive.fill(0);
  for (const SwallowableRecord& r : Swallowables::Current().Records()) {
    if (r.object->Layer() != layers::kSwallowable || r.object->CompareTag(tags::kCase)) continue;
    if (r.manager->Level >= 0 && r.manager->Level < kLevels) ++_alive[static_cast<size_t>(r.manager->Level)];
  }
}

int LivingSea::Alive(int level) const {
  return level >= 0 && level < kLevels ? _alive[static_cast<size_t>(level)] : 0;
}

void LivingSea::Update() {
  if (!GameManager::Running()) return;
  if (!_adopted) Adopt();
  const float dt = Time::DeltaTime();
  // Match time: frames outside a running match return above and add nothing.
  _playTime += dt;
  if (_kinds.empty()) return;
  // Help and catch-up come before the startAfter test below, as they keep their own timing.
  if (helpPlayer) HelpPlayer(dt);
  if (catchUp && _playTime >= catchUpFrom) CatchUp(dt);
  if (_playTime < startAfter) return;
  const bool late = _playTime >= lateFrom;
  // Done once. The late floors are worked out from the counts taken at the start, not from what is
  // alive now.
  if (late && !_lateSet) {
    _lateSet = true;
    for (int l = 2; l < kLevels; ++l)
      _floor[static_cast<size_t>(l)] =
          static_cast<int>(std::ceil(lateShare * _start[static_cast<size_t>(l)]));
  }
  // Capped at 1, so a quiet spell saves up a single object at most. At 0.5 per second one is due
  // every two seconds. The budget is spent only when WashIn succeeds, so a failed try is repeated
  // on the next frame.
  _level1Budget = std::min(_level1Budget + level1PerSecond * dt, 1.f);
  _biggerBudget = std::min(_biggerBudget + (late ? latePerSecond : biggerPerSecond) * dt, 1.f);
  Count();
  if (_level1Budget >= 1.f && _alive[1] < _floor[1] && WashIn(1)) _level1Budget -= 1.f;
  if (_biggerBudget >= 1.f) {
    // The Level furthest below its share comes back first.
    int level = 0, short_ = 0;
    for (int l = 2; l < kLevels; ++l) {
      int missing = _floor[static_cast<size_t>(l)] - _alive[static_cast<size_t>(l)];
      // The strict test gives a tie to the lower Level. With 2 missing at Level 2 and 5 at Level
      // 3, Level 3 is chosen; a level still 0 means nothing is short.
      if (missing > short_) {
        short_ = missing;
        level = l;
      }
    }
    if (level && WashIn(level)) _biggerBudget -= 1.f;
  }
}

// Draws a kind of one Level by weight. With resting set, a kind counts only if its pool holds an
// inactive object, so that one can be reused. Both loops must apply the same test, or the drawn
// number would not match the weights.
const LivingSea::Kind* LivingSea::PickKind(int level, bool resting) const {
  auto usable = [&](const Kind& k) {
    if (k.level != level) return false;
    if (!resting) return true;
    auto it = ObjectPool::Instance().poolsDict.find(k.path);
    if (it == ObjectPool::Instance().poolsDict.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [](const Ref<GameObject>& r) { return r && !r->ActiveSelf(); });
  };
  int total = 0;
  for (const Kind& k : _kinds)
    if (usable(k)) total += k.weight;
  if (total == 0) return nullptr;
  // With weights 3, 1 and 2 the draw is 0 to 5. A 3 is not below 3, so it becomes 0 and falls to
  // the second kind.
  int pick = Random::Range(0, total);
  for (const Kind& k : _kinds) {
    if (!usable(k)) continue;
    if (pick < k.weight) return &k;
    pick -= k.weight;
  }
  return nullptr;
}

// Steps down from the wanted Level to 1 until a kind turns up. The level is changed in place: the
// caller then uses the Level found, not the one asked for. With fresh set, a kind without a
// resting object is accepted before going a Level lower.
const LivingSea::Kind* LivingSea::PickResting(int& level, bool fresh) const {
  // A large whirlpool may ask for more than the top Level, so the search starts at the highest
  // there is.
  for (level = std::min(level, kLevels - 1); level >= 1; --level) {
    if (const Kind* k = PickKind(level, true)) return k;
    if (fresh)
      if (const Kind* k = PickKind(level, false)) return k;
  }
  return nullptr;
}

bool LivingSea::WashIn(int level) {
  bool any = false;
  // Checked first so that no random spot is drawn for a Level without kinds.
  for (const Kind& k : _kinds) any = any || (k.level == level && k.weight > 0);
  if (!any) return false;
  Vec3 at, to;
  const bool nearRival = lateNearRivals && level >= 2 && _playTime >= lateFrom;
  // When no spot near a rival is found, the general search takes over and sets both points again.
  if (!(nearRival && PickSpotNearRival(level, at, to)) && !PickSpot(at, to)) return false;
  const Kind* kind = PickKind(level, false);
  return kind && Place(*kind, at, to, driftSpeed);
}

// Takes an object from the pool and makes it ordinary prey again. Returns false, with nothing
// counted and placed untouched, when there is no scatterer or the pool gives nothing.
bool LivingSea::Place(const Kind& kind, Vec3 at, Vec3 to, float speed, Ref<GameObject>* placed) {
  ObstacleController* oc = scatterer.Get();
  if (!oc) return false;
  GameObject* go = ObjectPool::Instance().Spawn(kind.path, Vec3(0.f), oc->transform);
  if (!go) return false;
  at.y = kind.height;
  go->transform.SetPosition(at);
  go->transform.SetLocalScale(Vec3(kind.scale));
  // A swallowed object comes back from the pool, so its layer and tag are set anew; Count and
  // HelpPlayer pass over anything on another layer.
  go->SetLayer(layers::kSwallowable);
  go->SetTag(tags::kObstacle);
  // The target gets the same height, so the drift is level.
  to.y = at.y;
  if (auto* mm = go->GetComponent<MoveManager>()) mm->WashIn(to, std::max(speed, 0.f));
  if (placed) *placed = go;
  ++_washedIn;
  return true;
}

// The ranking holds names, and this leads from a name to its whirlpool. It relies on CreateAi
// giving no two whirlpools the same name. Inactive rivals are passed over.
Character* LivingSea::Named(const std::string& name) const {
  GameManager* gm = GameManager::gm.Get();
  if (!gm) return nullptr;
  if (gm->pc && gm->pc->userName == name) return gm->pc.Get();
  for (const Ref<GameObject>& g : gm->AIList) {
    if (!g || !g->ActiveInHierarchy()) continue;
    auto* c = g->GetComponent<Character>();
    if (c && c->userName == name) return c;
  }
  return nullptr;
}

void LivingSea::CatchUp(float dt) {
  // The tide follows its chaser while it drifts in.
  for (Tide& t : _tide) {
    GameObject* go = t.object.Get();
    Character* c = t.chaser.Get();
    // With the chaser dead or gone this is null, and the object keeps the last target it was
    // given.
    auto* mm = go && c && !c->IsDead() ? go->GetComponent<MoveManager>() : nullptr;
    if (mm && mm->WashingIn()) {
      const Vec3 p = c->transform->Position();
      mm->cur_target = Vec3{p.x, mm->cur_target.y, p.z};
    }
  }
  _catchUpBudget = std::min(_catchUpBudget + catchUpPerSecond * dt, 1.f);
  if (_catchUpBudget < 1.f) return;
  GameManager* gm = GameManager::gm.Get();
  if (!gm || gm->GameRanking.size() < 2) return;
  const GameManager::Ranking& leader = gm->GameRanking.front();
  // The best-placed whirlpool behind the leader that is in the sea.
  Character* chaser = nullptr;
  int behind = 0;
  // The ranking is sorted by score, so the first living whirlpool after the leader is the best
  // placed.
  for (size_t i = 1; i < gm->GameRanking.size() && !chaser; ++i) {
    Character* c = Named(gm->GameRanking[i].name);
    if (c && !c->IsDead()) {
      chaser = c;
      behind = gm->GameRanking[i].score;
    }
  }
  // Both the gap and the ratio must be met. With a gap of 30 and a ratio of 1.5, scores of 100 and
  // 60 pass: 40 is at least 30 and 100 is above 90. Scores of 100 and 70 fail the ratio, as 105 is
  // more than 100.
  if (!chaser || leader.score - behind < catchUpGap ||
      static_cast<float>(leader.score) <= catchUpRatio * static_cast<float>(behind))
    return;
  // Kept within the number of slots, whatever the setting says.
  const int most = std::clamp(catchUpAlive, 0, static_cast<int>(_tide.size()));
  int live = 0;
  Tide* slot = nullptr;
  for (Tide& t : _tide) {
    GameObject* go = t.object.Get();
    // A slot is free again once its object is gone, inactive or off the swallowable layer.
    if (go && go->ActiveSelf() && go->Layer() == layers::kSwallowable) {
      ++live;
    } else if (!slot) {
      slot = &t;
    }
  }
  if (live >= most || !slot) return;
  // The biggest prey it can swallow (a rival goes for what it is strictly bigger than): the most points.
  int level = static_cast<int>(chaser->player ? std::floor(chaser->scale) : std::ceil(chaser->scale)) - 1;
  // At scale 3.5 a rival starts from ceil(3.5) - 1 = Level 3 and the player from floor(3.5) - 1 =
  // Level 2; at exactly 3 both start from Level 2.
  const Kind* kind = PickResting(level, true);
  Vec3 at, to;
  if (!kind || !PickSpotNear(*chaser, level, false, at, to)) return;
  if (!chaser->player) to = chaser->transform->Position();
  // The slot is written only when an object was placed, and the budget is spent after that, so a
  // failed try costs nothing.
  if (!Place(*kind, at, to, catchUpSpeed, &slot->object)) return;
  // A rival is followed; the player's screen is only crossed.
  slot->chaser = chaser->player ? nullptr : chaser;
  ++_caughtUp;
  _catchUpBudget -= 1.f;
}

// Two clocks decide: _playerDry is the time with nothing to swallow on screen, _sinceHelp the time
// since the last help. Both must reach their limits.
void LivingSea::HelpPlayer(float dt) {
  _sinceHelp += dt;
  GameManager* gm = GameManager::gm.Get();
  PlayerController* player = gm ? gm->pc.Get() : nullptr;
  Mat4 vp;
  if (!player || player->IsDead() || !sight::FromCamera(vp)) {
    _playerDry = 0.f;
    return;
  }
  // Anything the player could swallow on its screen, as the match report counts it.
  Vec2 shown;
  for (const SwallowableRecord& r : Swallowables::Current().Records()) {
    if (r.object->Layer() != layers::kSwallowable || r.object->CompareTag(tags::kCase)) continue;
    // The player needs a scale of Level + 1: a Level 2 object counts from scale 3.
    if (player->scale < static_cast<float>(r.manager->Level) + 1.f) continue;
    if (sight::OnScreen(vp, r.transform->Position(), shown)) {
      _playerDry = 0.f;
      return;
    }
  }
  _playerDry += dt;
  if (_playerDry < helpAfter || _sinceHelp < helpEvery) return;
  int placed = 0;
  for (int i = 0; i < helpCount; ++i) {
    // At scale 4.6 with helpBelow 1 this gives 4 - 1 - 1 = Level 2; small players get Level 1 at
    // the least.
    int level = std::max(static_cast<int>(std::floor(player->scale)) - 1 - helpBelow, 1);
    const Kind* kind = PickResting(level);
    Vec3 at, to;
    // One failure ends the batch, but the objects already placed still count as help.
    if (!kind || !PickSpotNear(*player, level, true, at, to) || !Place(*kind, at, to, helpSpeed)) break;
    ++placed;
  }
  // With nothing placed the clocks run on, so the next frame tries again.
  if (placed == 0) return;
  _helped += placed;
  _sinceHelp = 0.f;
  _playerDry = 0.f;
}

// Looks outwards from the whirlpool along random directions for a spot that is free and not better
// placed for another whirlpool. On failure at and to are left as they were.
bool LivingSea::PickSpotNear(const Character& who, int level, bool help, Vec3& at, Vec3& to) const {
  GameManager* gm = GameManager::gm.Get();
  if (!gm) return false;
  const Vec3 p = who.transform->Position();
  // The player's help starts just off its screen; a rival's tide beyond its clearance.
  const float keep = help ? helpNear : clearance + clearancePerStep * who.scale;
  // Another whirlpool that could swallow it must be farther from it than `who` by the margin.
  auto theirs = [&](const Vec3& q, float mine) {
    auto nearer = [&](const Character* c) {
      // Whirlpools too small to swallow this Level are no rivals for it. With a margin of 5 and
      // the spot 20 from who, another at 24 rules the spot out, since 24 is below 25.
      if (!c || c == &who || c->IsDead() || c->scale < static_cast<float>(level) + 1.f) return false;
      const Vec3 r = c->transform->Position();
      const float d = std::hypot(r.x - q.x, r.z - q.z);
      return d < mine + (help ? 0.f : rivalMargin);
    };
    if (nearer(gm->pc.Get())) return true;
    for (const Ref<GameObject>& g : gm->AIList)
      if (g && g->ActiveInHierarchy() && nearer(g->GetComponent<Character>())) return true;
    return false;
  };
  for (int i = 0; i < kSpotDraws; ++i) {
    // An angle over the full circle, 2 pi.
    const float angle = Random::Range(0.f, 6.2831853f);
    const float dx = std::cos(angle), dz = std::sin(angle);
    // Out from it to the first free spot; a way that leaves the sea first is given up (at the edge,
    // the ways along it and inland are left).
    for (float d = keep; d < keep + 60.f; d += 2.f) {
      const Vec3 q{p.x + d * dx, 0.f, p.z + d * dz};
      if (std::fabs(q.x) > edgeTo || std::fabs(q.z) > edgeTo) break;
      // For help the player's own clearance is skipped, as it may start nearer; the off-screen
      // test still holds.
      if (!SpotIsFree(q, help ? &who : nullptr)) continue;
      if (theirs(q, d)) break;
      // The target lies beyond the whirlpool by half the distance: from x = 30 past one at 10 it
      // is 10 + (10 - 30) * 0.5 = 0, then held inside the edge.
      at = q;
      // Across the player's screen, or to where it is: it passes by either way.
      to = Vec3{std::clamp(p.x + (p.x - q.x) * 0.5f, -edgeTo, edgeTo), 0.f,
                std::clamp(p.z + (p.z - q.z) * 0.5f, -edgeTo, edgeTo)};
      return true;
    }
  }
  return false;
}

// Draws a start and a drift target, either well inside the sea or in the band along its edge. Only
// the start is tested for being free; false means no try found one.
bool LivingSea::PickSpot(Vec3& at, Vec3& to) const {
  for (int i = 0; i < kSpotDraws; ++i) {
    if (Random::Range(0.f, 1.f) < insideShare) {
      at = Vec3{Random::Range(-edgeFrom, edgeFrom), 0.f, Random::Range(-edgeFrom, edgeFrom)};
      to = Vec3{at.x + Random::Range(-insideDrift, insideDrift), 0.f,
                at.z + Random::Range(-insideDrift, insideDrift)};
    } else {
      const float along = Random::Range(-edgeTo, edgeTo);
      // The first coin picks the side and the second, below, the axis, so all four edges can be
      // drawn.
      const float out = Random::Range(edgeFrom, edgeTo) * (Random::Range(0, 2) ? 1.f : -1.f);
      at = Random::Range(0, 2) ? Vec3{along, 0.f, out} : Vec3{out, 0.f, along};
      // From 80 out with a share of 0.5 the target is 40, give or take the jitter of 15.
      const float share = Random::Range(kInwardMin, kInwardMax);
      to = Vec3{at.x * share + Random::Range(-kInwardJitter, kInwardJitter), 0.f,
                at.z * share + Random::Range(-kInwardJitter, kInwardJitter)};
    }
    if (SpotIsFree(at)) return true;
  }
  return false;
}

bool LivingSea::PickSpotNearRival(int level, Vec3& at, Vec3& to) const {
  GameManager* gm = GameManager::gm.Get();
  if (!gm || gm->GameRanking.empty()) return false;
  // The best-placed rival that can swallow it, the leader apart: the one chasing the crown.
  const std::string& leader = gm->GameRanking.front().name;
  Character* rival = nullptr;
  // Goes down the ranking in order, so the first rival that fits is the best placed. The inner
  // break leaves only the AIList loop, hence the second test below.
  for (const GameManager::Ranking& r : gm->GameRanking) {
    if (r.name == leader) continue;
    for (const Ref<GameObject>& g : gm->AIList) {
      if (!g || !g->ActiveInHierarchy()) continue;
      auto* c = g->GetComponent<Character>();
      // A rival must be strictly bigger than the Level: over 2 for Level 2.
      if (c && c->userName == r.name && !c->IsDead() && c->scale > static_cast<float>(level)) {
        rival = c;
        break;
      }
    }
    if (rival) break;
  }
  if (!rival) return false;
  const Vec3 p = rival->transform->Position();
  const float keep = clearance + clearancePerStep * rival->scale;
  for (int i = 0; i < kSpotDraws; ++i) {
    const float angle = Random::Range(0.f, 6.2831853f);
    // Starts half a unit beyond the rival's own clearance, so SpotIsFree does not refuse the spot
    // because of this rival. The max keeps the range from turning round when the slack is small.
    const float d = keep + Random::Range(0.5f, std::max(nearRivalSlack, 0.5f));
    at = Vec3{p.x + d * std::cos(angle), 0.f, p.z + d * std::sin(angle)};
    if (std::fabs(at.x) > edgeTo || std::fabs(at.z) > edgeTo || !SpotIsFree(at)) continue;
    to = Vec3{p.x, 0.f, p.z};  // drifts towards where the rival was
    return true;
  }
  return false;
}

// A spot is free when it is outside the clearance of the whirlpools, apart from mine, and off the
// player's screen. Without a director there is nothing to keep away from, so it is free.
bool LivingSea::SpotIsFree(const Vec3& at, const Character* mine) const {
  GameManager* gm = GameManager::gm.Get();
  if (!gm) return true;
  // The list is a member used again on each call, so it must be emptied first.
  _whirlpools.clear();
  if (gm->pc) _whirlpools.push_back(gm->pc.Get());
  for (const Ref<GameObject>& g : gm->AIList)
    if (g && g->ActiveInHierarchy())
      if (auto* c = g->GetComponent<Character>()) _whirlpools.push_back(c);
  for (Character* c : _whirlpools) {
    if (c == mine) continue;
    Vec3 p = c->transform->Position();
    const float keep = clearance + clearancePerStep * c->scale;
    const float dx = p.x - at.x, dz = p.z - at.z;
    // Squares are compared, which saves the root; clearance grows with the whirlpool's scale.
    if (dx * dx + dz * dz < keep * keep) return false;
  }
  // Off the player's screen, whatever its shape.
  if (CameraController* cc = gm->cam.Get()) {
    if (auto* camera = cc->gameObject->GetComponent<Camera>()) {
      Vec4 clip = camera->ViewProjection() * Vec4(at, 1.f);
      // A w of zero or less is at or behind the camera, so the point cannot be seen and the
      // division is skipped.
      if (clip.w > 1e-6f) {
        Vec3 n = Vec3(clip) / clip.w;
        // The screen's edges lie at 1 after the division. Both axes must be within 1.25 to refuse
        // the spot: x = 1.3 with y = 0 is free.
        if (std::fabs(n.x) <= kScreenMargin && std::fabs(n.y) <= kScreenMargin) return false;
      }
    }
  }
  return true;
}
