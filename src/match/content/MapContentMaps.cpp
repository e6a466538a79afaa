// The recipes of the sea maps. Each (look, tints, what it scatters, its shore and its movers) is built
// by the same steps, so that the maps differ in content only; the map table picks the recipe of each
// map by its title.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "art/ArtLibrary.h"
#include "match/Layers.h"
#include "match/LivingSea.h"
#include "match/MatchRules.h"
#include "match/ObstacleController.h"
#include "match/ScaleBuff.h"
#include "match/SpeedBuff.h"
#include "match/Tags.h"
#include "match/content/MapContent.h"
#include "match/content/MapContentParts.h"
#include "match/content/MapLook.h"
#include "match/content/SeaBounds.h"
#include "platform/assets/Assets.h"
#include "platform/core/Random.h"
#include "platform/device/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Renderers.h"
#include "profile/MapTable.h"

using namespace tw;

namespace map_content {

namespace {

// The sea square the whirlpools keep to; objects are scattered within ±80, chests and respawns
// within ±100.
constexpr float kSeaHalfSize = 110.f;
constexpr float kWaterSize = 400.f;
// The sea's edge: floats this far beyond the square, this far apart.
constexpr float kEdgeMargin = 1.5f;
constexpr float kEdgeSpacing = 7.f;

// The scenery lies in rings outside the sea square, so nothing that cannot be swallowed ever
// sits in a whirlpool's way:
//   edge props between the square and the ship orbits,
constexpr float kEdgeNear = 122.f;
constexpr float kEdgeFar = 132.f;
constexpr float kEdgeAlong = 70.f;  // keeps edge props inside the innermost orbit
//   orbits of the circling ships (the innermost clears the square's corners at 155.6),
constexpr float kOrbitRadii[] = {160.f, 167.f, 174.f};
constexpr float kOrbitShipScale = 4.5f;
const char* const kOrbitModels[] = {"Sailboat", "Yacht", "Ship"};
//   cargo lanes along z beyond the orbits,
constexpr float kLaneX = 185.f;
constexpr float kCargoSpeed = 12.f;
constexpr float kCargoScale = 14.f;
const Vec3 kCargoFootprint{0.4f, 1.f, 1.f};  // collider in model units: long along z
//   and corner islands beyond everything.
constexpr float kCornerOffset = 150.f;
constexpr float kCornerJitter = 5.f;

// The "Wall" trigger holds the whole sea and both lanes; a cargo ship that leaves it through one end
// restarts at the line just inside the other end.
constexpr float kWallHalfX = kLaneX + 10.f;
constexpr float kWallHalfZ = 185.f;
constexpr float kWallHeight = 60.f;
constexpr float kRestartZ = 175.f;

// The sun marks the centre the ships circle; only its x and z matter to them.
constexpr float kSunHeight = 150.f;
constexpr float kSunScale = 18.f;

// Pick-ups lie well inside the sea, apart from each other.
constexpr float kPickupRange = 85.f;
constexpr float kPickupSpacing = 30.f;
constexpr int kPickupTries = 40;
constexpr float kPickupHeight = 0.5f;
// Wide enough that a whirlpool passing over the pick-up meets it with its small body collider.
constexpr float kPickupRadius = 2.f;
constexpr float kBuffSeconds = 5.f;
constexpr float kStarSpin = 180.f;  // degrees per second
constexpr float kStarScale = 1.5f;
constexpr float kStarLift = 1.f;  // pick-up models hover this high over the water
constexpr float kGemScale = 1.5f;

constexpr float kPalmScale = 5.f;
constexpr float kLandmarkScale = 8.f;

struct PropKind {
  const char* model;
  Color tint;
  float minScale;
  float maxScale;
  int palms;         // palm trees standing on it
  bool facesCentre;  // docks point their pier at the sea
  Vec3 shape{1.f};   // extra per-axis scale (flattened rocks, tall icebergs)
};

struct Look {
  Color water, sky, fog, ambient, light;
  float fogStart = 120.f;
  float fogEnd = 380.f;
};

struct Shore {
  PropKind corner;                 // the four corner islands
  const char* landmark = nullptr;  // a tall prop on the first corner island
  std::vector<PropKind> edge;      // props along the edges, taken in turn
  int edgeCount = 0;
  Color palmTint{1.f};
};

struct Movers {
  int cargoShips = 2;              // along the lanes, restarting at the wall
  std::vector<float> orbitSpeeds;  // degrees per second, one per circling ship
  int speedBuffs = 4;
  std::vector<const char*> scaleBuffs;  // currentBuff of each ScaleBuff pick-up
};

// The line of floats that marks where the sea ends, so a whirlpool that stops there can see why.
struct SeaEdge {
  const char* model;
  Color first, second;  // taken in turn along the line
  float scale = 2.2f;
};

struct MapRecipe {
  const char* title;  // the sea of its map's row in the map table
  uint64_t seed;      // placement of props and pick-ups: fixed per map, so a map always looks the same
  Look look;
  std::vector<Color> tints;  // obstacleMaterials
  // Template names, repeated to weight the uniform draw.
  std::vector<const char*> obstacles, bigFish, special;
  Shore shore;
  Color sunTint;
  Movers movers;
  SeaEdge edge;
};

Color Rgb(float r, float g, float b) {
  return {r, g, b, 1.f};
}

const std::vector<MapRecipe>& Recipes() {
  static const std::vector<MapRecipe> recipes = {
      {.title = "Sunny Bay",
       .seed = 101,
       .look = {.water = Rgb(0.1f, 0.75f, 0.8f),
                .sky = Rgb(0.55f, 0.82f, 1.f),
                .fog = Rgb(0.7f, 0.88f, 0.98f),
                .ambient = Rgb(0.55f, 0.6f, 0.65f),
                .light = Rgb(1.f, 0.97f, 0.9f)},
       .tints = {Rgb(1.f, 1.f, 1.f), Rgb(1.f, 0.92f, 0.75f), Rgb(1.f, 0.82f, 0.85f), Rgb(0.8f, 0.92f, 1.f)},
       .obstacles = {"Buoy", "Duck", "Duck", "Ball", "Ball", "LifeRing", "Bottle", "SmallFish", "Barrel",
                     "Crate"},
       .bigFish = {"Dolphin", "Dolphin", "Shark", "Whale"},
       .special = {"Rowboat", "Rowboat", "Sailboat", "Sailboat", "Yacht", "Ship", "Lighthouse"},
       .shore = {.corner = {"Island", Rgb(1.f, 0.95f, 0.8f), 26.f, 34.f, 2, false},
                 .landmark = "Lighthouse",
                 .edge = {{"Rock", Rgb(0.75f, 0.72f, 0.7f), 4.f, 7.f, 0, false}},
                 .edgeCount = 10,
                 .palmTint = Rgb(0.6f, 0.85f, 0.45f)},
       .sunTint = Rgb(1.f, 0.95f, 0.6f),
       .movers =
           {.cargoShips = 2, .orbitSpeeds = {8.f, 12.f}, .speedBuffs = 5, .scaleBuffs = {"scale", "speed"}},
       .edge = {"Buoy", Rgb(0.95f, 0.2f, 0.15f), Rgb(1.f, 1.f, 1.f)}},

      // Reef rocks in coral colours, many small fish, warm tints.
      {.title = "Coral Reef",
       .seed = 202,
       .look = {.water = Rgb(0.05f, 0.62f, 0.75f),
                .sky = Rgb(0.5f, 0.8f, 0.95f),
                .fog = Rgb(0.62f, 0.86f, 0.92f),
                .ambient = Rgb(0.55f, 0.55f, 0.6f),
                .light = Rgb(1.f, 0.96f, 0.92f)},
       .tints = {Rgb(1.f, 0.7f, 0.6f), Rgb(1.f, 0.85f, 0.55f), Rgb(0.88f, 0.75f, 1.f), Rgb(0.7f, 1.f, 0.95f)},
       .obstacles = {"SmallFish", "SmallFish", "SmallFish", "SmallFish", "Bottle", "Ball", "Buoy", "Duck",
                     "LifeRing"},
       .bigFish = {"Dolphin", "Shark", "Shark", "Whale"},
       .special = {"Rowboat", "Rowboat", "Sailboat", "Yacht", "Yacht", "Ship", "Lighthouse"},
       .shore = {.corner = {"Island", Rgb(1.f, 0.9f, 0.75f), 24.f, 30.f, 1, false},
                 .edge = {{"Rock", Rgb(1.f, 0.55f, 0.5f), 3.f, 6.f, 0, false},
                          {"Rock", Rgb(1.f, 0.7f, 0.4f), 3.f, 5.f, 0, false},
                          {"Rock", Rgb(0.75f, 0.5f, 0.9f), 2.f, 4.f, 0, false}},
                 .edgeCount = 16,
                 .palmTint = Rgb(0.55f, 0.8f, 0.45f)},
       .sunTint = Rgb(1.f, 0.95f, 0.7f),
       .movers = {.cargoShips = 2,
                  .orbitSpeeds = {6.f, 9.f, 12.f},
                  .speedBuffs = 4,
                  .scaleBuffs = {"scale", "scale", "speed"}},
       .edge = {"LifeRing", Rgb(1.f, 0.45f, 0.35f), Rgb(1.f, 0.85f, 0.4f), 1.8f}},

      // Grey water, docks and cargo traffic; barrels and crates afloat.
      {.title = "Harbour",
       .seed = 303,
       .look = {.water = Rgb(0.18f, 0.42f, 0.55f),
                .sky = Rgb(0.66f, 0.75f, 0.82f),
                .fog = Rgb(0.7f, 0.74f, 0.78f),
                .ambient = Rgb(0.5f, 0.5f, 0.52f),
                .light = Rgb(0.95f, 0.95f, 0.92f),
                .fogStart = 110.f,
                .fogEnd = 360.f},
       .tints = {Rgb(0.9f, 0.7f, 0.6f), Rgb(0.8f, 0.8f, 0.82f), Rgb(0.7f, 0.78f, 0.95f), Rgb(1.f, 1.f, 1.f)},
       .obstacles = {"Barrel", "Barrel", "Barrel", "Crate", "Crate", "Crate", "Buoy", "Buoy", "Bottle",
                     "Bottle", "LifeRing", "SmallFish"},
       .bigFish = {"Shark", "Dolphin", "Whale"},
       .special = {"Rowboat", "Rowboat", "Sailboat", "Yacht", "Yacht", "Ship", "Ship", "Lighthouse"},
       .shore = {.corner = {"Island", Rgb(0.7f, 0.75f, 0.6f), 26.f, 32.f, 0, false},
                 .landmark = "Lighthouse",
                 .edge = {{"Dock", Rgb(0.7f, 0.55f, 0.4f), 10.f, 14.f, 0, true},
                          {"Rock", Rgb(0.55f, 0.55f, 0.58f), 4.f, 6.f, 0, false}},
                 .edgeCount = 12,
                 .palmTint = Rgb(0.5f, 0.7f, 0.4f)},
       .sunTint = Rgb(1.f, 0.97f, 0.85f),
       .movers =
           {.cargoShips = 4, .orbitSpeeds = {5.f, 10.f}, .speedBuffs = 4, .scaleBuffs = {"speed", "scale"}},
       .edge = {"Barrel", Rgb(0.55f, 0.35f, 0.2f), Rgb(0.95f, 0.75f, 0.2f), 1.5f}},

      // Bright green-blue water, palm islands, beach toys.
      {.title = "Tropical Lagoon",
       .seed = 404,
       .look = {.water = Rgb(0.15f, 0.85f, 0.7f),
                .sky = Rgb(0.45f, 0.85f, 1.f),
                .fog = Rgb(0.75f, 0.95f, 0.9f),
                .ambient = Rgb(0.6f, 0.65f, 0.6f),
                .light = Rgb(1.f, 0.98f, 0.88f),
                .fogStart = 130.f,
                .fogEnd = 390.f},
       .tints = {Rgb(0.85f, 1.f, 0.7f), Rgb(1.f, 0.85f, 0.6f), Rgb(1.f, 0.7f, 0.8f), Rgb(1.f, 1.f, 1.f)},
       .obstacles = {"Ball", "Ball", "Duck", "Duck", "LifeRing", "LifeRing", "SmallFish", "SmallFish",
                     "Bottle", "Buoy"},
       .bigFish = {"Dolphin", "Dolphin", "Dolphin", "Shark", "Whale"},
       .special = {"Rowboat", "Sailboat", "Sailboat", "Sailboat", "Yacht", "Yacht", "Ship", "Lighthouse"},
       .shore = {.corner = {"Island", Rgb(1.f, 0.93f, 0.7f), 28.f, 36.f, 4, false},
                 .edge = {{"Island", Rgb(1.f, 0.92f, 0.72f), 8.f, 12.f, 1, false},
                          {"Rock", Rgb(0.65f, 0.6f, 0.55f), 3.f, 5.f, 0, false}},
                 .edgeCount = 12,
                 .palmTint = Rgb(0.4f, 0.85f, 0.35f)},
       .sunTint = Rgb(1.f, 0.93f, 0.55f),
       .movers = {.cargoShips = 2,
                  .orbitSpeeds = {7.f, 11.f, 15.f},
                  .speedBuffs = 6,
                  .scaleBuffs = {"scale", "speed", "scale"}},
       .edge = {"Buoy", Rgb(1.f, 0.85f, 0.1f), Rgb(0.2f, 0.75f, 0.35f)}},

      // Icy blue water and close fog; ice floes and icebergs are rocks painted white.
      {.title = "Arctic Sea",
       .seed = 505,
       .look = {.water = Rgb(0.45f, 0.7f, 0.88f),
                .sky = Rgb(0.82f, 0.9f, 0.97f),
                .fog = Rgb(0.88f, 0.93f, 0.98f),
                .ambient = Rgb(0.7f, 0.75f, 0.8f),
                .light = Rgb(0.9f, 0.95f, 1.f),
                .fogStart = 60.f,
                .fogEnd = 260.f},
       .tints = {Rgb(0.85f, 0.93f, 1.f), Rgb(0.92f, 0.96f, 1.f), Rgb(0.88f, 0.88f, 1.f)},
       .obstacles = {"IceFloe", "IceFloe", "IceFloe", "IceFloe", "Buoy", "Barrel", "Crate", "SmallFish",
                     "SmallFish", "Bottle"},
       .bigFish = {"Whale", "Whale", "Shark", "Dolphin"},
       .special = {"Rowboat", "Rowboat", "Sailboat", "Yacht", "Iceberg", "Iceberg", "Ship", "Lighthouse"},
       .shore = {.corner = {"Rock", Rgb(0.95f, 0.97f, 1.f), 22.f, 30.f, 0, false, {1.f, 1.4f, 1.f}},
                 .edge = {{"Rock", Rgb(0.9f, 0.95f, 1.f), 5.f, 10.f, 0, false, {1.f, 1.5f, 1.f}},
                          {"Rock", Rgb(0.8f, 0.9f, 1.f), 3.f, 6.f, 0, false, {1.f, 0.6f, 1.f}}},
                 .edgeCount = 14},
       .sunTint = Rgb(1.f, 1.f, 0.9f),
       .movers =
           {.cargoShips = 3, .orbitSpeeds = {5.f, 8.f}, .speedBuffs = 5, .scaleBuffs = {"scale", "speed"}},
       .edge = {"Rock", Rgb(0.95f, 0.98f, 1.f), Rgb(0.7f, 0.85f, 0.95f), 2.4f}},

      // Orange sky over dusky water, dark island silhouettes.
      {.title = "Sunset Ocean",
       .seed = 606,
       .look = {.water = Rgb(0.3f, 0.3f, 0.5f),
                .sky = Rgb(1.f, 0.55f, 0.3f),
                .fog = Rgb(0.95f, 0.55f, 0.4f),
                .ambient = Rgb(0.6f, 0.45f, 0.45f),
                .light = Rgb(1.f, 0.7f, 0.45f),
                .fogStart = 100.f,
                .fogEnd = 350.f},
       .tints = {Rgb(1.f, 0.8f, 0.6f), Rgb(1.f, 0.7f, 0.7f), Rgb(0.85f, 0.7f, 0.9f), Rgb(1.f, 0.9f, 0.6f)},
       .obstacles = {"Buoy", "Barrel", "Duck", "SmallFish", "Bottle", "Crate", "Ball", "LifeRing"},
       .bigFish = {"Dolphin", "Shark", "Whale"},
       .special = {"Rowboat", "Rowboat", "Sailboat", "Sailboat", "Yacht", "Ship", "Lighthouse"},
       .shore = {.corner = {"Island", Rgb(0.85f, 0.65f, 0.55f), 24.f, 32.f, 3, false},
                 .landmark = "Lighthouse",
                 .edge = {{"Rock", Rgb(0.45f, 0.35f, 0.45f), 4.f, 8.f, 0, false}},
                 .edgeCount = 10,
                 .palmTint = Rgb(0.35f, 0.25f, 0.3f)},
       .sunTint = Rgb(1.f, 0.5f, 0.25f),
       .movers = {.cargoShips = 3,
                  .orbitSpeeds = {6.f, 10.f, 14.f},
                  .speedBuffs = 6,
                  .scaleBuffs = {"speed", "scale", "scale"}},
       .edge = {"Buoy", Rgb(1.f, 0.55f, 0.15f), Rgb(0.55f, 0.3f, 0.7f)}},
  };
  return recipes;
}

Quat Yaw(float degrees) {
  return AngleAxis(degrees, kUp);
}

float MeshTop(const std::string& model) {
  MeshPtr mesh = art::Model(model);
  return mesh ? mesh->boundsMax.y : 0.f;
}

void AddLook(GameObject& root, const MapRecipe& r) {
  auto* look = root.AddComponent<MapLook>();
  look->water = r.look.water;
  look->sky = r.look.sky;
  look->fog = r.look.fog;
  look->fogStart = r.look.fogStart;
  look->fogEnd = r.look.fogEnd;
  look->ambient = r.look.ambient;
  look->light = r.look.light;
}

void AddObstacles(GameObject& root, const MapRecipe& r) {
  GameObject* go = GameObject::Create("Obstacles", &root.transform);
  auto* oc = go->AddComponent<ObstacleController>();
  int k = 0;
  for (const Color& c : r.tints)
    oc->obstacleMaterials.push_back(PlainMaterial(std::string(r.title) + " tint " + std::to_string(k++), c));
  auto fill = [](std::vector<TemplatePtr>& list, const std::vector<const char*>& names) {
    for (const char* n : names)
      if (TemplatePtr t = Assets::GetTemplate(SwallowablePath(n))) list.push_back(t);
  };
  fill(oc->obstacles, r.obstacles);
  fill(oc->bigFish, r.bigFish);
  fill(oc->special, r.special);
  // The original rules keep the sea as it was scattered.
  if (MatchRules::Get().livingSea) go->AddComponent<LivingSea>()->scatterer = oc;
}

void AddWater(GameObject& root, const MapRecipe& r) {
  GameObject* water = AddModel(&root.transform, "Water", "Water", {kWaterSize, 1.f, kWaterSize}, Color(1.f));
  water->GetComponent<MeshRenderer>()->material = PlainMaterial("Water", r.look.water);
}

GameObject* AddSun(GameObject& root, const MapRecipe& r) {
  GameObject* sun = AddModel(&root.transform, "Sun", "Sun", Vec3(kSunScale), r.sunTint);
  sun->transform.SetLocalPosition({0.f, kSunHeight, 0.f});
  return sun;
}

void AddPalms(Transform* shore, const Vec3& base, float islandScale, float top, int count, const Color& tint,
              RandomGenerator& gen) {
  for (int i = 0; i < count; ++i) {
    float spread = 0.25f * islandScale;  // palms stand on the island's middle, not on the beach
    GameObject* palm =
        AddModel(shore, "PalmTree", "PalmTree", Vec3(kPalmScale * gen.Range(0.8f, 1.2f)), tint);
    palm->transform.SetLocalPosition(base +
                                     Vec3(gen.Range(-spread, spread), top, gen.Range(-spread, spread)));
    palm->transform.SetLocalRotation(Yaw(gen.Range(0.f, 360.f)));
  }
}

GameObject* AddProp(Transform* shore, const PropKind& kind, const Vec3& pos, RandomGenerator& gen,
                    const Color& palmTint) {
  float scale = gen.Range(kind.minScale, kind.maxScale);
  GameObject* prop = AddModel(shore, kind.model, kind.model, kind.shape * scale, kind.tint);
  prop->transform.SetLocalPosition(pos);
  if (kind.facesCentre) {
    prop->transform.SetLocalRotation(LookRotation(-Vec3(pos.x, 0.f, pos.z), kUp));
  } else {
    prop->transform.SetLocalRotation(Yaw(gen.Range(0.f, 360.f)));
  }
  float top = MeshTop(kind.model) * kind.shape.y * scale;
  AddPalms(shore, pos, scale, top, kind.palms, palmTint, gen);
  return prop;
}

void AddShore(GameObject& root, const MapRecipe& r, RandomGenerator& gen) {
  Transform* shore = &GameObject::Create("Shore", &root.transform)->transform;
  const float corners[4][2] = {{1.f, 1.f}, {-1.f, 1.f}, {-1.f, -1.f}, {1.f, -1.f}};
  for (int i = 0; i < 4; ++i) {
    Vec3 pos{corners[i][0] * kCornerOffset + gen.Range(-kCornerJitter, kCornerJitter), 0.f,
             corners[i][1] * kCornerOffset + gen.Range(-kCornerJitter, kCornerJitter)};
    GameObject* island = AddProp(shore, r.shore.corner, pos, gen, r.shore.palmTint);
    if (i == 0 && r.shore.landmark) {
      float top = MeshTop(r.shore.corner.model) * island->transform.LocalScale().y;
      GameObject* mark = AddModel(shore, "Landmark", r.shore.landmark, Vec3(kLandmarkScale), Color(1.f));
      mark->transform.SetLocalPosition(pos + Vec3(0.f, top, 0.f));
    }
  }
  if (r.shore.edge.empty()) return;
  for (int i = 0; i < r.shore.edgeCount; ++i) {
    float along = gen.Range(-kEdgeAlong, kEdgeAlong);
    float depth = gen.Range(kEdgeNear, kEdgeFar);
    Vec3 pos;
    switch (i % 4) {
      case 0:
        pos = {depth, 0.f, along};
        break;
      case 1:
        pos = {along, 0.f, depth};
        break;
      case 2:
        pos = {-depth, 0.f, along};
        break;
      default:
        pos = {along, 0.f, -depth};
        break;
    }
    AddProp(shore, r.shore.edge[static_cast<size_t>(i) % r.shore.edge.size()], pos, gen, r.shore.palmTint);
  }
}

// The wall and the cargo ships meet only each other: the wall holds the whole sea, and without a
// layer of their own every swallowable object would be a trigger pair with it all match long.

void AddCargoLanes(GameObject& root, const MapRecipe& r) {
  for (int layer = 0; layer < 32; ++layer)
    if (layer != layers::kLane) Physics::IgnoreLayerCollision(layers::kLane, layer);
  GameObject* lanes = GameObject::Create("CargoLanes", &root.transform);
  GameObject* wall = GameObject::Create("Wall", &lanes->transform);
  wall->SetTag(tags::kWall);
  wall->SetLayer(layers::kLane);
  auto* box = wall->AddComponent<BoxCollider>(Vec3(2.f * kWallHalfX, kWallHeight, 2.f * kWallHalfZ));
  box->SetTrigger(true);

  // Ships heading +z restart at the south line, ships heading -z at the north line.
  GameObject* south = GameObject::Create("RestartSouth", &lanes->transform);
  south->transform.SetLocalPosition({0.f, 0.f, -kRestartZ});
  GameObject* north = GameObject::Create("RestartNorth", &lanes->transform);
  north->transform.SetLocalPosition({0.f, 0.f, kRestartZ});

  for (int i = 0; i < r.movers.cargoShips; ++i) {
    bool northbound = i % 2 == 0;
    // A second ship in a lane runs half a lane behind the first; the lanes are offset by a quarter.
    float progress = 0.5f * static_cast<float>(i / 2) + (northbound ? 0.f : 0.25f);
    float z = -kRestartZ + progress * 2.f * kRestartZ;
    GameObject* ship = GameObject::Create("CargoShip", &lanes->transform);
    ship->SetLayer(layers::kLane);
    ship->transform.SetLocalPosition({northbound ? kLaneX : -kLaneX, 0.f, northbound ? z : -z});
    ship->transform.SetLocalRotation(Yaw(northbound ? 0.f : 180.f));
    ship->transform.SetLocalScale(Vec3(kCargoScale));
    // The collider is what makes the contact with the wall that ends when the ship leaves it.
    ship->AddComponent<BoxCollider>(kCargoFootprint, Vec3(0.f, 0.5f, 0.f));
    auto* loop = ship->AddComponent<MoveLoop>();
    loop->defaultPos = northbound ? &south->transform : &north->transform;
    loop->moveSpeed = kCargoSpeed;
    loop->direction = 0;
    AddModel(&ship->transform, "Model", "CargoShip", Vec3(1.f), Color(1.f));
  }
}

void AddOrbitShips(GameObject& root, const MapRecipe& r, GameObject* sun) {
  GameObject* ships = GameObject::Create("Ships", &root.transform);
  size_t n = std::min(r.movers.orbitSpeeds.size(), std::size(kOrbitRadii));
  for (size_t i = 0; i < n; ++i) {
    float radius = kOrbitRadii[i];
    float angle = glm::radians(20.f + 360.f * static_cast<float>(i) / static_cast<float>(n));
    // Alternate senses; each ship has its own orbit so that they never meet.
    Direction dir = i % 2 == 0 ? Direction::Down : Direction::Up;
    Vec3 pos{radius * std::sin(angle), 0.f, radius * std::cos(angle)};
    // A turn about +y (Up) carries a point from +z towards +x.
    Vec3 tangent{std::cos(angle), 0.f, -std::sin(angle)};
    if (dir == Direction::Down) tangent = -tangent;
    GameObject* ship = GameObject::Create("CircleShip", &ships->transform);
    ship->transform.SetLocalPosition(pos);
    ship->transform.SetLocalRotation(LookRotation(tangent, kUp));
    auto* sc = ship->AddComponent<ShipController>();
    sc->Sun = sun;
    sc->speed = r.movers.orbitSpeeds[i];
    sc->direction = dir;
    AddModel(&ship->transform, "Model", kOrbitModels[i % std::size(kOrbitModels)], Vec3(kOrbitShipScale),
             Color(1.f));
  }
}

// Spots well inside the sea, kept apart where the draws allow.
std::vector<Vec3> PickupSpots(int count, RandomGenerator& gen) {
  std::vector<Vec3> spots;
  for (int i = 0; i < count; ++i) {
    Vec3 p{0.f};
    for (int t = 0; t < kPickupTries; ++t) {
      p = {gen.Range(-kPickupRange, kPickupRange), kPickupHeight, gen.Range(-kPickupRange, kPickupRange)};
      bool apart = true;
      for (const Vec3& q : spots)
        if (glm::length(q - p) < kPickupSpacing) apart = false;
      if (apart) break;
    }
    spots.push_back(p);
  }
  return spots;
}

ParticleSystem* AddSparkle(Transform* parent, const Color& color) {
  GameObject* go = GameObject::Create("Particles", parent);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->color = color;
  ps->loop = true;
  ps->burst = 16;
  ps->speed = 1.5f;
  return ps;
}

void AddPickUps(GameObject& root, const MapRecipe& r, RandomGenerator& gen) {
  Transform* parent = &GameObject::Create("PickUps", &root.transform)->transform;
  std::vector<Vec3> spots =
      PickupSpots(r.movers.speedBuffs + static_cast<int>(r.movers.scaleBuffs.size()), gen);
  size_t next = 0;
  for (int i = 0; i < r.movers.speedBuffs; ++i) {
    GameObject* go = GameObject::Create("SpeedBuff", parent);
    go->transform.SetLocalPosition(spots[next++]);
    go->AddComponent<SphereCollider>(kPickupRadius)->SetTrigger(true);
    auto* sb = go->AddComponent<SpeedBuff>();
    sb->duration = kBuffSeconds;
    sb->speed = kStarSpin;
    // With the effect set, taking the pick-up removes it.
    sb->buff = AddSparkle(&go->transform, Rgb(1.f, 0.85f, 0.2f));
    // The star spins about its own forward axis, so it turns on a pivot at its middle.
    GameObject* star = GameObject::Create("SpeedStar", &go->transform);
    float half = 0.5f * MeshTop("SpeedStar") * kStarScale;
    star->transform.SetLocalPosition({0.f, kStarLift + half, 0.f});
    GameObject* model = AddModel(&star->transform, "Model", "SpeedStar", Vec3(kStarScale), Color(1.f));
    model->transform.SetLocalPosition({0.f, -half, 0.f});
    sb->star = star;
  }
  for (const char* kind : r.movers.scaleBuffs) {
    GameObject* go = GameObject::Create("ScaleBuff", parent);
    go->transform.SetLocalPosition(spots[next++]);
    go->AddComponent<SphereCollider>(kPickupRadius)->SetTrigger(true);
    auto* sb = go->AddComponent<ScaleBuff>();
    sb->duration = kBuffSeconds;
    sb->currentBuff = kind;
    bool speed = std::string(kind) == "speed";
    Color gemTint = speed ? Rgb(1.f, 0.65f, 0.25f) : Rgb(0.6f, 0.9f, 1.f);
    GameObject* gem = AddModel(&go->transform, "Model", "ScaleGem", Vec3(kGemScale), gemTint);
    gem->transform.SetLocalPosition({0.f, kStarLift, 0.f});
    auto* spin = gem->AddComponent<AnimationPlayer>();
    spin->motion = AnimationPlayer::Motion::Spin;
    spin->amplitude = 1.f;
    // The pick-up removes the object two levels above its effect: root/Effect/Particles.
    GameObject* effect = GameObject::Create("Effect", &go->transform);
    sb->buff = AddSparkle(&effect->transform, gemTint);
  }
}

// Floats in a line along the four sides of the sea square, just beyond where whirlpools stop. They
// carry no collider: nothing swallows them and nothing runs into them.
void AddSeaEdge(GameObject& root, const MapRecipe& r) {
  Transform* edge = &GameObject::Create("SeaEdge", &root.transform)->transform;
  const float h = kSeaHalfSize + kEdgeMargin;
  const int perSide = static_cast<int>(std::ceil(2.f * h / kEdgeSpacing));
  int k = 0;
  for (int side = 0; side < 4; ++side) {
    for (int i = 0; i < perSide; ++i) {
      float along = -h + 2.f * h * static_cast<float>(i) / static_cast<float>(perSide);
      Vec3 pos = side == 0   ? Vec3(along, 0.f, h)
                 : side == 1 ? Vec3(h, 0.f, -along)
                 : side == 2 ? Vec3(-along, 0.f, -h)
                             : Vec3(-h, 0.f, along);
      const Color& tint = (k++ % 2 == 0) ? r.edge.first : r.edge.second;
      GameObject* mark = AddModel(edge, "Mark", r.edge.model, Vec3(r.edge.scale), tint);
      mark->transform.SetLocalPosition(pos);
      mark->transform.SetLocalRotation(Yaw(static_cast<float>(side) * 90.f));
    }
  }
}

void BuildMap(GameObject& root, const MapRecipe& r) {
  AddLook(root, r);
  root.AddComponent<SeaBounds>()->halfSize = kSeaHalfSize;
  RandomGenerator gen(r.seed);
  AddObstacles(root, r);
  AddWater(root, r);
  GameObject* sun = AddSun(root, r);
  AddShore(root, r, gen);
  AddSeaEdge(root, r);
  AddCargoLanes(root, r);
  AddOrbitShips(root, r, sun);
  AddPickUps(root, r, gen);
}

}  // namespace

void RegisterMaps() {
  for (int32_t n = 1; n <= map_table::kCount; ++n) ::RegisterMap(n, map_table::kRows[n - 1].sea);
  for (const MapRecipe& r : Recipes()) {
    const bool used =
        std::any_of(std::begin(map_table::kRows), std::end(map_table::kRows),
                    [&r](const map_table::Row& row) { return std::string(row.sea) == r.title; });
    if (!used)
      Log::Warn(std::string("Maps: the recipe \"") + r.title + "\" is the sea of no map in the map table");
  }
}

}  // namespace map_content

bool RegisterMap(int32_t number, const std::string& sea) {
  for (const map_content::MapRecipe& r : map_content::Recipes()) {
    if (sea != r.title) continue;
    const map_content::MapRecipe* recipe = &r;
    Assets::RegisterTemplate(map_table::SeaPath(number),
                             [recipe](GameObject& root) { map_content::BuildMap(root, *recipe); });
    return true;
  }
  Log::Warn("Maps: map " + std::to_string(number) + " is to be the sea \"" + sea +
            "\", which no recipe is titled; it has no template");
  return false;
}
