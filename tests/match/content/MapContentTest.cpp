/*
 * Builds the maps from their registered templates and checks the resulting object trees against
 * the rules that play depends on: what can be swallowed, where pick-ups, ships and shore props
 * lie, and how the edge of the sea is marked. The fixtures register the content first, because a
 * template can only be instantiated once it is known. One suite runs the same checks for every map
 * number; the other compares the maps with each other, tries a title without a recipe and follows
 * the ships that restart. Scattered obstacles appear only after a first step, so the checks that
 * include them come after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "match/MoveManager.h"
#include "match/ObstacleController.h"
#include "match/ScaleBuff.h"
#include "match/SpeedBuff.h"
#include "match/content/MapContent.h"
#include "match/content/MapLook.h"
#include "match/content/SeaBounds.h"
#include "platform/assets/Assets.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderers.h"
#include "profile/MapTable.h"
#include "support/SceneFixture.h"

using namespace tw;

namespace {

constexpr int kSwallowableLayer = 9;
// Half the side of the sea square, which is centred on the origin: whirlpools stay within -110 to
// 110 on x and z.
constexpr float kSeaHalf = 110.f;
// A whirlpool of size s shows about (s + 1) × 1.6 units across; Level L needs size L + 1.
float EaterDiameter(int level) {
  // Size L + 1 put into (s + 1) × 1.6 gives (L + 2) × 1.6. A whirlpool that may take Level 1 is
  // thus 4.8 units across.
  return (static_cast<float>(level) + 2.f) * 1.6f;
}

// Visits the object itself first, then everything below it, depth first. The callback runs while
// the child lists are being walked, so it should only look and not attach or remove children.
void ForEachObject(GameObject* go, const std::function<void(GameObject*)>& fn) {
  fn(go);
  for (Transform* c : go->transform.Children()) ForEachObject(c->gameObject, fn);
}

// Gathers the components of one type from the whole tree below root. The scene keeps ownership, so
// the pointers are good only as long as the map exists.
template <class T>
std::vector<T*> All(GameObject* root) {
  std::vector<T*> out;
  root->GetComponentsInChildren<T>(out, true);
  return out;
}

// Looks one level down and returns the first match or null. An object of the same name deeper in
// the tree does not count, so the tests also pin where Water, Shore, SeaEdge and Model hang.
GameObject* DirectChild(GameObject* go, const std::string& name) {
  for (Transform* c : go->transform.Children())
    if (c->gameObject->name == name) return c->gameObject;
  return nullptr;
}

// The contract the devour scan, the rivals and the scatterer rely on.
void ExpectSwallowable(GameObject* go) {
  // This runs for hundreds of objects, and the trace adds the name of the one that failed to each
  // message.
  SCOPED_TRACE(go->name);
  EXPECT_EQ(go->Layer(), kSwallowableLayer);
  EXPECT_EQ(go->Tag(), "Obstacle");
  EXPECT_NE(go->GetComponent<Rigidbody>(), nullptr);
  MoveManager* mm = go->GetComponent<MoveManager>();
  // A failed ASSERT returns from this helper only, so the caller goes on to the next object.
  ASSERT_NE(mm, nullptr);
  EXPECT_GE(mm->Level, 1);
  EXPECT_GE(mm->score, 1);
  Collider* col = go->GetComponent<Collider>();
  ASSERT_NE(col, nullptr);
  EXPECT_FALSE(col->IsTrigger());
  GameObject* model = DirectChild(go, "Model");
  ASSERT_NE(model, nullptr);
  EXPECT_NE(model->GetComponent<MeshRenderer>(), nullptr);
  // It must fit into the smallest whirlpool allowed to take it.
  Vec3 size = col->Bounds().Size();
  // Only the footprint counts, not the height. At Level 1 the longer side may measure at most 4.8.
  EXPECT_LE(std::max(size.x, size.z), EaterDiameter(mm->Level)) << "Level " << mm->Level;
  // A collider without extent would pass the upper limit, so the shorter side must be above zero.
  EXPECT_GT(std::min(size.x, size.z), 0.f);
}

// The parameter is the map's number, counted from 1, which also forms the template's path.
class MapTemplateTest : public SceneFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    RegisterMapContent();
  }
  GameObject* BuildMap(int n) { return Instantiate(Assets::GetTemplate("Map/Map" + std::to_string(n))); }
};

TEST_P(MapTemplateTest, BuildsAFullSeaThatKeepsToTheContentRules) {
  GameObject* map = BuildMap(GetParam());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->transform.Position(), Vec3(0.f));
  MapLook* look = map->GetComponent<MapLook>();
  ASSERT_NE(look, nullptr);
  SeaBounds* bounds = map->GetComponent<SeaBounds>();
  ASSERT_NE(bounds, nullptr);
  EXPECT_FLOAT_EQ(bounds->halfSize, kSeaHalf);

  GameObject* water = DirectChild(map, "Water");
  ASSERT_NE(water, nullptr);
  auto* waterRenderer = water->GetComponent<MeshRenderer>();
  ASSERT_NE(waterRenderer, nullptr);
  ASSERT_NE(waterRenderer->material, nullptr);
  EXPECT_EQ(waterRenderer->material->color, look->water);
  EXPECT_NEAR(water->transform.LossyScale().x, 400.f, 50.f);
  EXPECT_NEAR(water->transform.LossyScale().z, 400.f, 50.f);

  auto controllers = All<ObstacleController>(map);
  ASSERT_EQ(controllers.size(), 1u);
  ObstacleController* oc = controllers[0];
  // The controller's children are counted below, so it needs an object of its own; on the map's
  // root, Water and Shore would be counted too.
  EXPECT_NE(oc->gameObject, map);
  EXPECT_FALSE(oc->obstacleMaterials.empty());
  ASSERT_FALSE(oc->obstacles.empty());
  ASSERT_FALSE(oc->bigFish.empty());
  ASSERT_FALSE(oc->special.empty());
  // Checks every template once, because the scatter is not certain to use each of them. The single
  // copies are destroyed again so that they do not stay in the scene.
  for (auto* list : {&oc->obstacles, &oc->bigFish, &oc->special}) {
    for (const TemplatePtr& t : *list) {
      ASSERT_NE(t, nullptr);
      GameObject* one = Instantiate(t);
      ASSERT_NE(one, nullptr);
      ExpectSwallowable(one);
      Destroy(one);
    }
  }

  StepFrames(1);  // the scatterer runs in its start step
  EXPECT_EQ(oc->transform->ChildCount(), 250);

  // Everything on the swallowable layer is a proper swallowable, and nothing else sits there.
  ForEachObject(map, [](GameObject* go) {
    if (go->Layer() == kSwallowableLayer) ExpectSwallowable(go);
    // The other direction: something with a MoveManager on a different layer would slip past the
    // check above unseen.
    if (go->GetComponent<MoveManager>()) {
      EXPECT_EQ(go->Layer(), kSwallowableLayer) << go->name;
    }
  });

  // Pick-ups: taking one removes it, so its effect must hang below the object that goes.
  auto speedBuffs = All<SpeedBuff>(map);
  EXPECT_GE(speedBuffs.size(), 4u);
  EXPECT_LE(speedBuffs.size(), 6u);
  for (SpeedBuff* sb : speedBuffs) {
    Collider* c = sb->gameObject->GetComponent<Collider>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->IsTrigger());
    EXPECT_TRUE(c->IsSphere());
    ASSERT_NE(sb->buff, nullptr);
    // The effect hangs directly below the pick-up, while the star may sit at any depth beneath it.
    // ScaleBuff differs: its effect hangs two levels down, as checked further on.
    EXPECT_EQ(sb->buff->transform->Parent(), sb->transform);
    ASSERT_NE(sb->star, nullptr);
    EXPECT_TRUE(sb->star->transform.IsChildOf(sb->transform));
    EXPECT_FLOAT_EQ(sb->duration, 5.f);
    // On the swallowable layer a pick-up would have to meet the contract above, which its trigger
    // collider breaks.
    EXPECT_NE(sb->gameObject->Layer(), kSwallowableLayer);
  }
  auto scaleBuffs = All<ScaleBuff>(map);
  EXPECT_GE(scaleBuffs.size(), 2u);
  EXPECT_LE(scaleBuffs.size(), 3u);
  for (ScaleBuff* sb : scaleBuffs) {
    Collider* c = sb->gameObject->GetComponent<Collider>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->IsTrigger());
    ASSERT_NE(sb->buff, nullptr);
    Transform* up1 = sb->buff->transform->Parent();
    ASSERT_NE(up1, nullptr);
    // There is one object between the pick-up and its effect here, so the parent's parent is
    // compared.
    EXPECT_EQ(up1->Parent(), sb->transform);
    EXPECT_TRUE(sb->currentBuff == "speed" || sb->currentBuff == "scale") << sb->currentBuff;
    EXPECT_FLOAT_EQ(sb->duration, 5.f);
  }
  std::vector<Transform*> picks;
  for (auto* sb : speedBuffs) picks.push_back(sb->transform);
  for (auto* sb : scaleBuffs) picks.push_back(sb->transform);
  for (Transform* t : picks) {
    Vec3 p = t->Position();
    // The larger of |x| and |z| tells how far out a point lies in a square. A limit of 100 keeps
    // pick-ups 10 units inside the edge at 110.
    EXPECT_LE(std::max(std::fabs(p.x), std::fabs(p.z)), 100.f) << "pick-ups lie where whirlpools go";
  }

  // Movers along z restart at a line inside the wall they leave.
  std::vector<BoxCollider*> walls;
  for (BoxCollider* b : All<BoxCollider>(map))
    if (b->gameObject->CompareTag("Wall")) walls.push_back(b);
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_TRUE(walls[0]->IsTrigger());
  Bounds wall = walls[0]->Bounds();
  // The wall has to reach at least to a corner of the sea, and the lanes checked next lie beyond
  // that.
  EXPECT_TRUE(wall.Contains({kSeaHalf, 0.f, kSeaHalf}));
  auto loops = All<MoveLoop>(map);
  EXPECT_GE(loops.size(), 2u);
  EXPECT_LE(loops.size(), 4u);
  for (MoveLoop* m : loops) {
    EXPECT_NE(m->gameObject->GetComponent<Collider>(), nullptr);
    ASSERT_NE(m->defaultPos, nullptr);
    // Only z comes from defaultPos; x and y stay those of the mover. If this point lay outside the
    // wall, the mover would restart without being inside the volume it is meant to leave.
    Vec3 restart{m->transform->Position().x, m->transform->Position().y, m->defaultPos->Position().z};
    EXPECT_TRUE(wall.Contains(restart));
    EXPECT_TRUE(wall.Contains(m->transform->Position()));
    // The lanes run beside the sea: inside the wall, yet more than 110 from the middle on x, so
    // these ships do not cross the playing area.
    EXPECT_GT(std::fabs(m->transform->Position().x), kSeaHalf);
  }

  // Circling ships orbit the sun well clear of the sea square's corners.
  auto ships = All<ShipController>(map);
  EXPECT_GE(ships.size(), 2u);
  EXPECT_LE(ships.size(), 3u);
  for (ShipController* s : ships) {
    ASSERT_NE(s->Sun, nullptr);
    EXPECT_EQ(s->Sun->name, "Sun");
    EXPECT_GE(s->speed, 5.f);
    EXPECT_LE(s->speed, 15.f);
    Vec3 d = s->transform->Position() - s->Sun->transform.Position();
    // The corners of the square lie 110 × √2, about 155.6, from its middle, further out than its
    // sides. A plain 110 would let an orbit cut across them.
    EXPECT_GT(std::hypot(d.x, d.z), kSeaHalf * std::sqrt(2.f));
  }

  // Shore props stand outside the sea square.
  GameObject* shore = DirectChild(map, "Shore");
  ASSERT_NE(shore, nullptr);
  EXPECT_GT(shore->transform.ChildCount(), 4);
  for (Transform* prop : shore->transform.Children()) {
    Vec3 p = prop->Position();
    // One coordinate beyond 110 is enough to stand outside the square. The position of the prop is
    // tested, not its extent.
    EXPECT_GT(std::max(std::fabs(p.x), std::fabs(p.z)), kSeaHalf) << prop->gameObject->name;
  }
}

// The whirlpools stop at the square's edge, so the edge must be seen: a closed line of floats just
// beyond it, which nothing swallows or runs into.
TEST_P(MapTemplateTest, AVisibleLineMarksWhereTheSeaEnds) {
  GameObject* map = BuildMap(GetParam());
  GameObject* edge = DirectChild(map, "SeaEdge");
  ASSERT_NE(edge, nullptr);
  const float bound = map->GetComponent<SeaBounds>()->halfSize;
  // Indices 0 and 1 are the sides at positive and negative z and hold x values; 2 and 3 are those
  // at positive and negative x and hold z values.
  std::vector<std::vector<float>> sides(4);  // positions along each side
  for (Transform* mark : edge->transform.Children()) {
    Vec3 p = mark->Position();
    const float ax = std::fabs(p.x), az = std::fabs(p.z);
    // With a bound of 110 each mark has to lie in the band from 110 to 113.
    EXPECT_GE(std::max(ax, az), bound) << "outside where whirlpools go";
    EXPECT_LE(std::max(ax, az), bound + 3.f) << "right at the edge";
    auto* mesh = mark->gameObject->GetComponentInChildren<MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_NE(mesh->mesh, nullptr);
    // The larger coordinate decides the side. Both comparisons include equality, so a mark exactly
    // on a corner counts for both sides that meet there.
    if (az >= ax) sides[p.z > 0 ? 0 : 1].push_back(p.x);
    if (ax >= az) sides[p.x > 0 ? 2 : 3].push_back(p.z);
  }
  EXPECT_TRUE(All<Collider>(edge).empty());
  for (auto& side : sides) {
    ASSERT_FALSE(side.empty());
    // The marks come in the order of the children, so they are sorted before the gaps between
    // neighbours mean anything.
    std::sort(side.begin(), side.end());
    // The ends are checked apart from the gaps: a side must begin at -102 or before and reach 102,
    // or a line with even spacing could still stop short of the corners.
    EXPECT_LE(side.front(), -bound + 8.f);
    EXPECT_GE(side.back(), bound - 8.f);
    for (size_t i = 1; i < side.size(); ++i) EXPECT_LE(side[i] - side[i - 1], 8.f) << "no gap in the line";
  }
}

// Range leaves out its end, so kCount + 1 is needed to include the last map.
INSTANTIATE_TEST_SUITE_P(AllMaps, MapTemplateTest, ::testing::Range(1, map_table::kCount + 1));

class MapLooksTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    RegisterMapContent();
  }
};

// Collects each map's colours in sets, which drop duplicates: a set as large as the number of maps
// proves that no two share a look.
TEST_F(MapLooksTest, EachMapHasItsOwnLookAndTheLoadedOneIsActive) {
  std::set<std::tuple<float, float, float>> waters, skies;
  std::set<std::tuple<const void*, float, float, float>> edges;
  for (int n = 1; n <= map_table::kCount; ++n) {
    GameObject* map = Instantiate(Assets::GetTemplate("Map/Map" + std::to_string(n)));
    ASSERT_NE(map, nullptr);
    const MapLook* look = MapLook::Active();
    // The map before was switched off at the end of its round, so the active look has to be the
    // one just built.
    ASSERT_EQ(look, map->GetComponent<MapLook>());
    waters.insert({look->water.x, look->water.y, look->water.z});
    // The sea's edge is dressed to suit the map.
    GameObject* edge = DirectChild(map, "SeaEdge");
    ASSERT_NE(edge, nullptr);
    ASSERT_GT(edge->transform.ChildCount(), 0);
    auto* first = edge->transform.GetChild(0)->gameObject->GetComponentInChildren<MeshRenderer>();
    ASSERT_NE(first, nullptr);
    // The mesh and the tint together make the look, so two maps may share a mesh if they tint it
    // differently. Only the first mark of each edge is compared.
    edges.insert({first->mesh.get(), first->tint.x, first->tint.y, first->tint.z});
    skies.insert({look->sky.x, look->sky.y, look->sky.z});
    // Switched off rather than destroyed, which clears the active look while the earlier map still
    // holds its meshes. Their addresses therefore stay distinct in the set.
    map->SetActive(false);
    EXPECT_EQ(MapLook::Active(), nullptr);
  }
  EXPECT_EQ(waters.size(), static_cast<size_t>(map_table::kCount));
  EXPECT_EQ(skies.size(), static_cast<size_t>(map_table::kCount));
  EXPECT_EQ(edges.size(), static_cast<size_t>(map_table::kCount));
}

// The map table names each map's recipe by title: every map finds its recipe and every recipe its
// map, and a title no recipe has is one log line and no template rather than a read past the list.
TEST_F(MapLooksTest, EachMapFindsItsRecipeAndAnUnknownSeaIsLoggedNotBuilt) {
  // SetUp has registered all the maps by now, so a title in the table without a recipe would
  // already have been logged.
  EXPECT_EQ(LogCount("Maps:"), 0);
  for (int n = 1; n <= map_table::kCount; ++n) EXPECT_TRUE(Assets::HasTemplate(map_table::SeaPath(n))) << n;
  // The first number past the table, so the attempt cannot collide with a template that is already
  // registered.
  const int beyond = map_table::kCount + 1;
  EXPECT_FALSE(Assets::HasTemplate(map_table::SeaPath(beyond)));
  EXPECT_FALSE(RegisterMap(beyond, "No Such Sea"));
  EXPECT_EQ(LogCount("Maps: map " + std::to_string(beyond) + " is to be the sea \"No Such Sea\""), 1);
  // Counts every line with this prefix, so the refusal must not log anything besides the line
  // matched above.
  EXPECT_EQ(LogCount("Maps:"), 1);
  EXPECT_FALSE(Assets::HasTemplate(map_table::SeaPath(beyond)));
}

TEST_F(MapLooksTest, CargoShipRestartsAfterLeavingTheWall) {
  GameObject* map = Instantiate(Assets::GetTemplate("Map/Map1"));
  ASSERT_NE(map, nullptr);
  // Lets the objects run their start step before they are moved.
  StepFrames(1);
  auto loops = All<MoveLoop>(map);
  ASSERT_FALSE(loops.empty());
  BoxCollider* wall = nullptr;
  for (BoxCollider* b : All<BoxCollider>(map))
    if (b->gameObject->CompareTag("Wall")) wall = b;
  ASSERT_NE(wall, nullptr);
  for (MoveLoop* m : loops) {
    // Put the ship a little before the end of the wall it heads for.
    Vec3 p = m->transform->Position();
    // Ships may travel either way along z, so the sign of the forward direction picks the end of
    // the wall they approach.
    float heading = m->transform->Forward().z > 0.f ? 1.f : -1.f;
    float end = heading > 0.f ? wall->Bounds().Max().z : wall->Bounds().Min().z;
    // Five units short of that end, whichever way the ship heads: below the maximum when going up,
    // above the minimum when going down. Only z changes, so it stays in its lane.
    m->transform->SetPosition({p.x, p.y, end - heading * 5.f});
  }
  StepSeconds(3.f);
  for (MoveLoop* m : loops) {
    float restart = m->defaultPos->Position().z;
    // Back near its restart line, moving on from there.
    EXPECT_LT(std::fabs(m->transform->Position().z - restart), m->moveSpeed * 3.f)
        << "restart " << restart << " now " << m->transform->Position().z;
  }
}

}  // namespace
