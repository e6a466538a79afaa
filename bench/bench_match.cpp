// One match frame without drawing: the default Classic content, and the same with ten times the
// objects and four times the rivals. Run: build/release/bench/bench_match
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "game/Game.h"
#include "match/AiController.h"
#include "match/GameManager.h"
#include "match/MatchCues.h"
#include "match/ObstacleController.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/device/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "profile/LocalData.h"

using namespace tw;

namespace {

struct Match {
  std::unique_ptr<Engine> engine;

  Match(int objectFactor, int rivalFactor) {
    static bool once = [] {
      Log::SetQuiet(true);
      auto dir = std::filesystem::temp_directory_path() / "tw-bench";
      std::filesystem::create_directories(dir);
      PreferenceStore::Open(dir / "prefs.db");
      LocalData::GameInit();
      RegisterGame();
      // TW_BENCH_CUES=none measures the frame without the match's helping cues (default: all on).
      if (const char* cues = std::getenv("TW_BENCH_CUES")) MatchCues::Parse(cues, MatchCues::Get());
      return true;
    }();
    (void)once;
    engine = std::make_unique<Engine>();
    engine->random.Seed(42);
    LocalData::curMode = "Classic";
    engine->LoadSceneNow("Main");
    engine->Step(1.f / 60.f);  // the scatterers place their objects
    GameManager* gm = GameManager::gm.Get();
    for (int k = 1; k < objectFactor; ++k)
      for (GameObject* root : engine->AllRoots())
        for (auto* oc : ComponentsIn<ObstacleController>(root)) oc->Start();
    for (int k = 1; k < rivalFactor; ++k) {
      for (int i = 0; i < 7; ++i) {
        Vec3 at{Random::Range(-50.f, 50.f), 0.f, Random::Range(-50.f, 50.f)};
        GameObject* r = Instantiate(gm->AIPrefab, at, Quat(1, 0, 0, 0));
        if (auto* ai = r->GetComponent<AiController>()) ai->userName = "Extra" + std::to_string(k * 7 + i);
      }
    }
    // Through the countdown, then a few seconds of play so that hunts are under way.
    for (int i = 0; i < 60 * 5; ++i) engine->Step(1.f / 60.f);
  }

  template <class T>
  static std::vector<T*> ComponentsIn(GameObject* root) {
    std::vector<T*> out;
    root->GetComponentsInChildren<T>(out, false);
    return out;
  }
};

void MatchFrame(benchmark::State& state) {
  Match m(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) m.engine->Step(1.f / 60.f);
  state.counters["objects"] = static_cast<double>(m.engine->ObjectCount());
}

}  // namespace

BENCHMARK(MatchFrame)
    ->Args({1, 1})
    ->Args({10, 1})
    ->Args({10, 4})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

BENCHMARK_MAIN();
