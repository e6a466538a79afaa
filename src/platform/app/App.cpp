#include "platform/app/App.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <random>
#include <sstream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/ads_sdk/AdsSdkOptions.h"
#include "platform/ads_sdk/MobileAds.h"
#include "platform/ads_sdk/SdkWorker.h"
#include "platform/app/Backend.h"
#include "platform/app/InputRecorder.h"
#include "platform/app/ScriptPlayer.h"
#include "platform/app/ScriptValues.h"
#include "platform/core/Engine.h"
#include "platform/core/SharedLibrary.h"
#include "platform/device/Input.h"
#include "platform/device/LocalDate.h"
#include "platform/device/Localization.h"
#include "platform/device/Log.h"
#include "platform/device/SystemLanguage.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/PendingWrites.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace tw {

#ifndef __EMSCRIPTEN__
// Linked in where tests and benchmarks link the window code; the game has it in a module instead.
[[gnu::weak]] std::unique_ptr<Backend> CreateWindowBackend(const AppOptions& options);

#endif

namespace {
AppOptions g_options;

// Resident memory in KiB, for soak runs.
std::string ResidentKiB() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return "unknown";
  long pages = 0, resident = 0;
  int n = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  if (n != 2) return "unknown";
  return std::to_string(resident * 4);
}
bool g_quit = false;
}  // namespace

const AppOptions& App::Options() {
  return g_options;
}
void App::Quit() {
  g_quit = true;
}

namespace {
// CLI11 reads numbers leniently (an out-of-range seed is clamped, "nan" is a frame rate); these read
// the whole text strictly and say what is wrong.
std::function<std::string(std::string&)> WholeIn(unsigned long long lo, unsigned long long hi) {
  return [lo, hi](std::string& text) -> std::string {
    unsigned long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi)
      return "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + " is needed, not '" +
             text + "'";
    return "";
  };
}
std::function<std::string(const std::string&)> g_cuesCheck;

std::function<std::string(std::string&)> NumberIn(double lo, double hi) {
  return [lo, hi](std::string& text) -> std::string {
    double v = 0;
    if (!ScriptPlayer::ParseNumber(text, lo, hi, v)) {
      std::ostringstream o;
      o << "a number from " << lo << " to " << hi << " is needed, not '" << text << "'";
      return o.str();
    }
    return "";
  };
}
}  // namespace

void App::SetCuesCheck(std::function<std::string(const std::string&)> check) {
  g_cuesCheck = std::move(check);
}

