#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <utility>

#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "support/SceneFixture.h"

using namespace tw;

namespace {

// A collider's solid worked out independently of the physics code: straight from the object's
// world matrix, with the box as its centre and three half-edge vectors.
struct Solid {
  bool sphere = false;
  Vec3 c{0.f};
  Vec3 u[3];
  float r = 0.f;
};

Solid SolidOf(const Collider* col, float grow) {
  const Mat4& m = col->transform->LocalToWorld();
  Solid s;
  s.c = Vec3(m * Vec4(col->Center(), 1.f));
  if (col->IsSphere()) {
    float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
    s.sphere = true;
    s.r = static_cast<const SphereCollider*>(col)->Radius() * scale * grow;
  } else {
    Vec3 size = static_cast<const BoxCollider*>(col)->Size();
    for (int i = 0; i < 3; ++i) {
      Vec3 e(0.f);
      e[i] = size[i] * 0.5f;
      s.u[i] = (Vec3(m * Vec4(col->Center() + e, 1.f)) - s.c) * grow;
    }
  }
  return s;
}

// Box coordinates of p: each in [-1, 1] inside the box.
Vec3 BoxCoords(const Solid& b, const Vec3& p) {
  Vec3 d = p - b.c;
  return {glm::dot(d, b.u[0]) / glm::dot(b.u[0], b.u[0]), glm::dot(d, b.u[1]) / glm::dot(b.u[1], b.u[1]),
          glm::dot(d, b.u[2]) / glm::dot(b.u[2], b.u[2])};
}

float Distance(const Solid& s, const Vec3& p) {
  if (s.sphere) return std::max(0.f, glm::length(p - s.c) - s.r);
  Vec3 a = glm::clamp(BoxCoords(s, p), Vec3(-1.f), Vec3(1.f));
  return glm::length(p - (s.c + a.x * s.u[0] + a.y * s.u[1] + a.z * s.u[2]));
}

// Does the segment p0-p1 meet the solid box?
bool SegmentHitsBox(const Solid& b, const Vec3& p0, const Vec3& p1) {
  Vec3 a0 = BoxCoords(b, p0), a1 = BoxCoords(b, p1);
  float lo = 0.f, hi = 1.f;
  for (int i = 0; i < 3; ++i) {
    float d = a1[i] - a0[i];
    if (std::fabs(d) < 1e-9f) {
      if (std::fabs(a0[i]) > 1.f) return false;
      continue;
    }
    float t0 = (-1.f - a0[i]) / d, t1 = (1.f - a0[i]) / d;
    if (t0 > t1) std::swap(t0, t1);
    lo = std::max(lo, t0);
    hi = std::min(hi, t1);
    if (lo > hi) return false;
  }
  return true;
}

// Two convex solids meet exactly when an edge of one meets the other (containment included).
bool EdgesHit(const Solid& a, const Solid& b) {
  for (int axis = 0; axis < 3; ++axis) {
    int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
    for (float s1 : {-1.f, 1.f})
      for (float s2 : {-1.f, 1.f}) {
        Vec3 mid = a.c + s1 * a.u[o1] + s2 * a.u[o2];
        if (SegmentHitsBox(b, mid - a.u[axis], mid + a.u[axis])) return true;
      }
  }
  return false;
}

bool SolidsTouch(const Solid& a, const Solid& b) {
  if (a.sphere && b.sphere) return glm::length(a.c - b.c) <= a.r + b.r;
  if (a.sphere) return Distance(b, a.c) <= a.r;
  if (b.sphere) return Distance(a, b.c) <= b.r;
  return EdgesHit(a, b) || EdgesHit(b, a);
}

// 1 touching, 0 apart, -1 too close to call.
int Oracle(const Collider* a, const Collider* b) {
  bool in = SolidsTouch(SolidOf(a, 1.002f), SolidOf(b, 1.002f));
  bool out = SolidsTouch(SolidOf(a, 0.998f), SolidOf(b, 0.998f));
  return in == out ? (in ? 1 : 0) : -1;
}

// Keeps, per (own collider, other collider), whether this object was told they touch; notes any
// entry for a pair already in, or exit for a pair not in.
struct PairLog {
  std::map<std::pair<unsigned long long, unsigned long long>, int> in;
  int entries = 0;
  int misordered = 0;
};

class PairRecorder : public Behaviour {
 public:
  explicit PairRecorder(PairLog* log) : _log(log) {}
  void OnTriggerEnter(Collider& other) override {
    ++_log->entries;
    if (_log->in[Key(other)]++ != 0) ++_log->misordered;
  }
  void OnTriggerExit(Collider& other) override {
    if (_log->in[Key(other)]-- != 1) ++_log->misordered;
  }

