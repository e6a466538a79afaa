// One match frame's physics: whirlpools and some fish move, the physics world steps (sync, pairs,
// trigger events), then every whirlpool asks what lies around it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/device/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace tw;

namespace {

constexpr int kWhirlpools = 8;
constexpr int kCollidersPerWhirlpool = 10;
// Pickups sit on a layer apart from the whirlpools, so the query mask 1u << 9 finds them and
// leaves out the whirlpools' own colliders on layer 8.
constexpr int kPickupLayer = 9;
constexpr int kWhirlpoolLayer = 8;

// Adds enter and exit events to a total shared by all whirlpools. The pointer is used unchecked,
// so it must be set before the first physics step.
class Counter : public Behaviour {
 public:
  int* events = nullptr;
  void OnTriggerEnter(Collider&) override { ++*events; }
  void OnTriggerExit(Collider&) override { ++*events; }
};

// Each Counter keeps the address of the events member, so a built scene must stay where it is: a
// copy or move would leave them writing to the old one.
struct MatchScene {
  Engine engine;
  std::vector<GameObject*> whirlpools;
  std::vector<GameObject*> fish;
  std::vector<Collider*> found;
  int events = 0;
  size_t caught = 0;
  float side = 0.f;
  float t = 0.f;

  explicit MatchScene(int totalColliders) {
    Log::SetQuiet(true);
    // The total includes the whirlpools' 8 * 10 = 80 colliders: 270 leaves 190 pickups and a side
    // of about 85, 2700 leaves 2620 and about 317. A total under 80 would put a negative number
    // under the root.
    const int pickups = totalColliders - kWhirlpools * kCollidersPerWhirlpool;
    // The map grows with the count so that the density (and each query's catch) stays a match's.
    side = 100.f * std::sqrt(static_cast<float>(pickups) / 260.f);
    // The fixed seed repeats the layout from run to run; an extra draw in the loop shifts
    // everything placed after it.
    RandomGenerator rng(5);
    for (int i = 0; i < pickups; ++i) {
      GameObject* go = GameObject::Create("Pickup");
      go->SetLayer(kPickupLayer);
      go->transform.SetPosition({rng.Range(-side / 2, side / 2), 0.f, rng.Range(-side / 2, side / 2)});
      go->transform.SetEulerAngles({0.f, rng.Range(0.f, 360.f), 0.f});
      // The two branches yield different pointer types, so one is cast to the base to give the
      // conditional a common type.
      Collider* c = rng.Value01() < 0.5f
                        ? static_cast<Collider*>(go->AddComponent<BoxCollider>(
                              Vec3(rng.Range(0.5f, 2.f), rng.Range(0.5f, 2.f), rng.Range(0.5f, 2.f))))
                        : go->AddComponent<SphereCollider>(rng.Range(0.3f, 1.f));
      c->SetTrigger(rng.Value01() < 0.3f);
      if (rng.Value01() < 0.1f) fish.push_back(go);
    }
    for (int w = 0; w < kWhirlpools; ++w) {
      GameObject* root = GameObject::Create("Whirlpool");
      root->SetLayer(kWhirlpoolLayer);
      root->AddComponent<Rigidbody>();
      root->AddComponent<Counter>()->events = &events;
      root->AddComponent<SphereCollider>(3.f)->SetTrigger(true);  // the swallowing zone
      // Starts at 1 because the root's sphere is the first of the ten. The nine boxes stand 40
      // degrees apart on a circle of radius 2, inside the trigger's radius of 3.
      for (int k = 1; k < kCollidersPerWhirlpool; ++k) {
        GameObject* part = GameObject::Create("Part", &root->transform);
        part->SetLayer(kWhirlpoolLayer);
        float a = 6.2831853f * static_cast<float>(k) / (kCollidersPerWhirlpool - 1);
        part->transform.SetLocalPosition({2.f * std::cos(a), 0.f, 2.f * std::sin(a)});
        part->AddComponent<BoxCollider>(Vec3(0.6f));
      }
      whirlpools.push_back(root);
    }
    // Runs one frame here so that the first step, which meets every collider as new, stays out of
    // the timed loop.
    Frame();
  }

  void Frame() {
    Move();
    PhysicsWorld& world = PhysicsWorld::Current();
    world.OnPhysicsStep(0.02f);
    for (GameObject* w : whirlpools)
      caught +=
          static_cast<size_t>(world.OverlapSphere(w->transform.Position(), 4.f, found, 1u << kPickupLayer));
  }

  // The game's share of a frame: moving things, and the world matrices any later reader pays for.
  void Move() {
    t += 0.02f;
    for (size_t w = 0; w < whirlpools.size(); ++w) {
      // Neighbours are one radian apart on a circle that stays within the map, as 0.35 of the side
      // is less than half. With 270 colliders the radius is about 30, so a frame moves each about
      // 0.18.
      float a = t * 0.3f + static_cast<float>(w);
      float r = side * 0.35f;
      whirlpools[w]->transform.SetPosition({r * std::cos(a), 0.f, r * std::sin(a)});
      whirlpools[w]->transform.Rotate(kUp, 3.f);
    }
    for (size_t i = 0; i < fish.size(); ++i) {
      Transform& tf = fish[i]->transform;
      // The index shifts the phase, so the fish swing in x out of step with each other while all
      // gain 0.05 in z.
      tf.SetPosition(tf.Position() + Vec3(0.05f * std::cos(t + static_cast<float>(i)), 0.f, 0.05f));
    }
  }

  // Reads the matrices of just the objects that moved and the whirlpools' parts; DoNotOptimize
  // keeps the compiler from dropping the unused results.
  void MoveAndMatrices() {
    Move();
    for (GameObject* w : whirlpools) {
      benchmark::DoNotOptimize(w->transform.LocalToWorld());
      for (Transform* part : w->transform.Children()) benchmark::DoNotOptimize(part->LocalToWorld());
    }
    for (GameObject* f : fish) benchmark::DoNotOptimize(f->transform.LocalToWorld());
  }
};

void BM_StepAndEightOverlaps(benchmark::State& state) {
  MatchScene scene(static_cast<int>(state.range(0)));
  // Drops what the constructor's frame caught, so the average covers timed frames only.
  scene.caught = 0;
  for (auto _ : state) scene.Frame();
  state.counters["colliders"] = static_cast<double>(PhysicsWorld::Current().ColliderCount());
  // Divided by whirlpools here and by iterations in the library: 400 caught over 10 frames is 400
  // / 8 / 10 = 5 per query.
  state.counters["caught/query"] =
      benchmark::Counter(static_cast<double>(scene.caught) / kWhirlpools, benchmark::Counter::kAvgIterations);
  state.counters["events"] =
      benchmark::Counter(static_cast<double>(scene.events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepAndEightOverlaps)->Arg(270)->Arg(2700)->Unit(benchmark::kMicrosecond);

// The same moves and world matrices without any physics: what the frame above costs regardless.
void BM_MovesAlone(benchmark::State& state) {
  MatchScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.MoveAndMatrices();
}
BENCHMARK(BM_MovesAlone)->Arg(270)->Arg(2700)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
