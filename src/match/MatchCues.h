#pragma once
// The match's helping cues, each of which can be switched off (command line --cues, script
// "set cues"). All are on by default.
#include <string>

struct MatchCues {
  bool labels = true;       // rival names above them, with a mark of who can swallow whom
  bool tooBig = true;       // a small cue when the player's whirlpool meets something too big
  bool arrows = true;       // edge arrows to the nearest chest and a bigger rival closing in
  bool feedback = true;     // swallow pulse, splash on big prey, short shake on a kill
  bool killer = true;       // the death panel names who swallowed the player
  bool pause = true;        // the pause button and the pause when the app loses focus
  bool fairRespawn = true;  // a whirlpool never comes back inside a bigger one's reach

  static MatchCues& Get();
  // "all", "none", or a comma list of the names above ("labels,arrows"); a name with a leading '-'
  // switches that one off from all ("-pause"). False, leaving `out` alone, on an unknown name (put in
  // `unknown` when given).
  static bool Parse(const std::string& list, MatchCues& out, std::string* unknown = nullptr);
  static const char* Names();
};