 private:
  std::pair<unsigned long long, unsigned long long> Key(const Collider& other) const {
    return {gameObject->GetComponent<Collider>()->Serial(), other.Serial()};
  }
  PairLog* _log;
};

Vec3 RandomVec(RandomGenerator& rng, float lo, float hi) {
  return {rng.Range(lo, hi), rng.Range(lo, hi), rng.Range(lo, hi)};
}

class PhysicsQueryTest : public SceneFixture {
 protected:
  // Boxes and spheres, half of them triggers, on a few layers; some under rotated and uniformly
  // scaled (sometimes mirrored) parents, each with its own rotation, non-uniform scale and centre.
  void BuildRandomScene(int count, float spread, PairLog* log = nullptr) {
    RandomGenerator rng(777);
    const int layers[] = {0, 3, 9};
    for (int k = 0; k < count; ++k) {
      Transform* parent = nullptr;
      if (rng.Value01() < 0.4f) {
        GameObject* p = GameObject::Create("P");
        p->transform.SetPosition(RandomVec(rng, -spread, spread));
        p->transform.SetEulerAngles(RandomVec(rng, -180.f, 180.f));
        float s = rng.Range(0.5f, 2.f) * (rng.Value01() < 0.15f ? -1.f : 1.f);
        p->transform.SetLocalScale(Vec3(s));
        parent = &p->transform;
      }
      std::string name = "C";
      name += std::to_string(k);
      GameObject* go = GameObject::Create(name, parent);
      go->transform.SetLocalPosition(RandomVec(rng, -spread, spread) * (parent ? 0.3f : 1.f));
      go->transform.SetLocalEulerAngles(RandomVec(rng, -180.f, 180.f));
      go->transform.SetLocalScale(RandomVec(rng, 0.3f, 2.5f));
      go->SetLayer(layers[rng.RangeExclusive(0, 3)]);
      Collider* c;
      if (rng.Value01() < 0.5f)
        c = go->AddComponent<BoxCollider>(RandomVec(rng, 0.2f, 3.f), RandomVec(rng, -1.f, 1.f));
      else
        c = go->AddComponent<SphereCollider>(rng.Range(0.1f, 2.f), RandomVec(rng, -1.f, 1.f));
      c->SetTrigger(rng.Value01() < 0.5f);
      if (log) go->AddComponent<PairRecorder>(log);
      colliders.push_back(c);
    }
  }

  // Compares one query with the brute force; returns how many it found.
  int CheckQuery(const Vec3& centre, float radius, unsigned mask) {
    std::vector<Collider*> got = Physics::OverlapSphere(centre, radius, mask);
    std::set<Collider*> gotSet(got.begin(), got.end());
    EXPECT_EQ(gotSet.size(), got.size()) << "no collider twice";
    EXPECT_TRUE(std::is_sorted(got.begin(), got.end(),
                               [](Collider* a, Collider* b) { return a->Serial() < b->Serial(); }));
    for (Collider* c : colliders) {
      if (!(mask & (1u << c->gameObject->Layer()))) {
        EXPECT_EQ(gotSet.count(c), 0u);
        continue;
      }
      float d = Distance(SolidOf(c, 1.f), centre);
      if (std::fabs(d - radius) < 2e-3f * std::max(1.f, radius)) continue;  // too close to call
      EXPECT_EQ(gotSet.count(c) > 0, d <= radius)
          << c->gameObject->name << (c->IsSphere() ? " sphere" : " box") << " d=" << d << " r=" << radius;
      if (d <= radius && c->IsTrigger() && gotSet.count(c)) ++triggersFound;
    }
    return static_cast<int>(got.size());
  }

