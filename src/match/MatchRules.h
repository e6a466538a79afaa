#pragma once
// How a match plays out: the newcomer-friendly match by default, or the original match (command
// line --rules original, script "set rules original") for checking the match as first designed:
// the rivals' original thresholds, a sea of 250 objects with nothing added, rivals that wander to
// random points, and the original size tables.
#include <string>
#include <vector>

struct MatchRules {
  bool original = false;
  // Thresholds of size steps 3, 4, ... of the player's whirlpool and of the rivals.
  std::vector<int> playerLevels;
  std::vector<int> rivalLevels;
  bool livingSea = true;  // fresh flotsam washes in from 30 s on
  bool rivalFood = true;  // a rival with nothing to chase heads for food instead of a random point

  static MatchRules& Get();
  static MatchRules Original();
  static MatchRules Tuned();
  // "original" or "tuned" (the default; empty means tuned). False, leaving `out` alone, otherwise.
  static bool Parse(const std::string& name, MatchRules& out);
  static const char* Names() { return "tuned, original"; }
};
