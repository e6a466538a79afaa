#pragma once
// Every whirlpool, the player's and each rival's: size step, score, growth by thresholds, the body
// laid out for its size, the devour scan and sequence, death and respawn, the crown, the speed timer.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Renderers.h"

namespace tw {
class BoxCollider;
class Collider;
class Rigidbody;
}  // namespace tw

class Character : public tw::Behaviour {
 public:
  bool player = false;
  std::string userName;
  int score = 0;
  float defaultScale = 2.f;
  float scale = 2.f;
  float defaultSpeed = 10.f;
  float speed = 10.f;
  float radius = 2.f;
  bool sizeUp = false;
  float speedBuffTime = 0.f;
  float scaleBuffTime = 0.f;
  bool isSpeedBuff = false;
  tw::Ref<tw::Transform> playerBox;
  tw::Ref<tw::Transform> playerImage;
  tw::BoxCollider* playerCollider = nullptr;  // on this whirlpool's own object: lives as long as it
  std::vector<tw::Ref<tw::BoxCollider>> colliders;
  std::vector<tw::Ref<tw::Rigidbody>> victims;
  tw::Ref<tw::BoxCollider> buffCollider;
  std::vector<int> Levels;
  float countDown = 5.f;
  int swallowed = 0;  // objects this whirlpool has swallowed in the match (chests included)

  // The creation step lays the body out for the starting size.
  void Awake() override;
  virtual void RefreshScale();
  virtual void AddScore(int amount);
  void CheckSize();
  // Pulls one object in over 0.35 s and credits it.
  void KillObstacle(tw::GameObject* target);
  bool IsDead() const;

  // A devour sequence has pulled `target` in (before its score is credited).
  virtual void OnDevoured(tw::GameObject& target, int score);
  // The scan met something too big to swallow.
  virtual void OnTooBig(tw::GameObject& target);
  // Where a whirlpool coming back appears: a point of the square at its height; with the fair
  // respawn cue, drawn again (a bounded number of times) while it lies in a bigger whirlpool's reach.
  tw::Vec3 RespawnPoint();
  // How near a bigger whirlpool of size `scale` may be to a point where one comes back.
  static float RespawnReach(float scale);

  // Reach of the devour scan.
  float ScanRadius() const { return radius / 2.5f; }

 protected:
  // The shared frame step: crown, death state, devour scan, speed timer.
  void CharacterUpdate();

 private:
  tw::Sequence DevourSequence(tw::Ref<tw::GameObject> target);
  void UpdateCrown();
  bool UpdateDeath();
  void DevourScan();
  void UpdateSpeedBuff();
  tw::Transform* Crown();
  tw::Ref<tw::Transform> _crown;
  std::vector<tw::Collider*> _hits;  // reused by the scan every frame
  std::vector<Character*> _bigger;   // reused by RespawnPoint
  // Named in the game's design, read by nothing: kept, private.
  [[maybe_unused]] bool isScaleBuff = false;
};
