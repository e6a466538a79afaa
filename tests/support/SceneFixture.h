#pragma once
// A fresh engine with headless backends, a temporary data directory and a seed, plus stepping of
// game time and a record of log lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Frames of `dt` seconds each.
  void StepFrames(int frames, float dt = 1.f / 60.f);
  // Whole frames of `dt` until at least `seconds` of game time have passed.
  void StepSeconds(float seconds, float dt = 1.f / 60.f);
  // Log lines seen since SetUp that contain `part`.
  int LogCount(const std::string& part) const;

  std::unique_ptr<tw::Engine> engine;
  std::filesystem::path dataDir;
  std::vector<std::string> logLines;
  uint64_t seed = 12345;

 private:
  int _logListener = 0;
};