bool App::ParseCommandLine(int argc, char** argv, AppOptions& o, int& exitCode) {
  CLI::App cli{"Tidewhirl: steer a whirlpool and swallow the sea."};
  std::string seed, frames, fps, screenshotTime;
  cli.add_flag("--headless", o.headless, "Run without window or sound, at a fixed frame time");
  cli.add_option("--seed", seed, "Seed of the random numbers (the same seed gives the same run)")
      ->check(CLI::Validator(WholeIn(0, std::numeric_limits<uint64_t>::max()), "UINT64"));
  cli.add_option("--data-dir", o.dataDir, "Folder of the player's saved data");
  cli.add_option("--frames", frames, "Stop after this many frames")
      ->check(CLI::Validator(WholeIn(0, std::numeric_limits<long>::max() / 2), "FRAMES"));
  cli.add_option("--script", o.script,
                 "Play a script of timed input (see README); a pipe or - (standard input) is read as it "
                 "arrives")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            return text == "-" ? std::string() : CLI::ExistingFile(text);
          },
          "FILE|-"));
  std::string languages;  // the ones the game registered
  for (const std::string& name : Localization::Languages())
    languages += (languages.empty() ? "" : ", ") + name;
  cli.add_option("--lang", o.lang, "Interface language: " + languages)
      ->check(CLI::Validator(
          [languages](std::string& text) -> std::string {
            // A registered language, one of its device names, or a locale such as zh_TW.
            if (Localization::Traits(text) ||
                (!text.empty() && std::islower(static_cast<unsigned char>(text[0])) &&
                 SystemLanguage::FromLocale(text) != "Unknown"))
              return "";
            return "unknown language '" + text + "'; the choices: " + languages +
                   " (or a locale such as zh_TW)";
          },
          "LANGUAGE"));
  auto* shot = cli.add_option("--screenshot", o.screenshot, "Save a screenshot to this PNG file, then quit");
  cli.add_option("--screenshot-time", screenshotTime, "Game seconds before the screenshot")
      ->check(CLI::Validator(NumberIn(0.0, 24.0 * 3600.0), "SECONDS"));
  cli.add_option("--fps", fps, "Frame rate of headless runs")
      ->check(CLI::Validator(NumberIn(1.0, 1000.0), "FPS"));
  cli.add_option("--width", o.width, "Window width")->check(CLI::Range(64, 8192));
  cli.add_option("--height", o.height, "Window height")->check(CLI::Range(64, 8192));
  auto* pilot = cli.add_option("--autopilot", o.autopilotStyle,
                               "Let the game steer the player's whirlpool: expert (the default) or casual")
                    ->expected(0, 1)
                    ->check(CLI::IsMember({"expert", "casual"}));
  cli.add_option("--rules", o.rules, "How the match plays out: tuned (the default) or original")
      ->check(CLI::IsMember({"tuned", "original"}));
  cli.add_option("--report", o.report, "Append a JSON report of every match to this file");
  cli.add_option("--cues", o.cues,
                 "Match cues that are on: all, none, or a list such as labels,arrows or -pause "
                 "(labels, toobig, arrows, feedback, killer, pause, respawn)")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string { return g_cuesCheck ? g_cuesCheck(text) : std::string(); },
          "LIST"));
  cli.add_option(
      "--ads", o.ads,
      "Test advert network: fill|nofill|fail|slow|early-close, or key=value list "
      "(latency, fill, fail, early, length, viewer-closes, seed, release-unit, test-unit, not-ad, release)");
  cli.add_option("--replay", o.replay, "Play back a recorded match (see README)")->check(CLI::ExistingFile);
  cli.add_option("--date", o.date, "Stand in this date (YYYY-MM-DD) for the device's")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            int32_t day = 0;
            if (LocalDate::Parse(text, day)) return "";
            return "a calendar date from " + std::to_string(LocalDate::kFirstYear) + "-01-01 to " +
                   std::to_string(LocalDate::kLastYear) + "-12-31 as YYYY-MM-DD is needed, not '" + text +
                   "'";
          },
          "DATE"));
  // A screenshot needs a drawn frame; headless runs draw nothing.
  shot->excludes(cli.get_option("--headless"));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help is a success; every wrong command line ends with the one code scripts can test for
    // (CLI11's own codes differ by kind of error).
    exitCode = cli.exit(e) == 0 ? 0 : 2;
    return false;
  }
  // The texts passed the checks above, so these conversions cannot fail.
  o.autopilot = pilot->count() > 0;
  if (o.autopilotStyle.empty()) o.autopilotStyle = "expert";
  o.seedGiven = !seed.empty();
  if (o.seedGiven) std::from_chars(seed.data(), seed.data() + seed.size(), o.seed);
  if (!frames.empty()) std::from_chars(frames.data(), frames.data() + frames.size(), o.frames);
  double number = 0;
  if (ScriptPlayer::ParseNumber(fps, 1.0, 1000.0, number)) o.fps = static_cast<float>(number);
  if (ScriptPlayer::ParseNumber(screenshotTime, 0.0, 24.0 * 3600.0, number))
    o.screenshotTime = static_cast<float>(number);
  if (!o.ads.empty()) {
    AdsSdkOptions check;
    std::string error;
    if (!AdsSdkOptions::Parse(o.ads, check, error)) {
      std::cerr << "--ads: " << error << std::endl;
      exitCode = 2;
      return false;
    }
  }
  return true;
}

namespace {

// A scripted run whose game time stands still this many frames in a row ends (two minutes at 60
// frames a second): no script waits that long on a pause or an advert on purpose, and nothing else
// could end it ("until" gives up on real time, which a run can outlast between its waits).
constexpr long kStillFramesMost = 7200;

// Everything one run holds between frames. The window outlives the engine: the engine's sounds and
// GL objects are released into it, so it is declared first and destroyed last.
struct RunState {
  std::unique_ptr<Backend> window;
  std::unique_ptr<Engine> engine;
  ScriptPlayer* script = nullptr;
  float dt = 1.f / 60.f;
  long frame = 0;
  bool overran = false;
  // Frames in a row in which game time has not moved (a pause, an advert waiting for its close).
  long stillFrames = 0;
  double lastGameTime = -1.0;
  bool focused = true;
  double last = 0.0;
  bool screenshotTaken = false;
};
std::unique_ptr<RunState> g_run;

#ifndef __EMSCRIPTEN__
// The window module's file, beside the game's.
std::string WindowModulePath() {
  std::error_code ec;
  const std::filesystem::path game = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ((ec ? std::filesystem::path() : game.parent_path()) / "libtidewhirl_window.so").string();
}
#endif

// The window (GL drawing, text and sound with it); null with a log line when none can be opened.
std::unique_ptr<Backend> OpenWindow(const AppOptions& options) {
#ifdef __EMSCRIPTEN__
  return CreateWindowBackend(options);
#else
  if (&CreateWindowBackend != nullptr) return CreateWindowBackend(options);
  Backend* (*make)(const AppOptions*) = nullptr;
  const std::string module = WindowModulePath();
  if (!SharedLibrary::LoadFunctions({module.c_str()}, SharedLibrary::Opening::Load,
                                    {{"tw_window_backend", &make}}, "No window: the window module"))
    return nullptr;
  return std::unique_ptr<Backend>(make(&options));
#endif
}

// Opens the store, the backend and the engine, and loads the first scene; false (with the exit
// code) when the run cannot start.
bool Start(const AppOptions& options, const std::function<void()>& setup, const std::string& firstScene,
           int& exitCode) {
  g_options = options;
  g_quit = false;
  if (!options.dataDir.empty()) DataDirectory::SetOverride(options.dataDir);
  PreferenceStore::Open(DataDirectory::Get() / "prefs.db");
  RemoveStaleTemporaryFiles(DataDirectory::Get());
  {
    // Saves cut short by a kill leave their temporary files in the data folder's own folders (the
    // island's, the art cache); links to folders elsewhere are not followed.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(DataDirectory::Get(), ec), end; !ec && it != end;
         it.increment(ec))
      if (std::filesystem::is_directory(std::filesystem::symlink_status(it->path(), ec)))
        RemoveStaleTemporaryFiles(it->path());
  }

