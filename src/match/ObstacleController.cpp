/*
 * Fills the map with randomly placed objects and moves two kinds of scenery. Start draws a
 * template for each object through CreateObstacle; common objects and big fish then pass through
 * Recolour, while special ones keep their template's look. MoveLoop and ShipController work apart
 * from that, each moving its own object every frame, the ship only while the match runs.
 */
#include "match/ObstacleController.h"

#include "match/GameManager.h"
#include "match/Tags.h"
#include "platform/core/Random.h"
#include "platform/device/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderers.h"

using namespace tw;

namespace {
constexpr float kScatterX = 75.f;
constexpr float kScatterZ = 80.f;
}  // namespace

void ObstacleController::Start() {
  if (!obstacles.empty())
    for (int i = 0; i < kCommonCount; ++i) Recolour(CreateObstacle(obstacles));
  if (!bigFish.empty())
    for (int i = 0; i < kBigFishCount; ++i) Recolour(CreateObstacle(bigFish));
  if (!special.empty())
    for (int i = 0; i < kSpecialCount; ++i) CreateObstacle(special);
}

void ObstacleController::Recolour(GameObject* go) {
  if (!go) return;
  GameObject* model = nullptr;
  for (Transform* c : go->transform.Children())
    if (c->gameObject->name == "Model") model = c->gameObject;
  if (!model) return;
  if (obstacleMaterials.empty()) {
    Log::Warn("ObstacleController: no materials to recolour '" + go->name + "'");
    return;
  }
  // The upper bound is exclusive: with 3 materials k is 0, 1 or 2. The empty list was turned away
  // above, so there is always an index to draw.
  int k = Random::Range(0, static_cast<int>(obstacleMaterials.size()));
  if (auto* r = model->GetComponent<MeshRenderer>()) r->material = obstacleMaterials[static_cast<size_t>(k)];
}

GameObject* ObstacleController::CreateObstacle(const std::vector<TemplatePtr>& list) {
  if (list.empty()) return nullptr;
  const TemplatePtr& t = list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
  GameObject* go = Instantiate(t, transform);
  if (!go) return nullptr;
  // The height comes from the template, so each kind keeps its own depth; only x and z are
  // scattered.
  float y = go->transform.LocalPosition().y;
  float x = Random::Range(-kScatterX, kScatterX);
  float z = Random::Range(-kScatterZ, kScatterZ);
  go->transform.SetLocalPosition({x, y, z});
  return go;
}

void MoveLoop::Update() {
  Vec3 axis = direction == 0 ? kForward : -kForward;
  transform->Translate(axis * (moveSpeed * Time::DeltaTime()), true);
}

void MoveLoop::OnTriggerExit(Collider& other) {
  Transform* home = defaultPos.Get();
  if (!other.gameObject->CompareTag(tags::kWall) || !home) return;
  Vec3 p = transform->Position();
  // Only z goes back to the home position; x and y stay, so the mover keeps its lane.
  transform->SetPosition({p.x, p.y, home->Position().z});
}

void ShipController::Update() {
  GameObject* sun = Sun.Get();
  if (!GameManager::Running() || !sun) return;
  Vec3 axis = direction == Direction::Up ? kUp : -kUp;
  transform->RotateAround(sun->transform.Position(), axis, speed * Time::DeltaTime());
}
