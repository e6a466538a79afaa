#pragma once
// Recorded matches. Every match records the input its frames were given, with all that its start
// depends on (the random state, the profile values the match reads, the cues), so that playing the
// input back from the same start plays the same match. The last match and the best of each mode
// are kept as small files beside the profile; --replay FILE and the results screen's "Watch" play
// them back. The best Single run also keeps where the player's whirlpool was, for its ghost.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/InputRecorder.h"

class GameManager;

struct ReplayFile {
  // The player's whirlpool at one moment of play, every kTrackInterval seconds.
  struct Sample {
    float x = 0.f, z = 0.f;
    float size = 1.f;  // the picture's scale
    int32_t score = 0;
  };
  static constexpr float kTrackInterval = 0.1f;

  std::string version;  // the build that recorded it
  uint64_t seed = 0;
  bool seedKnown = false;
  std::string mode;
  int32_t map = 0;           // the map played
  int32_t unlockedMaps = 1;  // the map is drawn from these
  int32_t defaultSize = 1, growthRate = 1, moveSpeed = 1;
  std::string playerName, skin, arrowSkin;
  uint8_t cues = 0x7f;                 // MatchCues, a bit each in declaration order
  std::string rules = "tuned";         // how the match played out (MatchRules)
  std::string pilot = "none";          // who steered: the autopilot's style, or none (the report says)
  int32_t width = 720, height = 1280;  // the screen in pixels: touches are read against it
  uint64_t random[4] = {0, 0, 0, 0};
  double physicsCarry = 0.0;
  int32_t score = 0;  // the player's, at the end
  int32_t rank = 0;
  std::vector<tw::RecordedFrame> frames;
  std::vector<Sample> track;

  std::string Encode() const;
  // False (with what is wrong in *why) for bytes that are no recording, or a damaged one. Every
  // count is checked against the bytes that are left, so a damaged file cannot ask for more.
  static bool Decode(std::string_view bytes, ReplayFile& out, std::string* why);
};

class Replay {
 public:
  enum class Purpose { Run, Watch };
  enum class Load { Ok, Missing, Damaged, OtherBuild };

  // The version this build writes and accepts.
  static const std::string& BuildVersion();
  static std::filesystem::path LastPath();
  static std::filesystem::path BestPath(const std::string& mode);
  // Reads a recording (at most kMaxFileBytes). A damaged file or one of another build gets a log
  // line and the reason in *why.
  static Load Read(const std::filesystem::path& path, ReplayFile& out, std::string* why);
  static constexpr size_t kMaxFileBytes = 32u << 20;

  // The director's hooks: at the start of its creation step a replay puts the recorded start back
  // (or a match starts recording); at the end of the match the recording is finished and kept.
  static void MatchBuilt(GameManager& gm);
  static void MatchOver(GameManager& gm);
  // The name the match gives the player: the recorded one in a replay.
  static std::string PlayerName(const std::string& stored);

  // The next match scene plays `file` back: for --replay (the run ends after its report) or for
  // "Watch" (at twice the speed; a tap goes home).
  static void PlayNext(ReplayFile file, Purpose purpose);
  // --replay: once the home screen is up, the recorded match is loaded and played.
  static void StartFromHome(ReplayFile file);
  // The results screen's "Watch": plays the match just finished; false when there is none.
  static bool WatchLast();
  static bool CanWatchLast();
  // Whether the match on now is a replay (it pays nothing and records nothing), and how many of
  // its frames go by for each frame drawn.
  static bool Replaying();
  // The report's "autopilot": the recorded one while a recording plays (its touches steer).
  static std::string Pilot();
  static int Speed();
  // The ghost switch is on, and the player's best Single run has a track.
  static bool GhostWanted();
};
