#pragma once
// How a match plays out: the newcomer-friendly match by default, or the original match (command
// line --rules original, script "set rules original") for checking the match as first designed:
// the rivals' original thresholds, a sea of 250 objects with nothing added, the original size
// tables and respawn reach.
#include <string>
#include <vector>

struct MatchRules {
  bool original = false;
  // Thresholds of size steps 3, 4, ... of the player's whirlpool and of the rivals.
  std::vector<int> playerLevels;
  std::vector<int> rivalLevels;
  bool livingSea = true;  // fresh flotsam washes in from 30 s on
  // With the fair respawn cue, a whirlpool comes back no nearer than base + perStep x size to a
  // bigger one: the tuned match's rivals sweep the sea faster, so it keeps them a little farther.
  float respawnReachBase = 10.f;
  float respawnReachPerStep = 1.5f;

  static MatchRules& Get();
  static MatchRules Original();
  static MatchRules Tuned();
  // "original" or "tuned" (the default; empty means tuned). False, leaving `out` alone, otherwise.
  static bool Parse(const std::string& name, MatchRules& out);
  static const char* Names() { return "tuned, original"; }
};
