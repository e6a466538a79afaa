#include "match/Autopilot.h"

#include <cmath>
#include <limits>

#include "match/AiController.h"
#include "match/GameManager.h"
#include "match/Layers.h"
#include "match/MoveManager.h"
#include "match/PlayerController.h"
#include "match/Sight.h"
#include "match/Swallowables.h"
#include "match/Tags.h"
#include "platform/app/App.h"
#include "platform/device/Input.h"

using namespace tw;

namespace {
constexpr float kThreatRange = 9.f;      // much bigger rivals this close are fled from
constexpr float kRivalHuntRange = 20.f;  // smaller rivals this close are worth chasing
constexpr float kChestBonus = 25.f;      // chests count as this much nearer
constexpr float kSeaEdge = 100.f;

// The casual pilot: a newcomer's reaction delay, aim, lapses and thumb.
constexpr float kCasualThink = 0.1f;  // it looks at its screen this often
constexpr float kReactMin = 0.25f, kReactMax = 0.4f;
constexpr float kAimNoiseDegrees = 20.f;
// ... and allows for a little under half of its own whirlpool's travel during that delay (with all
// of it, it plays nearly as well as without the delay; with none, it circles its prey).
constexpr float kLeadShare = 0.45f;
constexpr float kAimHold = 1.f;           // an aim error lasts about this long, or until a new target
constexpr float kMisjudgeChance = 0.12f;  // a rival coming into view is taken for a step bigger or smaller
constexpr float kNoticeChance = 0.5f;     // a bigger rival within reach is seen for what it is
constexpr float kLiftEveryMin = 8.f, kLiftEveryMax = 14.f;
constexpr float kLiftMin = 0.4f, kLiftMax = 1.2f;
constexpr unsigned long long kCasualSalt = 0x9e3779b97f4a7c15ull;  // its own stream of the match seed

Vec2 Turned(Vec2 v, float degrees) {
  float a = glm::radians(degrees);
  float c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

void Autopilot::Awake() {
  if (App::Options().autopilotStyle == "casual") style = Style::Casual;
  _noticed.fill(-1);
  _sizeError.fill(kUnseen);
}

bool Autopilot::InSight(const Vec3& world) {
  Mat4 vp;
  Vec2 at;
  return sight::FromCamera(vp) && sight::OnScreen(vp, world, at);
}

Vec2 Autopilot::ChooseCasual(float lead) {
  GameManager* gm = GameManager::gm.Get();
  Mat4 vp;
  if (!gm || !gm->pc || !sight::FromCamera(vp)) return Vec2(0.f);
  PlayerController* me = gm->pc.Get();
  Vec3 p = me->transform->Position();
  // A player knows where their own whirlpool is heading: they steer from where it will be when the
  // thumb moves, not from where it is seen now.
  Vec2 here = Vec2{p.x, p.z} + _velocity * lead * kLeadShare;
  Vec2 at;

  Vec2 flee{0.f};
  Vec2 best{0.f};
  const void* target = nullptr;
  float bestCost = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < gm->AIList.size(); ++i) {
    GameObject* g = gm->AIList[i].Get();
    auto* ai = g && g->ActiveInHierarchy() ? g->GetComponent<AiController>() : nullptr;
    Vec3 q = ai ? g->transform.Position() : Vec3(0.f);
    if (!ai || ai->IsDead() || !sight::OnScreen(vp, q, at)) {
      _noticed[i] = -1;
      _sizeError[i] = kUnseen;
      continue;
    }
    // Coming into view, a rival may be taken for a step bigger or smaller than it is, until it
    // leaves the screen again.
    if (_sizeError[i] == kUnseen)
      _sizeError[i] = _rng.Value01() < kMisjudgeChance ? (_rng.Value01() < 0.5f ? 1 : -1) : 0;
    const float looks = ai->scale + static_cast<float>(_sizeError[i]);
    Vec2 d{q.x - here.x, q.z - here.y};
    float dist = glm::length(d);
    if (looks > me->scale && dist < kThreatRange) {
      if (_noticed[i] < 0) _noticed[i] = _rng.Value01() < kNoticeChance ? 1 : 0;
      if (_noticed[i] == 1) flee -= Normalized(d) * (kThreatRange - dist);
      continue;
    }
    _noticed[i] = -1;
    if (looks < me->scale && dist < kRivalHuntRange && dist < bestCost) {
      bestCost = dist;
      best = d;
      target = ai;
    }
  }
  if (glm::length(flee) > 0.f) {
    target = &_noticed;  // fleeing is a target of its own
    best = Normalized(flee);
  } else {
    for (const SwallowableRecord& r : Swallowables::Current().Records()) {
      if (r.object->Layer() != layers::kSwallowable) continue;
      if (me->scale < static_cast<float>(r.manager->Level) + 1.f) continue;
      Vec3 q = r.transform->Position();
      if (!sight::OnScreen(vp, q, at)) continue;
      Vec2 d{q.x - here.x, q.z - here.y};
      const float bonus = r.object->CompareTag(tags::kCase) ? kChestBonus : 0.f;
      float cost = glm::length(d) - bonus - 2.f * std::sqrt(static_cast<float>(r.manager->score));
      if (cost < bestCost) {
        bestCost = cost;
        best = d;
        target = r.object;
      }
    }
  }
  if (glm::length(best) < 1e-3f) {
    // Nothing on screen: back towards the middle from near the edge, else sweep on the same way.
    if (glm::length(here) > kSeaEdge * 0.5f) _heading = Normalized(-here);
    if (_heading == Vec2(0.f)) _heading = Turned(Vec2(1.f, 0.f), _rng.Range(0.f, 360.f));
    best = _heading;
  } else {
    _heading = Normalized(best);
  }
  // The thumb is off by a few degrees, the same way for a while: a new target or a second later,
  // by another amount.
  _aimLeft -= kCasualThink;
  if (target != _aimTarget || _aimLeft <= 0.f) {
    _aimTarget = target;
    _aimLeft = kAimHold;
    _aimError = _rng.Range(-kAimNoiseDegrees, kAimNoiseDegrees);
  }
  return Turned(Normalized(best), _aimError);
}

Vec2 Autopilot::ChooseDirection() const {
  GameManager* gm = GameManager::gm.Get();
  if (!gm || !gm->pc) return Vec2(0.f);
  PlayerController* me = gm->pc.Get();
  Vec3 p = me->transform->Position();
  Vec2 here{p.x, p.z};

  Vec2 flee{0.f};
  Vec2 best{0.f};
  float bestCost = std::numeric_limits<float>::infinity();
  for (const Ref<GameObject>& rival : gm->AIList) {
    GameObject* g = rival.Get();
    if (!g || !g->ActiveInHierarchy()) continue;
    auto* ai = g->GetComponent<AiController>();
    if (!ai || ai->IsDead()) continue;
    Vec3 q = g->transform.Position();
    Vec2 d{q.x - here.x, q.z - here.y};
    float dist = glm::length(d);
    // Like a player on a small screen, the pilot only tells sizes apart when they differ by two steps
    // or more, so a rival one step bigger can still catch it.
    if (ai->scale >= me->scale + 2.f && dist < kThreatRange) flee -= Normalized(d) * (kThreatRange - dist);
    // The same blind spot makes it take on a rival that is one step bigger, and lose.
    if (ai->scale <= me->scale + 1.f && dist < kRivalHuntRange && dist < bestCost) {
      bestCost = dist;
      best = d;
    }
  }
  if (glm::length(flee) > 0.f) return Normalized(flee);

  auto consider = [&](GameObject* g, float bonus) {
    auto* mm = g->GetComponent<MoveManager>();
    if (!mm || me->scale < static_cast<float>(mm->Level) + 1.f || g->Layer() != layers::kSwallowable) return;
    Vec3 q = g->transform.Position();
    Vec2 d{q.x - here.x, q.z - here.y};
    // Bigger prey is worth a longer trip.
    float cost = glm::length(d) - bonus - 2.f * std::sqrt(static_cast<float>(mm->score));
    if (cost < bestCost) {
      bestCost = cost;
      best = d;
    }
  };
  Engine& e = Engine::Current();
  e.FindGameObjectsWithTag(tags::kObstacle, _found);
  for (GameObject* g : _found) consider(g, 0.f);
  e.FindGameObjectsWithTag(tags::kCase, _found);
  for (GameObject* g : _found) consider(g, kChestBonus);
  if (glm::length(best) < 1e-3f) {
    // Nothing in sight: head back towards the middle of the sea.
    if (glm::length(here) > kSeaEdge * 0.5f) return Normalized(-here);
    return Vec2(0.f);
  }
  return Normalized(best);
}

void Autopilot::Update() {
  if (!GameManager::Running()) {
    Release();
    return;
  }
  if (style == Style::Casual) {
    UpdateCasual();
  } else {
    UpdateExpert();
  }
}

void Autopilot::UpdateCasual() {
  const float dt = Time::DeltaTime();
  if (!_seeded) {
    _seeded = true;
    // From a copy of the match's generator: a draw of its own would shift the match's stream, and a
    // replay (which plays the recorded touches with no autopilot) would then play another match.
    RandomGenerator copy = Random::Generator();
    _rng.Seed(copy.Next() ^ kCasualSalt);
    _untilLift = _rng.Range(kLiftEveryMin, kLiftEveryMax);
  }
  _clock += dt;
  if (GameManager* gm = GameManager::gm.Get(); gm && gm->pc && dt > 0.f) {
    Vec3 p = gm->pc->transform->Position();
    if (_hasLast) _velocity = Vec2{p.x - _last.x, p.z - _last.y} / dt;
    _last = {p.x, p.z};
    _hasLast = true;
  }
  if (_liftLeft > 0.f) {
    _liftLeft -= dt;
    return;
  }
  _untilLift -= dt;
  if (_untilLift <= 0.f) {
    _untilLift = _rng.Range(kLiftEveryMin, kLiftEveryMax);
    _liftLeft = _rng.Range(kLiftMin, kLiftMax);
    _pendingCount = 0;
    Release();
    return;
  }
  // What it sees now, it acts on only after its reaction delay: choices wait in line.
  _untilThink -= dt;
  if (_untilThink <= 0.f) {
    _untilThink = kCasualThink;
    const float delay = _rng.Range(kReactMin, kReactMax);
    Vec2 dir = ChooseCasual(delay);
    if (_pendingCount == _pending.size()) {  // cannot happen at these rates; keep the newest
      for (size_t i = 1; i < _pending.size(); ++i) _pending[i - 1] = _pending[i];
      --_pendingCount;
    }
    _pending[_pendingCount++] = {_clock + delay, dir};
  }
  size_t due = 0;
  bool act = false;
  Vec2 dir{0.f};
  for (size_t i = 0; i < _pendingCount; ++i)
    if (_pending[i].at <= _clock) {
      act = true;
      dir = _pending[i].dir;
      due = i + 1;
    }
  if (!act) return;
  for (size_t i = due; i < _pendingCount; ++i) _pending[i - due] = _pending[i];
  _pendingCount -= due;
  Drag(dir);
}

void Autopilot::UpdateExpert() {
  _untilThink -= Time::DeltaTime();
  if (_untilThink > 0.f && _down) return;
  _untilThink = _thinkInterval;
  Drag(ChooseDirection());
}

void Autopilot::Drag(Vec2 dir) {
  if (dir == Vec2(0.f)) {
    Release();
    return;
  }
  if (!_down) {
    _origin = {Screen::Width() * 0.5f, Screen::Height() * 0.28f};
    Input::PushPointer({PointerInput::Phase::Down, 0, _origin});
    _down = true;
  }
  // World x follows screen x and world z screen y, as the joystick reads it.
  Input::PushPointer({PointerInput::Phase::Move, 0, _origin + dir * _dragPixels});
  _dir = dir;
}

void Autopilot::Release() {
  if (!_down) return;
  Input::PushPointer({PointerInput::Phase::Up, 0, _origin + _dir * _dragPixels});
  _down = false;
}

void Autopilot::OnDisable() {
  Release();
}
