/*
 * Turns the profile's upgrade values into match multipliers, read from LocalData at each call, and
 * applies the growth one to score gains.
 */
#include "profile/GrowthBonus.h"

#include <algorithm>
#include <cmath>

#include "profile/LocalData.h"

int GrowthBonus::Steps(int32_t value) {
  return std::clamp(value - 1, 0, kMaxSteps);
}

float GrowthBonus::SizeFactor() {
  return 1.f + kSizePerStep * static_cast<float>(Steps(LocalData::curDefaultSize));
}

float GrowthBonus::GrowthFactor() {
  return 1.f + kGrowthPerStep * static_cast<float>(Steps(LocalData::curGrowthRate));
}

float GrowthBonus::SpeedFactor() {
  return 1.f + kSpeedPerStep * static_cast<float>(Steps(LocalData::curMoveSpeed));
}

int GrowthBonus::Gain(int amount, float& carry) {
  if (amount <= 0) return amount;
  const float total = static_cast<float>(amount) * GrowthFactor() + carry;
  // The small margin lets a sum just under a whole number count as whole; the remainder may then
  // fall below 0, hence the max. At 1.04, gains of 10 pay 10, 10, then 11.
  const float whole = std::floor(total + 1e-4f);
  carry = std::max(0.f, total - whole);
  return static_cast<int>(whole);
}