  std::vector<Collider*> colliders;
  int triggersFound = 0;
  PairLog log;  // outlives the engine, whose teardown still reports exits
};

TEST_F(PhysicsQueryTest, OverlapSphereMatchesBruteForceAndSeesMovesBetweenSteps) {
  BuildRandomScene(120, 8.f);
  RandomGenerator rng(99);
  const unsigned masks[] = {Physics::kAllLayers, 1u << 9, (1u << 0) | (1u << 3)};
  int found = 0;
  for (int round = 0; round < 3; ++round) {
    for (int q = 0; q < 150; ++q)
      found += CheckQuery(RandomVec(rng, -10.f, 10.f), rng.Range(0.f, 4.f), masks[q % 3]);
    // Move, turn and rescale a third of the objects without a physics step in between.
    for (size_t k = 0; k < colliders.size(); k += 3) {
      Transform& t = *colliders[k]->transform;
      t.SetPosition(t.Position() + RandomVec(rng, -3.f, 3.f));
      t.Rotate(Normalized(RandomVec(rng, -1.f, 1.f) + Vec3(0.f, 0.01f, 0.f)), rng.Range(0.f, 90.f));
      t.SetLocalScale(RandomVec(rng, 0.3f, 2.5f));
    }
    if (round == 1) StepFrames(1, 0.02f);
  }
  EXPECT_GT(found, 300) << "the queries must actually find things";
  EXPECT_GT(triggersFound, 50) << "triggers are part of overlaps";
}

// Drifts and turns so small that colliders stay inside the broadphase's slack: queries and rays
// must still see where each one is now, not where it was last placed.
TEST_F(PhysicsQueryTest, QueriesSeeSmallMovesWithinTheBroadphaseSlack) {
  BuildRandomScene(120, 8.f);
  RandomGenerator rng(2024);
  int found = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (int q = 0; q < 60; ++q)
      found += CheckQuery(RandomVec(rng, -10.f, 10.f), rng.Range(0.f, 3.f), Physics::kAllLayers);
    for (Collider* c : colliders) {
      Transform& t = *c->transform;
      t.SetPosition(t.Position() + RandomVec(rng, -0.05f, 0.05f));
      t.Rotate(kUp, rng.Range(-2.f, 2.f));
    }
    if (round % 3 == 2) StepFrames(1, 0.02f);
  }
  EXPECT_GT(found, 200) << "the queries must actually find things";

  GameObject* go = GameObject::Create("Drifter");
  go->transform.SetPosition({0.f, 100.f, 30.f});
  go->AddComponent<BoxCollider>(Vec3(2.f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.f, 100.f, 20.f}, {0.f, 0.f, 1.f}, 100.f, hit));
  EXPECT_NEAR(hit.distance, 9.f, 1e-4f);
  for (int k = 1; k <= 4; ++k) {
    go->transform.SetPosition({0.f, 100.f, 30.f + 0.05f * static_cast<float>(k)});
    ASSERT_TRUE(Physics::Raycast({0.f, 100.f, 20.f}, {0.f, 0.f, 1.f}, 100.f, hit));
    EXPECT_NEAR(hit.distance, 9.f + 0.05f * static_cast<float>(k), 1e-4f) << "step " << k;
  }
  // A turn about the ray's axis leaves the face where it is; an eighth turn about y brings
  // the box's edge nearer by (sqrt(2) - 1).
  go->transform.SetEulerAngles({0.f, 0.f, 5.f});
  ASSERT_TRUE(Physics::Raycast({0.f, 100.f, 20.f}, {0.f, 0.f, 1.f}, 100.f, hit));
  EXPECT_NEAR(hit.distance, 9.2f, 1e-4f);
  go->transform.SetEulerAngles({0.f, 45.f, 0.f});
  ASSERT_TRUE(Physics::Raycast({0.f, 100.f, 20.f}, {0.f, 0.f, 1.f}, 100.f, hit));
  EXPECT_NEAR(hit.distance, 10.2f - std::sqrt(2.f), 1e-4f);
}