  Screen::SetSize(options.width, options.height);
  g_run = std::make_unique<RunState>();
  RunState& run = *g_run;
  if (!options.headless) {
    run.window = OpenWindow(options);
    if (!run.window) Log::Warn("No window could be opened; running headless");
  }
  // Without a window adverts play out by themselves; in a window they wait for their close button,
  // as a person would tap it.
  AdsSdkOptions ads;
  ads.viewerCloses = !run.window;
  std::string adsError;
  if (!options.ads.empty() && !AdsSdkOptions::Parse(options.ads, ads, adsError))
    Log::Warn("--ads: " + adsError);
  MobileAds::Configure(ads);
  // Headless runs repeat exactly: the advert network's clock moves with the frames.
  SdkWorker::UseSteppedClock(!run.window);

  run.engine = std::make_unique<Engine>();
  Engine& engine = *run.engine;
  uint64_t seed = options.seedGiven ? options.seed : std::random_device{}();
  engine.random.Seed(seed);
  if (run.window) {
    run.window->Attach(engine);
    Backend* w = run.window.get();
    ScriptPlayer::screenshot = [w](const std::string& file) { return w->Screenshot(file); };
  } else {
    ScriptPlayer::screenshot = nullptr;
  }

  ScriptPlayer::textReader = [](GameObject* go) -> std::optional<std::string> {
    Text* t = go->GetComponent<Text>();
    if (!t) t = go->GetComponentInChildren<Text>(true);
    if (!t) return std::nullopt;
    return t->GetText();
  };
  Engine* e = &engine;
  ScriptValues::Register("memory", [] { return ResidentKiB(); });
  ScriptValues::Register("objects", [e] { return std::to_string(e->ObjectCount()); });
  ScriptValues::Register("colliders",
                         [e] { return std::to_string(e->GetSystem<PhysicsWorld>().ColliderCount()); });
  // The drawing's figures over the last second (zero without a window).
  ScriptValues::Register("render", [] { return RenderStats::Values(); });
  ScriptValues::Register("frame_ms", [] {
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.3f", static_cast<double>(RenderStats::Last().workMs));
    return std::string(ms);
  });
  ScriptValues::Register("roots", [e] {
    // Root objects outside the active scene: the persistent ones, and any stray left by a load.
    std::string out;
    for (GameObject* r : e->AllRoots())
      if (r->SceneId() != e->ActiveSceneId()) out += r->name + "@" + std::to_string(r->SceneId()) + " ";
    return out;
  });
  if (!options.script.empty() || !options.scriptText.empty()) {
    run.script = &engine.GetSystem<ScriptPlayer>();
    const bool loaded = options.script.empty() ? run.script->LoadText(options.scriptText)
                                               : run.script->LoadFile(options.script);
    run.script->SetStreamBlocks(!run.window);
    if (!loaded) {
      PreferenceStore::Close();
      g_run.reset();
      exitCode = 2;
      return false;
    }
  }

  if (!options.lang.empty()) {
    TextSettings::SetLanguage(options.lang);
    SystemLanguage::SetOverride(options.lang);  // stands in for the device's language
  }
  int32_t day = 0;
  if (LocalDate::Parse(options.date, day)) {
    LocalDate::SetStandIn(day);
  } else {
    LocalDate::ClearStandIn();
  }
  if (setup) setup();
  engine.LoadSceneNow(firstScene);

  run.dt = 1.f / options.fps;
  run.last = run.window ? run.window->Now() : 0.0;
  return true;
}

