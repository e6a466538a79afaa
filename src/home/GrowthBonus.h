#pragma once
// What the three growth upgrades do in a match, for the player's whirlpool only: each step above
// the starting value 1 adds a few per cent, up to a cap, so a long-time player keeps an edge
// without breaking the match.
//   default size: +2% reach (body and devour scan) a step
//   growth rate:  +3% score from every gain a step (fractions carried over)
//   move speed:   +2% travel speed a step
// Ten steps at most count for each (+20%, +30%, +20%).
#include <cstdint>

class GrowthBonus {
 public:
  static constexpr int kMaxSteps = 10;
  static constexpr float kSizePerStep = 0.02f;
  static constexpr float kGrowthPerStep = 0.03f;
  static constexpr float kSpeedPerStep = 0.02f;

  // Steps that count for a stored upgrade value (1 is none; 0 or less, from an old profile, none).
  static int Steps(int32_t value);
  static float SizeFactor();
  static float GrowthFactor();
  static float SpeedFactor();
  // The score a gain of `amount` is worth with the growth-rate bonus; `carry` keeps the fraction
  // between gains so that many small gains add up as they should.
  static int Gain(int amount, float& carry);
};
