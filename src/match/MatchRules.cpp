#include "match/MatchRules.h"

namespace {
// The original tables: the first growth comes within seconds, the fourth (size 6, swallowing sharks
// and yachts) around the middle of a good match. Rivals mostly eat the nearest small things, one
// point each, so their steps came sooner.
const std::vector<int> kOriginalPlayer = {8, 25, 55, 100, 170, 270, 400};
const std::vector<int> kOriginalRival = {4, 14, 35, 70, 130, 210, 320};
// Tuned: rivals grow more slowly, so that a newcomer can keep up with the third of them and one
// rival no longer runs away with every match (measured with the casual autopilot).
const std::vector<int> kTunedRival = {6, 19, 45, 85, 150, 240, 360};
}  // namespace

MatchRules& MatchRules::Get() {
  static MatchRules rules = Tuned();
  return rules;
}

MatchRules MatchRules::Original() {
  MatchRules r;
  r.original = true;
  r.playerLevels = kOriginalPlayer;
  r.rivalLevels = kOriginalRival;
  r.livingSea = false;
  r.rivalFood = false;
  return r;
}

MatchRules MatchRules::Tuned() {
  MatchRules r;
  r.original = false;
  r.playerLevels = kOriginalPlayer;
  r.rivalLevels = kTunedRival;
  r.livingSea = true;
  r.rivalFood = true;
  return r;
}

bool MatchRules::Parse(const std::string& name, MatchRules& out) {
  if (name.empty() || name == "tuned") {
    out = Tuned();
    return true;
  }
  if (name == "original") {
    out = Original();
    return true;
  }
  return false;
}