// Long boxes and balls off centre, scaled unevenly under grown or mirrored parents, turn and drift a
// little each round: the broadphase must keep holding every point they reach.
TEST_F(PhysicsQueryTest, ScaledShapesThatTurnInPlaceStayFound) {
  RandomGenerator rng(4242);
  for (int k = 0; k < 40; ++k) {
    GameObject* p = GameObject::Create("Grown");
    p->transform.SetPosition(RandomVec(rng, -6.f, 6.f));
    p->transform.SetEulerAngles(RandomVec(rng, -180.f, 180.f));
    p->transform.SetLocalScale(Vec3(rng.Range(1.5f, 3.f) * (k % 3 == 0 ? -1.f : 1.f)));
    GameObject* go = GameObject::Create("C" + std::to_string(k), &p->transform);
    go->transform.SetLocalEulerAngles(RandomVec(rng, -180.f, 180.f));
    go->transform.SetLocalScale({rng.Range(1.f, 2.f), rng.Range(0.3f, 0.8f), rng.Range(0.5f, 1.5f)});
    Collider* c = k % 2 ? static_cast<Collider*>(
                              go->AddComponent<BoxCollider>(Vec3(3.f, 0.4f, 0.4f), Vec3(1.5f, 0.f, 0.f)))
                        : go->AddComponent<SphereCollider>(0.5f, Vec3(0.f, 0.f, 1.5f));
    colliders.push_back(c);
  }
  int found = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (Collider* c : colliders) {
      c->transform->Rotate(Normalized(RandomVec(rng, -1.f, 1.f) + Vec3(0.f, 0.01f, 0.f)),
                           rng.Range(4.f, 12.f));
      c->transform->Translate(RandomVec(rng, -0.03f, 0.03f), true);
    }
    for (int q = 0; q < 40; ++q)
      found += CheckQuery(RandomVec(rng, -12.f, 12.f), rng.Range(0.f, 2.f), Physics::kAllLayers);
    if (round % 4 == 3) StepFrames(1, 0.02f);
  }
  EXPECT_GT(found, 100) << "the queries must actually find things";
}

// Colliders far beyond the sea, on the sea's far edges and ones that span it all are found like any
// other, by queries there and by queries that reach them from afar.
TEST_F(PhysicsQueryTest, FarAwayAndSeaWideCollidersAreFound) {
  RandomGenerator rng(5150);
  const Vec3 places[] = {{400.f, 0.f, 0.f},    {-400.f, 5.f, -390.f}, {127.f, 0.f, -128.f},
                         {-130.f, 0.f, 129.f}, {0.f, 0.f, 0.f},       {60.f, 0.f, 60.f}};
  for (int k = 0; k < 6; ++k) {
    GameObject* go = GameObject::Create("C" + std::to_string(k));
    go->transform.SetPosition(places[k]);
    colliders.push_back(go->AddComponent<BoxCollider>(k == 4 ? Vec3(240.f, 2.f, 2.f) : Vec3(3.f)));
  }
  GameObject* ball = GameObject::Create("Ball");
  ball->transform.SetPosition({0.f, 0.f, 90.f});
  colliders.push_back(ball->AddComponent<SphereCollider>(150.f));
  int found = 0;
  for (int round = 0; round < 4; ++round) {
    for (const Vec3& p : places)
      for (int q = 0; q < 10; ++q)
        found += CheckQuery(p + RandomVec(rng, -6.f, 6.f), rng.Range(0.f, 5.f), Physics::kAllLayers);
    found += CheckQuery({0.f, 0.f, 0.f}, 600.f, Physics::kAllLayers);
    // Across and out of the grid, without a step in between.
    for (Collider* c : colliders)
      c->transform->SetPosition(c->transform->Position() * -1.f + Vec3(0.f, 0.f, 7.f));
  }
  EXPECT_GT(found, 60) << "the queries must actually find things";
}

