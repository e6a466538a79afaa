#pragma once
// Scatters the map's swallowable objects once, before the first frame: 200 common ones, 15 big fish
// and 35 special ones, drawn from the template lists.
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/render/Mesh.h"

class ObstacleController : public tw::Behaviour {
 public:
  std::vector<tw::MaterialPtr> obstacleMaterials;
  std::vector<tw::TemplatePtr> obstacles;
  std::vector<tw::TemplatePtr> special;
  std::vector<tw::TemplatePtr> bigFish;

  static constexpr int kCommonCount = 200;
  static constexpr int kBigFishCount = 15;
  static constexpr int kSpecialCount = 35;

  void Start() override;
  tw::GameObject* CreateObstacle(const std::vector<tw::TemplatePtr>& list);

 private:
  void Recolour(tw::GameObject* go);
};

// A scenery mover that travels along one axis and jumps back once it leaves a "Wall" trigger.
class MoveLoop : public tw::Behaviour {
 public:
  tw::Ref<tw::Transform> defaultPos;
  float moveSpeed = 15.f;
  int direction = 0;
  void Update() override;
  void OnTriggerExit(tw::Collider& other) override;
};

enum class Direction { Up = 0, Down = 1 };

// A scenery mover that circles a Sun object while the match runs.
class ShipController : public tw::Behaviour {
 public:
  tw::Ref<tw::GameObject> Sun;
  float speed = 1.f;
  Direction direction = Direction::Down;
  void Update() override;
};
