#include "match/Autopilot.h"

#include <cmath>
#include <limits>

#include "match/AiController.h"
#include "match/GameManager.h"
#include "match/Layers.h"
#include "match/MoveManager.h"
#include "match/PlayerController.h"
#include "match/Tags.h"
#include "platform/device/Input.h"

using namespace tw;

namespace {
constexpr float kThreatRange = 9.f;      // much bigger rivals this close are fled from
constexpr float kRivalHuntRange = 20.f;  // smaller rivals this close are worth chasing
constexpr float kChestBonus = 25.f;      // chests count as this much nearer
constexpr float kSeaEdge = 100.f;
}  // namespace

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
  _untilThink -= Time::DeltaTime();
  if (_untilThink > 0.f && _down) return;
  _untilThink = _thinkInterval;
  Vec2 dir = ChooseDirection();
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
