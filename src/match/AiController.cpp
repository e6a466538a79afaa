#include "match/AiController.h"

#include <cmath>
#include <limits>

#include "match/GameManager.h"
#include "match/MoveManager.h"
#include "match/Swallowables.h"
#include "match/Tags.h"
#include "platform/core/Random.h"

using namespace tw;

namespace {
constexpr float kWanderRange = 80.f;
constexpr float kTurnRate = 3.f;
constexpr float kSlowDownDistance = 6.f;
}  // namespace

void AiController::Awake() {
  if (!skinList.empty() && playerImage) {
    int k = Random::Range(0, static_cast<int>(skinList.size()));
    if (auto* sr = playerImage->gameObject->GetComponent<SpriteRenderer>())
      sr->sprite = skinList[static_cast<size_t>(k)];
  }
  Character::Awake();
}

void AiController::Update() {
  if (GameManager::Running()) CharacterUpdate();
}

void AiController::TurnTowards(const Vec3& direction, float dt) {
  Vec3 flat{direction.x, 0.f, direction.z};
  // A zero vector has no heading to look along, so the rotation stays as it is.
  if (flat == Vec3(0.f)) return;
  transform->SetRotation(Slerp(transform->Rotation(), LookRotation(flat, kUp), kTurnRate * dt));
}

void AiController::MoveForward(float dt) {
  transform->Translate(kForward * (speedTemp * dt), true);
}

void AiController::FixedUpdate() {
  if (!GameManager::Running()) return;
  float dt = Time::DeltaTime();
  Vec3 pos = transform->Position();
  if (!objToGet) {
    speedTemp = speed;
    if (GameObject* found = FindClosestEnemy()) objToGet = found;
    Vec3 wander{Random::Range(-kWanderRange, kWanderRange), pos.y,
                Random::Range(-kWanderRange, kWanderRange)};
    TurnTowards(wander - pos, dt);
    MoveForward(dt);
    return;
  }
  if (!objToGet->ActiveInHierarchy()) {
    objToGet.Reset();
    standByDO = true;
    waitSpeed();
  }
  if (standByDO) return;
  if (!objToGet) return;
  Vec3 prey = objToGet->transform.Position();
  TurnTowards(prey - pos, dt);
  MoveForward(dt);
  float dist = glm::length(objToGet->transform.Position() - transform->Position());
  if (dist < kSlowDownDistance) speedTemp = dist * speed / kSlowDownDistance + 0.5f;
  if (!objToGet->CompareTag(tags::kObstacle)) objToGet.Reset();
}

GameObject* AiController::FindClosestEnemy() {
  // The nearest edible obstacle, ties to the earliest created, as the walk below chooses; but
  // ring after ring of the collision world's grid of swallowables outwards from the rival, until
  // nothing further out can be nearer than the best so far.
  const Vec3 pos = transform->Position();
  if (!Swallowables::Current().Tracking()) return FindClosestEnemyByWalk();
  PhysicsWorld& world = PhysicsWorld::Current();
  if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(pos.z) || world.StrayPositions() > 0)
    return FindClosestEnemyByWalk();
  constexpr float kNone = std::numeric_limits<float>::infinity();
  float best = kNone;
  unsigned long long bestSerial = 0;
  GameObject* found = nullptr;
  // A rival with nothing edible nearby would visit the whole sea cell by cell: past about a quarter
  // the cost of the walk, the walk is cheaper.
  const size_t budget = Swallowables::Current().Records().size() / 4;
  size_t seen = 0;  // positions read so far
  for (int ring = 0;; ++ring) {
    const size_t side = static_cast<size_t>(2 * ring + 1);  // cells across the rings so far
    if (ring > 0 && seen + side * side > budget) return FindClosestEnemyByWalk();
    _near.clear();
    const float beyond = world.PositionsInRing(pos, ring, _near);
    seen += _near.size();
    for (const PhysicsWorld::TrackedPosition& t : _near) {
      Vec3 d = t.position - pos;
      float sq = glm::dot(d, d);
      if (!(sq <= best) || sq == kNone) continue;
      const auto* mm = static_cast<const MoveManager*>(t.user);
      GameObject* go = mm->gameObject;
      if (sq == best && go->Serial() > bestSerial) continue;
      if (!(scale > static_cast<float>(mm->Level))) continue;
      if (go->DestroyRequested() || !go->CompareTag(tags::kObstacle)) continue;
      found = go;
      best = sq;
      bestSerial = go->Serial();
    }
    if (beyond < 0.f || (found && best < beyond * beyond)) break;
  }
  if (found) closest = found;
  // The last find is kept: with no candidate the old prey comes back, even if it is gone.
  return closest.Get();
}

GameObject* AiController::FindClosestEnemyByWalk() {
  float best = std::numeric_limits<float>::infinity();
  Vec3 pos = transform->Position();
  // Every live swallowable in creation order (the order the tag search gives); the tag is asked
  // only of one that would be chosen.
  for (const SwallowableRecord& r : Swallowables::Current().Records()) {
    Vec3 d = r.transform->Position() - pos;
    float sq = glm::dot(d, d);
    if (sq >= best) continue;
    if (!(scale > static_cast<float>(r.manager->Level))) continue;
    if (r.object->DestroyRequested() || !r.object->CompareTag(tags::kObstacle)) continue;
    closest = r.object;
    best = sq;
  }
  // The last find is kept: with no candidate the old prey comes back, even if it is gone.
  return closest.Get();
}

void AiController::waitSpeed() {
  StartSequence(ReactionPause(interval));
}

Sequence AiController::ReactionPause(float seconds) {
  co_await Wait(seconds);
  standByDO = false;
}
