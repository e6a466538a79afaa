// Heap allocations in a steady frame of each screen, headless: the home screen, a Classic match under
// way (rivals hunting and eating, the player's whirlpool steered through the joystick), and the
// island. Every form of operator new is replaced by a counting one; each screen is first left to
// settle, then every frame is counted. The counters are the point, not the time.
//
// A steady frame only runs what is there. A frame that creates scene objects or components, or runs
// a component's creation step (a notice popping up when the player's whirlpool swallows a rival, the
// splash of a big catch, a panel shown for the first time), goes to the heap for them by design and
// is counted apart: allocs_per_frame, bytes_per_frame and worst_frame are over the steady frames;
// creating_frames and allocs_creating are the others. The match also reports how many objects the
// whirlpools swallowed while counted (swallowed), to show that they were eating.
// Run: build/release/bench/bench_frames
// To see where a frame allocates: TW_BENCH_ALLOC_BREAK=1 gdb -batch -ex 'break tw_bench_allocation'
//   -ex run -ex bt build/release/bench/bench_frames (the hook is only called while frames are counted).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "game/Game.h"
#include "match/Autopilot.h"
#include "match/Character.h"
#include "match/GameManager.h"
#include "match/PlayerController.h"
#include "platform/ads_sdk/SdkWorker.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/PreferenceStore.h"
#include "profile/LocalData.h"
#include "services/SceneNames.h"

// ---------------------------------------------------------------------------------------------
// Counting allocation

namespace {

std::atomic<std::uint64_t> g_otherThreads{0};
thread_local bool t_frameThread = false;
thread_local bool t_counting = false;  // set on the frame thread while frames are counted
thread_local std::uint64_t t_count = 0;
thread_local std::uint64_t t_bytes = 0;
bool g_breakHook = false;

}  // namespace

// A place for a debugger to stop at each counted allocation.
extern "C" __attribute__((noinline)) void tw_bench_allocation(std::size_t size) {
  asm volatile("" : : "r"(size) : "memory");
}

