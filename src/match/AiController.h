#pragma once
// A rival whirlpool: wears a random skin, hunts the nearest object it can swallow, slows down as it
// closes in, pauses briefly when its prey vanishes, and wanders otherwise.
#include <vector>

#include "match/Character.h"
#include "platform/physics/PhysicsWorld.h"

class AiController : public Character {
 public:
  std::vector<tw::SpritePtr> skinList;
  tw::Ref<tw::GameObject> objToGet;
  bool standByDO = false;
  float speedTemp = 10.f;
  float interval = 0.5f;
  tw::Ref<tw::GameObject> closest;

  AiController() { player = false; }
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  tw::GameObject* FindClosestEnemy();
  // The same choice made by walking every swallowable in creation order (what the search near the
  // rival must agree with, and what it falls back on when a position is not a number).
  tw::GameObject* FindClosestEnemyByWalk();
  void waitSpeed();

 private:
  void TurnTowards(const tw::Vec3& direction, float dt);
  void MoveForward(float dt);
  tw::Sequence ReactionPause(float seconds);
  // Named in the game's design, read by nothing: kept, private.
  enum class AnimalType { Fish, Bird, Other };
  [[maybe_unused]] tw::Vec3 cur_target{0.f};
  [[maybe_unused]] float moveSpeed = 4.f;
  [[maybe_unused]] float rangeX = 0.f;
  [[maybe_unused]] float rangeZ = 0.f;
  [[maybe_unused]] AnimalType animType = AnimalType::Other;
  [[maybe_unused]] float _scoreTime = 0.f;
  std::vector<tw::Ref<tw::GameObject>> obstacles;
  std::vector<tw::PhysicsWorld::TrackedPosition> _near;  // one ring of the search
};
