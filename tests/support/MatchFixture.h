#pragma once
// A fixture with the whole game registered, a fresh profile in a temporary store, and helpers to
// start a match in either mode.
#include <string>

#include "support/SceneFixture.h"

class GameManager;
class PlayerController;
class MenuManager;

// A director that never sets a match up (its object stays inactive): only its flags and ranking
// are used. Resets the profile to its initial values and sets the mode first.
GameManager* MakeIdleDirector(const std::string& mode, bool running);

class MatchFixture : public SceneFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads "Main" in the given mode ("Classic" or "Single") with the fixture's seed.
  void StartMatch(const std::string& mode);
  // Steps through the 3-2-1 countdown (3 s) so that the match runs.
  void SkipCountdown();

  GameManager* gm() const;
  PlayerController* player() const;
  MenuManager* menu() const;
  // Text of the element at a path under the canvas, or "<missing>".
  std::string TextAt(const std::string& pathFromCanvas) const;
};