// Rays find a collider where it is now, however far it went since the last ray or step.
TEST_F(PhysicsQueryTest, RaysFindCollidersWhereverTheyWent) {
  GameObject* go = GameObject::Create("Traveller");
  go->AddComponent<BoxCollider>(Vec3(2.f));
  RaycastHit hit;
  auto hitsAt = [&](float x) { return Physics::Raycast({x, 0.f, -20.f}, {0.f, 0.f, 1.f}, 100.f, hit); };
  ASSERT_TRUE(hitsAt(0.f));
  const float stops[] = {30.f, -45.f, 60.f};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("stop " + std::to_string(k));
    const float from = go->transform.Position().x;
    // A few steps on the way, with queries that move the box without a ray in between.
    for (int s = 1; s <= 4; ++s) {
      go->transform.SetPosition({from + (stops[k] - from) * static_cast<float>(s) / 4.f, 0.f, 0.f});
      Physics::OverlapSphere(go->transform.Position(), 0.5f);
      if (k == 1) StepFrames(1, 0.02f);
    }
    EXPECT_TRUE(hitsAt(stops[k]));
    EXPECT_NEAR(hit.distance, 19.f, 1e-4f);
    EXPECT_FALSE(hitsAt(from)) << "nothing left where it was";
  }
}

TEST_F(PhysicsQueryTest, ShapeSettersTakeEffectAtOnce) {
  GameObject* go = GameObject::Create("Box");
  auto* box = go->AddComponent<BoxCollider>(Vec3(1.f));
  auto* sphere = GameObject::Create("Ball")->AddComponent<SphereCollider>(0.5f);
  sphere->transform->SetPosition({0.f, 0.f, 10.f});
  auto hits = [](Vec3 c, float r) { return Physics::OverlapSphere(c, r).size(); };
  EXPECT_EQ(hits({2.f, 0.f, 0.f}, 1.f), 0u);
  box->SetSize({4.f, 1.f, 1.f});
  EXPECT_EQ(hits({2.f, 0.f, 0.f}, 1.f), 1u);
  box->SetCenter({-3.f, 0.f, 0.f});
  EXPECT_EQ(hits({2.f, 0.f, 0.f}, 1.f), 0u);
  EXPECT_EQ(hits({0.f, 0.f, 8.f}, 1.f), 0u);
  sphere->SetRadius(1.5f);
  EXPECT_EQ(hits({0.f, 0.f, 8.f}, 1.f), 1u);
  box->SetEnabled(false);
  EXPECT_EQ(hits({-3.f, 0.f, 0.f}, 1.f), 0u) << "disabled colliders are not found";
  box->SetEnabled(true);
  EXPECT_EQ(hits({-3.f, 0.f, 0.f}, 1.f), 1u);
}

