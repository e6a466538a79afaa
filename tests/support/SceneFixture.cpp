/*
 * Gives each test its own engine, data directory and log record, with time advancing only through
 * explicit steps.
 */
#include "support/SceneFixture.h"

#include <unistd.h>

#include <atomic>
#include <cmath>

#include "platform/device/Input.h"
#include "platform/device/Log.h"

void SceneFixture::SetUp() {
  static std::atomic<int> counter{0};
  // The process id separates test processes running side by side, and the counter separates tests
  // within one process.
  dataDir = std::filesystem::temp_directory_path() /
            ("tw-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(dataDir);
  tw::Log::SetQuiet(true);
  _logListener =
      tw::Log::AddListener([this](tw::LogLevel, const std::string& line) { logLines.push_back(line); });
  tw::Input::Clear();
  engine = std::make_unique<tw::Engine>();
  engine->random.Seed(seed);
}

void SceneFixture::TearDown() {
  // The engine goes first so that lines logged during its destruction are still recorded; the
  // listener must then go before the fixture it captures.
  engine.reset();
  tw::Log::RemoveListener(_logListener);
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}

void SceneFixture::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine->Step(dt);
}

void SceneFixture::StepSeconds(float seconds, float dt) {
  // The small subtraction absorbs rounding error: a quotient of 30.00001 for half a second would
  // otherwise become 31 frames.
  int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
  StepFrames(frames, dt);
}

int SceneFixture::LogCount(const std::string& part) const {
  int n = 0;
  for (auto& l : logLines)
    if (l.find(part) != std::string::npos) ++n;
  return n;
}
