#include "match/MatchRules.h"

namespace {
// The original tables: the first growth comes within seconds, the fourth (size 6, swallowing sharks
// and yachts) around the middle of a good match. Rivals mostly eat the nearest small things, one
// point each, so their steps came sooner.
const std::vector<int> kOriginalPlayer = {8, 25, 55, 100, 170, 270, 400};
const std::vector<int> kOriginalRival = {4, 14, 35, 70, 130, 210, 320};
// Tuned: rivals' first steps come more slowly, so that a newcomer can keep up with the third of
// them; from size 7 on a rival steps up every 30 points, so that one that gets going reaches the
// big prizes and can still race a good player for the crown (measured with both autopilots; the
// earlier 120, 160, 210, ... left the expert autopilot 1st in 87% of 100 matches). Both tables go
// on past the original last step (reached by a good player at about 73 s), with steps a long
// match can still reach: sizes 10 to 12.
const std::vector<int> kTunedPlayer = {8, 25, 55, 100, 170, 270, 400, 540, 700, 880};
const std::vector<int> kTunedRival = {6, 19, 44, 78, 110, 140, 170, 200, 230, 260};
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
  r.respawnReachBase = 10.f;
  r.respawnReachPerStep = 1.5f;
  return r;
}

MatchRules MatchRules::Tuned() {
  MatchRules r;
  r.original = false;
  r.playerLevels = kTunedPlayer;
  r.rivalLevels = kTunedRival;
  r.livingSea = true;
  r.respawnReachBase = 14.f;
  r.respawnReachPerStep = 2.f;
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