// After every step, the pairs each object was told about are exactly the touching ones, while
// objects drift a little (staying inside the broadphase's slack) or jump.
TEST_F(PhysicsQueryTest, TriggerPairsFollowBruteForceAcrossSteps) {
  BuildRandomScene(90, 5.f, &log);
  RandomGenerator rng(4242);
  int touching = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    StepFrames(1, 0.02f);
    const int entriesBefore = log.entries;
    StepFrames(2, 0.02f);
    EXPECT_EQ(log.entries, entriesBefore) << "nothing moved: no news";
    for (size_t i = 0; i < colliders.size(); ++i) {
      for (size_t j = i + 1; j < colliders.size(); ++j) {
        Collider* a = colliders[i];
        Collider* b = colliders[j];
        int expect = (a->IsTrigger() || b->IsTrigger()) ? Oracle(a, b) : 0;
        if (expect < 0) continue;
        EXPECT_EQ(log.in[std::make_pair(a->Serial(), b->Serial())], expect)
            << a->gameObject->name << " / " << b->gameObject->name;
        EXPECT_EQ(log.in[std::make_pair(b->Serial(), a->Serial())], expect)
            << b->gameObject->name << " / " << a->gameObject->name;
        touching += expect;
      }
    }
    for (size_t k = round % 2; k < colliders.size(); k += 2) {
      Transform& t = *colliders[k]->transform;
      bool jump = rng.Value01() < 0.3f;
      t.SetPosition(t.Position() + RandomVec(rng, -1.f, 1.f) * (jump ? 4.f : 0.1f));
      t.Rotate(kUp, rng.Range(-10.f, 10.f) * (jump ? 9.f : 1.f));
    }
  }
  EXPECT_EQ(log.misordered, 0);
  EXPECT_GT(touching, 200);
}

struct RayCase {
  const char* name;
  Vec3 origin;
  Vec3 dir;
  float maxDistance;
  unsigned mask;
  bool hitTriggers;
  const char* expectObject;  // null: no hit
  float expectDistance;
  Vec3 expectNormal;
};

// Along +z: a box at 5 (layer 4), a trigger sphere at 10, a box turned 45 degrees about y at 15 and a
// box at 20 (layer 2, "ignore raycast").
TEST_F(PhysicsQueryTest, RaycastFindsTheNearestCollider) {
  auto place = [](const char* name, Vec3 pos, int layer) {
    GameObject* go = GameObject::Create(name);
    go->transform.SetPosition(pos);
    go->SetLayer(layer);
    return go;
  };
  place("Near", {0.f, 0.f, 5.f}, 4)->AddComponent<BoxCollider>(Vec3(2.f));
  place("Ball", {0.f, 0.f, 10.f}, 0)->AddComponent<SphereCollider>(1.f)->SetTrigger(true);
  GameObject* turned = place("Turned", {0.f, 0.f, 15.f}, 0);
  turned->transform.SetEulerAngles({0.f, 45.f, 0.f});
  turned->AddComponent<BoxCollider>(Vec3(2.f));
  place("Ignored", {0.f, 0.f, 20.f}, 2)->AddComponent<BoxCollider>(Vec3(2.f));

  const float diag = std::sqrt(2.f);
  const float h = std::sqrt(0.5f);
  const RayCase cases[] = {
      {"nearest first",
       {0.f, 0.f, 0.f},
       {0.f, 0.f, 1.f},
       100.f,
       Physics::kDefaultRaycastLayers,
       true,
       "Near",
       4.f,
       {0.f, 0.f, -1.f}},
      {"direction need not be unit",
       {0.f, 0.f, 0.f},
       {0.f, 0.f, 7.f},
       100.f,
       Physics::kDefaultRaycastLayers,
       true,
       "Near",
       4.f,
       {0.f, 0.f, -1.f}},
      {"too short",
       {0.f, 0.f, 0.f},
       {0.f, 0.f, 1.f},
       3.9f,
       Physics::kDefaultRaycastLayers,
       true,
       nullptr,
       0.f,
       {}},
      {"mask skips the near box",
       {0.f, 0.f, 0.f},
       {0.f, 0.f, 1.f},
       100.f,
       ~(1u << 4),
       true,
       "Ball",
       9.f,
       {0.f, 0.f, -1.f}},
      {"triggers can be skipped",
       {0.3f, 0.f, 0.f},
       {0.f, 0.f, 1.f},
       100.f,
       ~(1u << 4),
       false,
       "Turned",
       15.3f - diag,
       {h, 0.f, -h}},
      {"origin inside is not a hit",
       {0.f, 0.f, 5.f},
       {0.f, 0.f, 1.f},
       100.f,
       Physics::kDefaultRaycastLayers,
       true,
       "Ball",
       4.f,
       {0.f, 0.f, -1.f}},
      {"ignore-raycast layer by default",
       {0.f, 0.f, 17.f},
       {0.f, 0.f, 1.f},
       100.f,
       Physics::kDefaultRaycastLayers,
       true,
       nullptr,
       0.f,
       {}},
      {"unless asked",
       {0.f, 0.f, 17.f},
       {0.f, 0.f, 1.f},
       100.f,
       Physics::kAllLayers,
       true,
       "Ignored",
       2.f,
       {0.f, 0.f, -1.f}},
      {"from the side",
       {5.f, 0.f, 10.f},
       {-1.f, 0.f, 0.f},
       100.f,
       Physics::kAllLayers,
       true,
       "Ball",
       4.f,
       {1.f, 0.f, 0.f}},
      {"backwards sees nothing",
       {0.f, 0.f, 0.f},
       {0.f, 0.f, -1.f},
       100.f,
       Physics::kAllLayers,
       true,
       nullptr,
       0.f,
       {}},
      {"from the far end",
       {0.3f, 0.f, 30.f},
       {0.f, 0.f, -1.f},
       100.f,
       Physics::kAllLayers,
       true,
       "Ignored",
       9.f,
       {0.f, 0.f, 1.f}},
      {"zero direction",
       {0.f, 0.f, 0.f},
       {0.f, 0.f, 0.f},
       100.f,
       Physics::kAllLayers,
       true,
       nullptr,
       0.f,
       {}},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    bool got = Physics::Raycast(c.origin, c.dir, c.maxDistance, hit, c.mask, c.hitTriggers);
    ASSERT_EQ(got, c.expectObject != nullptr);
    if (!got) continue;
    EXPECT_EQ(hit.collider->gameObject->name, c.expectObject);
    EXPECT_NEAR(hit.distance, c.expectDistance, 1e-4f);
    EXPECT_NEAR(glm::length(hit.point - (c.origin + Normalized(c.dir) * c.expectDistance)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - c.expectNormal), 0.f, 1e-4f);
  }
}

