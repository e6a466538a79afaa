// The swallowable objects: one template per kind, each a layer-9 root with its rigid body, its
// MoveManager and its collider, and a "Model" child that the scatterer may recolour.
#include <algorithm>

#include "art/ArtLibrary.h"
#include "match/Layers.h"
#include "match/MoveManager.h"
#include "match/Tags.h"
#include "match/content/MapContentParts.h"
#include "platform/assets/Assets.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Renderers.h"

using namespace tw;
using Motion = AnimationPlayer::Motion;

namespace map_content {

namespace {

// Everything floats at the water line.
constexpr float kWaterLine = 0.f;
// Colliders reach this far below and above the water line (model units), so that the devour scan
// finds them although its reach is small for a young whirlpool and its centre need not sit exactly on
// the water.
constexpr float kColliderBottom = -1.f;
constexpr float kColliderTop = 1.5f;

struct Patrol {
  IsMove isMove;
  direction dir;
  float moveSpeed;
  float range;  // half-width of the patrol draw on both x and z
};
constexpr Patrol kStill{IsMove::no, direction::forward, 0.f, 0.f};
constexpr Patrol Ahead(float speed, float range) {
  return {IsMove::yes, direction::forward, speed, range};
}
// Sideways travel circles the patrol point: a slow drift.
constexpr Patrol DriftRight(float speed, float range) {
  return {IsMove::yes, direction::right, speed, range};
}
constexpr Patrol DriftLeft(float speed, float range) {
  return {IsMove::yes, direction::left, speed, range};
}

struct Anim {
  bool on;
  Motion motion;
  float amplitude;
  float speed;
};
constexpr Anim kNoAnim{false, Motion::Bob, 0.f, 1.f};
constexpr Anim Bob(float amplitude, float speed) {
  return {true, Motion::Bob, amplitude, speed};
}
constexpr Anim Swim(float amplitude, float speed) {
  return {true, Motion::Swim, amplitude, speed};
}
constexpr Anim Sway(float amplitude, float speed) {
  return {true, Motion::Sway, amplitude, speed};
}

struct SwallowableKind {
  const char* name;
  const char* model;
  int level;
  int score;
  float scale;  // uniform root scale: the devour shrinks the root, so the size lives there
  Vec3 shape;   // the Model child's own scale
  bool sphere;  // round things get a sphere collider
  Patrol patrol;
  Anim anim;
  Color tint;
};

constexpr Vec3 kPlain{1.f};
constexpr Vec3 kFlat{1.f, 0.35f, 1.f};
constexpr Vec3 kTall{1.f, 1.3f, 1.f};
const Color kWhite{1.f};
const Color kIce{0.92f, 0.96f, 1.f, 1.f};

// Level L needs a whirlpool of size L + 1, which shows about (L + 2) x 1.6 units across; each kind
// stays well under that so that it visibly fits into the whirlpool that can take it. The collider's
// footprint follows the model's own outline.
// clang-format off
const SwallowableKind kSwallowables[] = {
    // name       model         Lv pts scale shape   sphere patrol                animation          tint
    // Common flotsam, Level 1: taken from the first second of a match.
    {"Buoy",       "Buoy",       1,  1, 1.0f, kPlain, false, kStill,               Bob(0.12f, 1.f),   kWhite},
    {"Barrel",     "Barrel",     1,  1, 1.0f, kPlain, false, Ahead(1.5f, 8.f),     Bob(0.1f, 0.8f),   kWhite},
    {"Duck",       "Duck",       1,  1, 0.8f, kPlain, false, Ahead(2.5f, 12.f),    Bob(0.08f, 1.6f),  kWhite},
    {"SmallFish",  "SmallFish",  1,  1, 0.8f, kPlain, false, Ahead(3.f, 15.f),     Swim(0.5f, 2.f),   kWhite},
    {"Bottle",     "Bottle",     1,  1, 0.8f, kPlain, false, DriftRight(1.f, 5.f), Bob(0.1f, 1.2f),   kWhite},
    {"Crate",      "Crate",      1,  1, 1.1f, kPlain, false, kStill,               Bob(0.06f, 0.7f),  kWhite},
    {"Ball",       "Ball",       1,  1, 0.9f, kPlain, true,  DriftLeft(2.f, 10.f), Bob(0.12f, 1.3f),  kWhite},
    {"LifeRing",   "LifeRing",   1,  1, 1.2f, kPlain, false, kStill,               Bob(0.08f, 0.9f),  kWhite},
    // Flat floes of ice for the arctic map.
    {"IceFloe",    "Rock",       1,  1, 1.1f, kFlat,  false, kStill,               Bob(0.05f, 0.6f),  kIce},
    // Big fish patrol widely and swim.
    {"Dolphin",    "Dolphin",    3,  8, 2.2f, kPlain, false, Ahead(4.f, 20.f),     Swim(0.4f, 1.5f),  kWhite},
    {"Shark",      "Shark",      4, 15, 3.f,  kPlain, false, Ahead(3.5f, 25.f),    Swim(0.35f, 1.2f), kWhite},
    {"Whale",      "Whale",      6, 40, 6.f,  kPlain, false, Ahead(2.f, 30.f),     Swim(0.2f, 0.6f),  kWhite},
    // Specials, the prizes of a grown whirlpool; boats sway as they go.
    {"Rowboat",    "Rowboat",    2,  4, 1.6f, kPlain, false, Ahead(2.f, 10.f),     Sway(0.12f, 1.f),  kWhite},
    {"Sailboat",   "Sailboat",   3,  8, 2.4f, kPlain, false, Ahead(2.5f, 15.f),    Sway(0.15f, 0.9f), kWhite},
    {"Yacht",      "Yacht",      4, 14, 3.2f, kPlain, false, Ahead(3.f, 20.f),     Sway(0.08f, 0.8f), kWhite},
    {"Ship",       "Ship",       5, 25, 4.5f, kPlain, false, Ahead(1.5f, 15.f),    Sway(0.05f, 0.6f), kWhite},
    {"Iceberg",    "Rock",       5, 25, 4.5f, kTall,  false, kStill,               Bob(0.03f, 0.4f),  kIce},
    {"Lighthouse", "Lighthouse", 7, 60, 6.f,  kPlain, false, kStill,               kNoAnim,           kWhite},
};
// clang-format on

// The collider's width (x) and length (z) in model units: the model's outline, never so thin that
// the scan of a young whirlpool slips past a fish seen end-on.
Vec2 Footprint(const SwallowableKind& s) {
  constexpr float kMinFootprint = 0.4f;
  Vec2 size{1.f, 1.f};
  if (MeshPtr mesh = art::Model(s.model)) {
    Vec3 extent = mesh->boundsMax - mesh->boundsMin;
    if (extent.x > 0.f && extent.z > 0.f) size = {extent.x, extent.z};
  }
  return {std::max(kMinFootprint, size.x * s.shape.x), std::max(kMinFootprint, size.y * s.shape.z)};
}

void BuildSwallowable(GameObject& root, const SwallowableKind& s) {
  root.SetLayer(layers::kSwallowable);
  root.SetTag(tags::kObstacle);
  root.transform.SetLocalPosition({0.f, kWaterLine, 0.f});
  root.transform.SetLocalScale(Vec3(s.scale));

  root.AddComponent<Rigidbody>();
  float height = kColliderTop - kColliderBottom;
  Vec3 centre{0.f, 0.5f * (kColliderTop + kColliderBottom), 0.f};
  Vec2 footprint = Footprint(s);
  if (s.sphere) {
    root.AddComponent<SphereCollider>(0.5f * std::max(footprint.x, footprint.y), centre);
  } else {
    root.AddComponent<BoxCollider>(Vec3(footprint.x, height, footprint.y), centre);
  }

  auto* mm = root.AddComponent<MoveManager>();
  mm->Level = s.level;
  mm->score = s.score;
  mm->moveSpeed = s.patrol.moveSpeed;
  mm->rangeX = s.patrol.range;
  mm->rangeZ = s.patrol.range;
  mm->isMove = s.patrol.isMove;
  mm->_direction = s.patrol.dir;
  mm->animSpeed = s.anim.speed;

  GameObject* model = AddModel(&root.transform, "Model", s.model, s.shape, s.tint);
  if (s.anim.on) {
    auto* anim = model->AddComponent<AnimationPlayer>();
    anim->motion = s.anim.motion;
    anim->amplitude = s.anim.amplitude;
    // Still objects never hand their speed over through MoveManager, so it is set here as well.
    anim->speed = s.anim.speed;
  }
}

}  // namespace

std::string SwallowablePath(const std::string& name) {
  return "Obstacle/" + name;
}

void RegisterSwallowables() {
  for (const SwallowableKind& s : kSwallowables)
    Assets::RegisterTemplate(SwallowablePath(s.name), [&s](GameObject& root) { BuildSwallowable(root, s); });
}

}  // namespace map_content