// Ends the run: the store, then the engine, then the window. Returns the exit code.
int Finish() {
  if (!g_run) return 0;
  RunState& run = *g_run;
  int failures = run.script ? run.script->Failures() : 0;
  if (!g_options.screenshot.empty() && !run.screenshotTaken) {
    if (!run.window)
      Log::Error("Screenshot " + g_options.screenshot + " was not taken: no window could be opened");
    ++failures;
  }
  const bool overran = run.overran;
  // The last chance for writes the disk refused; what still fails is named in the log.
  PendingWrites::RetryAtQuit();
  PreferenceStore::Close();
  g_run.reset();
  return failures > 0 || overran ? 1 : 0;
}

}  // namespace

bool App::Frame() {
  if (!g_run || g_quit) return false;
  RunState& run = *g_run;
  Engine& engine = *run.engine;
  const AppOptions& options = g_options;
  if (run.window) {
    if (!run.window->PumpEvents()) return false;
    double now = run.window->Now();
    // Scripted and screenshot runs step a fixed frame time so that they repeat exactly.
    bool fixedStep = run.script || !options.screenshot.empty();
    const float dt = fixedStep ? run.dt : static_cast<float>(now - run.last);
    // A replay may step its recorded frames faster than they are drawn.
    for (int i = 0, n = InputRecorder::StepsPerFrame(); i < n; ++i) {
      const float step = InputRecorder::BeforeStep(dt);
      engine.Step(step);
      InputRecorder::AfterStep(step);
    }
    run.last = now;
    run.window->Present();
    if (!options.screenshot.empty() && !run.screenshotTaken && engine.time.time >= options.screenshotTime) {
      run.screenshotTaken = run.window->Screenshot(options.screenshot);
      if (!run.screenshotTaken) Log::Error("Screenshot failed: " + options.screenshot);
      return false;
    }
  } else {
    const float step = InputRecorder::BeforeStep(run.dt);
    SdkWorker::AdvanceClock(step);
    engine.Step(step);
    InputRecorder::AfterStep(step);
  }
  // Losing focus or going to the background (the window's events, the page hidden) may be the last
  // the app sees before it is ended: writes the disk refused are tried again there.
  const bool focused = Screen::Focused();
  if (run.focused && !focused) PendingWrites::RetryAll();
  run.focused = focused;
  ++run.frame;
#ifndef __EMSCRIPTEN__
  // (A page cannot close itself: in the browser the back key leaves the game running.)
  if (Input::BackButtonQuits() && Input::GetKeyDown(Key::Escape) && !Input::TextInputWanted()) return false;
#endif
  if (options.frames >= 0 && run.frame >= options.frames) return false;
  if (run.script && (run.script->QuitRequested() || (run.script->Finished() && options.frames < 0)))
    return false;
  // A script ends when its commands are done; one whose game time stands still (or a run that never
  // reaches the script's end) stops well past the time the script asks for. A streamed script's
  // budget grows as its lines arrive.
  const long long budget = run.script ? run.script->BudgetFrames(options.fps) : -1;
  if (budget >= 0 && options.frames < 0 && run.frame >= 2 * budget + 600) {
    Log::Error("Script: still running after " + std::to_string(run.frame) +
               " frames, far past the time it asks for; stopping");
    run.overran = true;
    return false;
  }
  if (run.script && options.frames < 0) {
    // Frames spent waiting for a streamed line are the other end's time, not a stuck script.
    const bool still = engine.time.time == run.lastGameTime && !run.script->WaitingForInput();
    run.stillFrames = still ? run.stillFrames + 1 : 0;
    run.lastGameTime = engine.time.time;
    if (run.stillFrames >= kStillFramesMost) {
      Log::Error("Script: game time has stood still for " + std::to_string(run.stillFrames) +
                 " frames (paused, or an advert waiting for its close); stopping");
      run.overran = true;
      return false;
    }
  }
  if (!run.script && options.frames < 0 && !run.window && options.replay.empty()) {
    // Without a script or a frame count a headless run plays one match's worth of time.
    if (engine.time.time > 130.0) return false;
  }
  return !g_quit;
}

int App::Run(const AppOptions& options, const std::function<void()>& setup, const std::string& firstScene) {
  int exitCode = 0;
  if (!Start(options, setup, firstScene, exitCode)) return exitCode;
#ifdef __EMSCRIPTEN__
  // The browser owns the loop: one frame per animation callback. Run does not return; the page
  // lives on after the run ends.
  emscripten_set_main_loop(
      [] {
        if (!App::Frame()) {
          emscripten_cancel_main_loop();
          Finish();
        }
      },
      0, 1);
  return 0;
#else
  while (Frame()) {
  }
  return Finish();
#endif
}

}  // namespace tw
