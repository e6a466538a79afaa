#pragma once
// What the match tells the screen that shows it. The director holds its screen as a handle of this
// type: the match says what happened and the screen decides how it looks; with no screen (or one
// that is gone) the match plays on untold.
#include <string>

#include "platform/core/Engine.h"

namespace tw {
class Text;
}

class MatchScreen : public tw::Behaviour {
 public:
  // In play.
  virtual void ShowClock(int secondsLeft) = 0;
  virtual void ShowScore(int score) = 0;    // Single
  virtual void ShowLevel(float level) = 0;  // Single: the size step counted from 1
  // The player was swallowed by the whirlpool named `killer`, and later came back.
  virtual void ShowDeath(const std::string& killer) = 0;
  virtual void HideDeath() = 0;
  // The player swallowed a reward chest.
  virtual void GetCase() = 0;

  // The end, told in this order: the death panel goes (HideDeath), then the in-match notices; the
  // results replace the in-match view; Classic then pays (after the director has queued its ranking
  // rows), Single shows the player's final score and then its reward.
  virtual void EndMatchNotices() = 0;
  virtual void ShowResults() = 0;
  virtual void OverGold() = 0;
  virtual void ShowFinalScore(int score) = 0;
  virtual void RewardAnimation() = 0;
  // The director filled the player's own results row: the screen writes it in its own-row colours.
  virtual void ShowOwnResultRow(tw::Text* name, tw::Text* points) = 0;

  // How a results row writes a score; without a screen the row reads "37pts ".
  virtual std::string PointsText(int score) const { return std::to_string(score) + "pts "; }

  // Chests the player swallowed this match, for the checks.
  virtual int CasesFound() const = 0;
};
