// The swallowable objects: one template per kind, each a layer-9 root with its rigid body, its
// MoveManager and its collider, and a "Model" child that the scatterer may recolour.
#include <algorithm>

#include "match/MoveManager.h"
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

struct SwallowableSpec {
  const char* name;
  const char* model;
  int level;
  int score;
  float scale;     // uniform root scale: the devour shrinks the root, so the size lives there
  Vec3 shape;      // the Model child's own scale
  Vec2 footprint;  // collider width (x) and length (z) in model units
  bool sphere;     // round things get a sphere collider
  IsMove isMove;
  direction dir;
  float moveSpeed;
  float range;  // patrol half-width on both x and z
  bool animated;
  Motion motion;
  float amplitude;
  float animSpeed;
  Color tint;
};

constexpr Vec3 kPlain{1.f};
const Color kWhite{1.f};
const Color kIce{0.92f, 0.96f, 1.f, 1.f};

// Level L needs a whirlpool of size L + 1, which shows about (L + 2) × 1.6 units across; each kind
// stays well under that so that it visibly fits into the whirlpool that can take it.
const SwallowableSpec kSwallowables[] = {
    // Common flotsam, Level 1: taken from the first second of a match.
    {"Buoy",
     "Buoy",
     1,
     1,
     1.0f,
     kPlain,
     {0.7f, 0.7f},
     false,
     IsMove::no,
     direction::forward,
     0.f,
     0.f,
     true,
     Motion::Bob,
     0.12f,
     1.f,
     kWhite},
    {"Barrel",
     "Barrel",
     1,
     1,
     1.0f,
     kPlain,
     {0.8f, 0.8f},
     false,
     IsMove::yes,
     direction::forward,
     1.5f,
     8.f,
     true,
     Motion::Bob,
     0.1f,
     0.8f,
     kWhite},
    {"Duck",
     "Duck",
     1,
     1,
     0.8f,
     kPlain,
     {0.7f, 1.f},
     false,
     IsMove::yes,
     direction::forward,
     2.5f,
     12.f,
     true,
     Motion::Bob,
     0.08f,
     1.6f,
     kWhite},
    {"SmallFish",
     "SmallFish",
     1,
     1,
     0.8f,
     kPlain,
     {0.5f, 1.f},
     false,
     IsMove::yes,
     direction::forward,
     3.f,
     15.f,
     true,
     Motion::Swim,
     0.5f,
     2.f,
     kWhite},
    // Bottles drift sideways, circling their point slowly.
    {"Bottle",
     "Bottle",
     1,
     1,
     0.8f,
     kPlain,
     {0.5f, 1.f},
     false,
     IsMove::yes,
     direction::right,
     1.f,
     5.f,
     true,
     Motion::Bob,
     0.1f,
     1.2f,
     kWhite},
    {"Crate",
     "Crate",
     1,
     1,
     1.1f,
     kPlain,
     {1.f, 1.f},
     false,
     IsMove::no,
     direction::forward,
     0.f,
     0.f,
     true,
     Motion::Bob,
     0.06f,
     0.7f,
     kWhite},
    {"Ball",
     "Ball",
     1,
     1,
     0.9f,
     kPlain,
     {1.f, 1.f},
     true,
     IsMove::yes,
     direction::left,
     2.f,
     10.f,
     true,
     Motion::Bob,
     0.12f,
     1.3f,
     kWhite},
    {"LifeRing",
     "LifeRing",
     1,
     1,
     1.2f,
     kPlain,
     {1.f, 1.f},
     false,
     IsMove::no,
     direction::forward,
     0.f,
     0.f,
     true,
     Motion::Bob,
     0.08f,
     0.9f,
     kWhite},
    // Flat floes of ice for the arctic map.
    {"IceFloe",
     "Rock",
     1,
     1,
     1.1f,
     {1.f, 0.35f, 1.f},
     {1.f, 1.f},
     false,
     IsMove::no,
     direction::forward,
     0.f,
     0.f,
     true,
     Motion::Bob,
     0.05f,
     0.6f,
     kIce},

    // Big fish: they patrol widely and swim.
    {"Dolphin",
     "Dolphin",
     3,
     8,
     2.2f,
     kPlain,
     {0.5f, 1.f},
     false,
     IsMove::yes,
     direction::forward,
     4.f,
     20.f,
     true,
     Motion::Swim,
     0.4f,
     1.5f,
     kWhite},
    {"Shark",
     "Shark",
     4,
     15,
     3.f,
     kPlain,
     {0.5f, 1.f},
     false,
     IsMove::yes,
     direction::forward,
     3.5f,
     25.f,
     true,
     Motion::Swim,
     0.35f,
     1.2f,
     kWhite},
    {"Whale",
     "Whale",
     6,
     40,
     6.f,
     kPlain,
     {0.6f, 1.f},
     false,
     IsMove::yes,
     direction::forward,
     2.f,
     30.f,
     true,
     Motion::Swim,
     0.2f,
     0.6f,
     kWhite},

    // Specials: the prizes of a grown whirlpool; boats sway as they go.
    {"Rowboat",
     "Rowboat",
     2,
     4,
     1.6f,
     kPlain,
     {0.5f, 1.f},
     false,
     IsMove::yes,
     direction::forward,
     2.f,
     10.f,
     true,
     Motion::Sway,
     0.12f,
     1.f,
     kWhite},
    {"Sailboat",
     "Sailboat",
     3,
     8,
     2.4f,
     kPlain,
     {0.5f, 1.f},
     false,
     IsMove::yes,
     direction::forward,
     2.5f,
     15.f,
     true,
     Motion::Sway,
     0.15f,
     0.9f,
     kWhite},
    {"Yacht",
     "Yacht",
     4,
     14,
     3.2f,
     kPlain,
     {0.45f, 1.f},
     false,
     IsMove::yes,
     direction::forward,
     3.f,
     20.f,
     true,
     Motion::Sway,
     0.08f,
     0.8f,
     kWhite},
    {"Ship",
     "Ship",
     5,
     25,
     4.5f,
     kPlain,
     {0.4f, 1.f},
     false,
     IsMove::yes,
     direction::forward,
     1.5f,
     15.f,
     true,
     Motion::Sway,
     0.05f,
     0.6f,
     kWhite},
    {"Iceberg",
     "Rock",
     5,
     25,
     4.5f,
     {1.f, 1.3f, 1.f},
     {1.f, 1.f},
     false,
     IsMove::no,
     direction::forward,
     0.f,
     0.f,
     true,
     Motion::Bob,
     0.03f,
     0.4f,
     kIce},
    {"Lighthouse",
     "Lighthouse",
     7,
     60,
     6.f,
     kPlain,
     {0.8f, 0.8f},
     false,
     IsMove::no,
     direction::forward,
     0.f,
     0.f,
     false,
     Motion::Bob,
     0.f,
     1.f,
     kWhite},
};