TEST_F(PhysicsQueryTest, LayerMatrixIsSymmetricAndChecked) {
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 3));
  Physics::IgnoreLayerCollision(3, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 3));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 9));
  Physics::IgnoreLayerCollision(9, 3, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 9));
  Physics::IgnoreLayerCollision(32, 1);
  EXPECT_EQ(LogCount("out of range"), 1);
}

}  // namespace

namespace {

// The nearest tracked position to `centre` (ties to the earliest tracked), searched ring by ring as
// a caller of PositionsInRing does, stopping as soon as nothing further out can be nearer.
int NearestByRings(const Vec3& centre, int* ringsRead) {
  std::vector<PhysicsWorld::TrackedPosition> ring;
  float best = INFINITY;
  int bestIndex = -1;
  for (int k = 0;; ++k) {
    ring.clear();
    const float beyond = PhysicsWorld::Current().PositionsInRing(centre, k, ring);
    for (const auto& t : ring) {
      const Vec3 d = t.position - centre;
      const float sq = glm::dot(d, d);
      const int index = static_cast<int>(reinterpret_cast<intptr_t>(t.user));
      if (sq < best || (sq == best && index < bestIndex)) {
        best = sq;
        bestIndex = index;
      }
    }
    *ringsRead = k + 1;
    if (beyond < 0.f || (bestIndex >= 0 && best < beyond * beyond)) return bestIndex;
  }
}

}  // namespace

