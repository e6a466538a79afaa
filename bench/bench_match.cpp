// One match frame without drawing: the default Classic content, the same with ten and a hundred
// times the objects (2,500 and 25,000 swallowables) and four times the rivals, 100 whirlpools
// against the usual 8, and the case with nothing edible on the map (every whirlpool scanning and
// every rival searching, the heaviest steady case). Then the start-up: a process from its start
// to its first frame drawn and shown, headless and in a window, with the art cache in the data
// directory cold (a fresh directory each run) and warm. Run: build/release/bench/bench_match
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/Game.h"
#include "match/AiController.h"
#include "match/GameManager.h"
#include "match/MatchCues.h"
#include "match/MoveManager.h"
#include "match/ObstacleController.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/device/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "profile/LocalData.h"

extern char** environ;

using namespace tw;

namespace {

// Above every size a whirlpool reaches: nothing can be swallowed or hunted.
constexpr int kOutOfReach = 1000;

struct Match {
  std::unique_ptr<Engine> engine;

  // extraRivals join the player and the map's 7 rivals.
  Match(int objectFactor, int extraRivals, bool nothingEdible) {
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
    for (int i = 0; i < extraRivals; ++i) {
      Vec3 at{Random::Range(-50.f, 50.f), 0.f, Random::Range(-50.f, 50.f)};
      GameObject* r = Instantiate(gm->AIPrefab, at, Quat(1, 0, 0, 0));
      if (auto* ai = r->GetComponent<AiController>()) ai->userName = "Extra" + std::to_string(7 + i);
    }
    if (nothingEdible)
      for (GameObject* root : engine->AllRoots())
        for (auto* mm : ComponentsIn<MoveManager>(root)) mm->Level = kOutOfReach;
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

// range(1) times the map's 7 rivals.
int ExtraRivals(int64_t rivalFactor) {
  return 7 * static_cast<int>(rivalFactor - 1);
}

void MatchFrame(benchmark::State& state) {
  Match m(static_cast<int>(state.range(0)), ExtraRivals(state.range(1)), false);
  for (auto _ : state) m.engine->Step(1.f / 60.f);
  state.counters["objects"] = static_cast<double>(m.engine->ObjectCount());
}

// range(0) whirlpools in all, the player's among them.
void WhirlpoolsFrame(benchmark::State& state) {
  Match m(1, static_cast<int>(state.range(0)) - 8, false);
  for (auto _ : state) m.engine->Step(1.f / 60.f);
  state.counters["objects"] = static_cast<double>(m.engine->ObjectCount());
}

void NothingEdibleFrame(benchmark::State& state) {
  Match m(static_cast<int>(state.range(0)), ExtraRivals(state.range(1)), true);
  for (auto _ : state) m.engine->Step(1.f / 60.f);
  state.counters["objects"] = static_cast<double>(m.engine->ObjectCount());
}

// Starts the game with a script that prints a line as soon as its first frame has been drawn and
// shown, and returns the seconds from the start to that line (the process is then ended); a
// negative value when it could not start or printed nothing.
double SecondsToFirstFrame(std::vector<std::string> args, const std::filesystem::path& script) {
  args.insert(args.end(), {"--script", script.string()});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return -1.0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  double seconds = -1.0;
  if (spawned == 0) {
    // Log lines come first; the script's line names its value.
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1) {
      if (c != '\n') {
        line += c;
        continue;
      }
      if (line.find("memory = ") != std::string::npos) {
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        break;
      }
      line.clear();
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  close(out[0]);
  return seconds;
}

// Process start to its first frame drawn and shown: range(0) 1 = in a window, range(1) 1 = the art
// cache warm (one data directory for every run, filled by a first run that is not timed).
void StartUp(benchmark::State& state) {
  const bool windowed = state.range(0) != 0;
  const bool warm = state.range(1) != 0;
  if (windowed && !std::getenv("DISPLAY")) {
    state.SkipWithError("no display");
    return;
  }
  if (windowed) setenv("SDL_AUDIODRIVER", "dummy", 0);
  const auto base = std::filesystem::temp_directory_path() / ("tw-bench-start-" + std::to_string(getpid()));
  std::filesystem::create_directories(base);
  const auto script = base / "first-frame.txt";
  {
    // The script's first line runs at the start of the second frame.
    std::ofstream(script) << "frames 1\nvalue memory\nwait 10\n";
  }
  auto args = [&](const std::filesystem::path& dir) {
    std::vector<std::string> a{TW_GAME_BINARY, "--seed", "1", "--data-dir", dir.string()};
    if (!windowed) a.emplace_back("--headless");
    return a;
  };
  if (warm && SecondsToFirstFrame(args(base / "warm"), script) < 0.0) {
    state.SkipWithError("the game did not run");
    return;
  }
  int run = 0;
  for (auto _ : state) {
    const auto dir = warm ? base / "warm" : base / ("cold" + std::to_string(run++));
    const double seconds = SecondsToFirstFrame(args(dir), script);
    if (seconds < 0.0) {
      state.SkipWithError("the game did not run");
      break;
    }
    state.SetIterationTime(seconds);
    if (!warm) std::filesystem::remove_all(dir);
  }
  std::filesystem::remove_all(base);
}

}  // namespace

BENCHMARK(MatchFrame)
    ->Args({1, 1})
    ->Args({10, 1})
    ->Args({10, 4})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);
BENCHMARK(MatchFrame)->Args({100, 1})->Unit(benchmark::kMicrosecond)->Iterations(300);

BENCHMARK(WhirlpoolsFrame)->Arg(8)->Arg(100)->Unit(benchmark::kMicrosecond)->Iterations(3000);

BENCHMARK(NothingEdibleFrame)
    ->Args({1, 1})
    ->Args({10, 1})
    ->Args({1, 4})
    ->Args({10, 4})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000);

BENCHMARK(StartUp)
    ->ArgNames({"window", "warm"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

BENCHMARK_MAIN();