void BuildSwallowable(GameObject& root, const SwallowableSpec& s) {
  root.SetLayer(kSwallowableLayer);
  root.SetTag(kObstacleTag);
  root.transform.SetLocalPosition({0.f, kWaterLine, 0.f});
  root.transform.SetLocalScale(Vec3(s.scale));

  root.AddComponent<Rigidbody>();
  float height = kColliderTop - kColliderBottom;
  Vec3 centre{0.f, 0.5f * (kColliderTop + kColliderBottom), 0.f};
  if (s.sphere) {
    root.AddComponent<SphereCollider>(0.5f * std::max(s.footprint.x, s.footprint.y), centre);
  } else {
    root.AddComponent<BoxCollider>(Vec3(s.footprint.x, height, s.footprint.y), centre);
  }

  auto* mm = root.AddComponent<MoveManager>();
  mm->Level = s.level;
  mm->score = s.score;
  mm->moveSpeed = s.moveSpeed;
  mm->rangeX = s.range;
  mm->rangeZ = s.range;
  mm->isMove = s.isMove;
  mm->_direction = s.dir;
  mm->animSpeed = s.animSpeed;

  GameObject* model = AddModel(&root.transform, "Model", s.model, s.shape, s.tint);
  if (s.animated) {
    auto* anim = model->AddComponent<AnimationPlayer>();
    anim->motion = s.motion;
    anim->amplitude = s.amplitude;
    // Still objects never hand their speed over through MoveManager, so it is set here as well.
    anim->speed = s.animSpeed;
  }
}

}  // namespace

std::string SwallowablePath(const std::string& name) {
  return "Obstacle/" + name;
}

void RegisterSwallowables() {
  for (const SwallowableSpec& s : kSwallowables)
    Assets::RegisterTemplate(SwallowablePath(s.name), [&s](GameObject& root) { BuildSwallowable(root, s); });
}

}  // namespace map_content
