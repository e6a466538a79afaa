#pragma once
// The whole game registered, a fresh profile, the shipped island and a data directory of the test's
// own; helpers to enter the island, tap plots and buttons and read what a plot shows.
#include <string>

#include "island/BuildChild.h"
#include "support/MatchFixture.h"

class BuildCanvas;
class BuildManager;

class IslandFixture : public MatchFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads "Build" and steps one frame so that every start step has run.
  void EnterIsland();
  BuildCanvas* Screen() const;
  BuildManager* Camera() const;
  // The pressable part of the model a plot shows (null when it shows none).
  BuildChild* Model(int plotId) const;
  // Where the camera sees a plot's model, in screen pixels.
  tw::Vec2 PlotPoint(int plotId) const;
  // A quick tap on a plot's model (a press and a release one frame apart).
  void TapPlot(int plotId);
  // A tap on an element of the island screen by its path under "Canvas/".
  void Tap(const std::string& pathFromCanvas);
  std::string SavedFile() const;
  void SetGold(int gold);
};