namespace {

void Count(std::size_t size) {
  if (!t_frameThread) {
    g_otherThreads.fetch_add(1, std::memory_order_relaxed);
  } else if (t_counting) {
    ++t_count;
    t_bytes += size;
    if (g_breakHook) tw_bench_allocation(size);
  }
}

void* Allocate(std::size_t size) {
  Count(size);
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t al) {
  Count(size);
  const auto align = static_cast<std::size_t>(al);
  const std::size_t rounded = (size + align - 1) / align * align;
  return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

// Out of line: inlined into a replaced operator delete, free() of what operator new returned reads
// to the compiler as a mismatched pair.
__attribute__((noinline)) void Release(void* p) noexcept {
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t al) {
  if (void* p = AllocateAligned(size, al)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t al) {
  if (void* p = AllocateAligned(size, al)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, al);
}
void* operator new[](std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, al);
}

void operator delete(void* p) noexcept {
  Release(p);
}
void operator delete[](void* p) noexcept {
  Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  Release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  Release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  Release(p);
}

// ---------------------------------------------------------------------------------------------
// Screens

using namespace tw;

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kBootSeconds = 8.f;  // the loading screen hands over to the home screen well before
// A screen's entrance tweens and first loads are over, and lists that grow with use (a tag's
// objects, a whirlpool's prey) have reached their size.
constexpr float kSettleSeconds = 10.f;

std::filesystem::path g_dataDir;

// A headless run's frame: the advert network's clock moves with the frames, so runs repeat.
void Frame(Engine& engine) {
  SdkWorker::AdvanceClock(kFrame);
  engine.Step(kFrame);
}

void StepSeconds(Engine& engine, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) Frame(engine);
}

// A fresh engine through the loading screen to the home screen, as the game starts.
std::unique_ptr<Engine> Boot() {
  static bool once = [] {
    Log::SetQuiet(true);
    g_dataDir = std::filesystem::temp_directory_path() / ("tw-bench-frames-" + std::to_string(getpid()));
    std::filesystem::create_directories(g_dataDir);
    DataDirectory::SetOverride(g_dataDir);
    PreferenceStore::Open(g_dataDir / "prefs.db");
    SdkWorker::UseSteppedClock(true);
    RegisterGame();
    g_breakHook = std::getenv("TW_BENCH_ALLOC_BREAK") != nullptr;
    return true;
  }();
  (void)once;
  auto engine = std::make_unique<Engine>();
  engine->random.Seed(42);
  engine->LoadSceneNow(scenes::kBoot);
  StepSeconds(*engine, kBootSeconds);
  return engine;
}

// Counts the frames of the benchmark's loop on a settled screen.
void CountFrames(benchmark::State& state, Engine& engine, const char* scene) {
  if (engine.ActiveSceneName() != scene) {
    state.SkipWithError(
        (std::string("the screen is ") + engine.ActiveSceneName() + ", not " + scene).c_str());
    return;
  }
  auto* audio = dynamic_cast<HeadlessAudioBackend*>(&AudioBackend::Current());
  std::uint64_t steadyFrames = 0, steadyAllocs = 0, steadyBytes = 0, worst = 0;
  std::uint64_t creatingFrames = 0, creatingAllocs = 0;
  t_count = 0;
  t_bytes = 0;
  t_frameThread = true;
  const std::uint64_t othersBefore = g_otherThreads.load();
  for (auto _ : state) {
    // The run loop's part of a frame is not the engine's: only the engine's step is counted. The
    // headless sound device's record of plays (kept for tests; a phone's device keeps none) is
    // emptied here so that its growth is not counted either.
    t_counting = false;
    SdkWorker::AdvanceClock(kFrame);
    if (audio) audio->ClearPlays();
    t_counting = true;
    const std::uint64_t allocsBefore = t_count, bytesBefore = t_bytes;
    const unsigned long long createdBefore = engine.CreationCount();
    engine.Step(kFrame);
    const std::uint64_t allocs = t_count - allocsBefore;
    if (engine.CreationCount() != createdBefore) {
      ++creatingFrames;
      creatingAllocs += allocs;
    } else {
      ++steadyFrames;
      steadyAllocs += allocs;
      steadyBytes += t_bytes - bytesBefore;
      worst = std::max(worst, allocs);
    }
  }
  t_counting = false;
  const double frames = static_cast<double>(std::max<std::uint64_t>(steadyFrames, 1));
  state.counters["allocs_per_frame"] = static_cast<double>(steadyAllocs) / frames;
  state.counters["bytes_per_frame"] = static_cast<double>(steadyBytes) / frames;
  state.counters["worst_frame"] = static_cast<double>(worst);
  state.counters["creating_frames"] = static_cast<double>(creatingFrames);
  state.counters["allocs_creating"] = static_cast<double>(creatingAllocs);
  state.counters["other_threads"] = static_cast<double>(g_otherThreads.load() - othersBefore);
  if (engine.ActiveSceneName() != scene) state.SkipWithError("the screen changed while counting");
}

void HomeFrame(benchmark::State& state) {
  auto engine = Boot();
  StepSeconds(*engine, kSettleSeconds);
  CountFrames(state, *engine, scenes::kHome);
}

// What every whirlpool of the match has swallowed so far.
int Swallowed() {
  GameManager* gm = GameManager::gm.Get();
  if (!gm) return 0;
  int n = gm->pc ? gm->pc->swallowed : 0;
  for (const tw::Ref<GameObject>& g : gm->AIList)
    if (Character* c = g ? g->GetComponent<Character>() : nullptr) n += c->swallowed;
  return n;
}

// A Classic match under way, counted from 30 s of play (the living sea starts washing objects in,
// reused from the object pool) or later (from 45 s). The first half-minute is left out: in it the
// whirlpools reach their most devours at once, and the block pool takes a chunk at each new high.
void CountMatchFrames(benchmark::State& state, float playedSeconds) {
  auto engine = Boot();
  LocalData::SetGameMode("Classic");
  engine->LoadSceneNow(scenes::kMain);
  if (GameObject* area = engine->FindObject("Joystick")) {
    auto* pilot = GameObject::Create("Autopilot")->AddComponent<Autopilot>();
    pilot->touchArea = area;
  }
  // The 3 s countdown, then play under way.
  StepSeconds(*engine, 3.f + playedSeconds);
  const int swallowedBefore = Swallowed();
  CountFrames(state, *engine, scenes::kMain);
  state.counters["swallowed"] = Swallowed() - swallowedBefore;
}

void MatchFrame(benchmark::State& state) {
  CountMatchFrames(state, 30.f);
}

void MatchLateFrame(benchmark::State& state) {
  CountMatchFrames(state, 45.f);
}

void IslandFrame(benchmark::State& state) {
  auto engine = Boot();
  engine->LoadSceneNow(scenes::kBuild);
  StepSeconds(*engine, kSettleSeconds);
  CountFrames(state, *engine, scenes::kBuild);
}

}  // namespace

// 20 s of frames each; the match's Classic round lasts 120 s, so it is still running at the end (of
// the later count too: 45 s + 20 s).
BENCHMARK(HomeFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(MatchFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(MatchLateFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);
BENCHMARK(IslandFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PreferenceStore::Close();
  if (!g_dataDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(g_dataDir, ec);
  }
  return 0;
}