// Positions right on the grid's cell edges (and a hair either side), beyond its ends, on top of one
// another, under a moving parent: the ring search must pick exactly what a walk over all of them
// picks, from centres as awkward, and see moves and untracking at the next search.
TEST_F(PhysicsQueryTest, TrackedPositionsSearchedRingByRingGiveTheNearestOfAll) {
  const float e = 8.f;  // the grid's cell size; the grid spans [-128, 128)
  const float hair = 1e-4f;
  const Vec3 spots[] = {
      {0.f, 0.f, 0.f},
      {e, 0.f, 0.f},
      {e - hair, 0.f, 0.f},
      {e + hair, 0.f, e},
      {-e, 3.f, -e},
      {-128.f, 0.f, 5.f},
      {-128.f - hair, 0, 5},
      {127.99f, 0.f, -127.99f},
      {128.f, 0.f, 128.f},
      {400.f, 0.f, 0.f},
      {-1e6f, 0.f, 1e6f},
      {33.f, -20.f, 41.f},
      {33.f, 20.f, 41.f},
      {2.5f * e, 0.f, 3.f * e},
      {-0.f, 0.f, -0.f},
      // Near a cell's edge: the nearest lies just across it, a nearer-looking one in the same cell.
      {1.51f, 0.f, 4.f},
      {-0.5f, 0.f, 4.f},
  };
  GameObject* carrier = GameObject::Create("Carrier");
  carrier->transform.SetPosition({16.f, 0.f, -16.f});
  std::vector<Transform*> tracked;
  std::vector<int> handles;
  for (size_t i = 0; i < std::size(spots); ++i) {
    GameObject* go = GameObject::Create("T" + std::to_string(i), i % 4 == 3 ? &carrier->transform : nullptr);
    go->transform.SetPosition(spots[i]);
    tracked.push_back(&go->transform);
    handles.push_back(PhysicsWorld::Current().TrackPosition(go->transform, reinterpret_cast<void*>(i)));
  }
  std::vector<bool> live(tracked.size(), true);
  auto walk = [&](const Vec3& c) {
    float best = INFINITY;
    int bestIndex = -1;
    for (size_t i = 0; i < tracked.size(); ++i) {
      if (!live[i]) continue;
      const Vec3 d = tracked[i]->Position() - c;
      if (glm::dot(d, d) < best) {
        best = glm::dot(d, d);
        bestIndex = static_cast<int>(i);
      }
    }
    return bestIndex;
  };
  std::vector<Vec3> centres(std::begin(spots), std::end(spots));
  centres.push_back({0.01f, 1.f, 4.f});
  for (float x : {-130.f, -128.f, -64.f, -4.f, 0.f, 3.99f, 4.f, 8.f, 100.f, 127.5f, 129.f, 5000.f})
    for (float z : {-200.f, -8.f, 0.f, 7.9999f, 56.f, 128.f}) centres.push_back({x, 1.f, z});
  int earlyStops = 0;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (const Vec3& c : centres) {
      int rings = 0;
      EXPECT_EQ(NearestByRings(c, &rings), walk(c)) << "from " << c.x << ", " << c.y << ", " << c.z;
      if (rings < 8) ++earlyStops;
    }
    // Everything moves a little, the parent a lot; two positions stop being tracked.
    for (size_t i = 0; i < tracked.size(); ++i)
      if (i % 4 != 3) tracked[i]->SetPosition(tracked[i]->Position() + Vec3(0.37f * float(i % 3), 0.f, -e));
    carrier->transform.SetPosition(carrier->transform.Position() + Vec3(-41.f, 0.f, 23.f));
    for (size_t i : {size_t(round), size_t(round + 5)}) {
      PhysicsWorld::Current().UntrackPosition(handles[i]);
      live[i] = false;
    }
  }
  EXPECT_GT(earlyStops, 100) << "the search must usually stop long before the whole grid";

  // A position that is not a number is kept aside, and said so, until it is a number again.
  EXPECT_EQ(PhysicsWorld::Current().StrayPositions(), 0u);
  tracked[9]->SetPosition({NAN, 0.f, 0.f});
  EXPECT_EQ(PhysicsWorld::Current().StrayPositions(), 1u);
  tracked[9]->SetPosition({1.f, 0.f, 1.f});
  EXPECT_EQ(PhysicsWorld::Current().StrayPositions(), 0u);
  int rings = 0;
  EXPECT_EQ(NearestByRings({1.f, 0.f, 1.f}, &rings), 9);
}
