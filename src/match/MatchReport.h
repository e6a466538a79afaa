#pragma once
// The match report (--report FILE): what each whirlpool did, who wore the crown when, every duel
// and where the player ended, appended to the file as one line of JSON when the match ends.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

class Character;

class MatchReport : public tw::Behaviour {
 public:
  std::string path;
  uint64_t seed = 0;
  bool seedKnown = false;

  struct Whirlpool {
    tw::Ref<Character> who;
    std::string name;
    bool player = false;
    int kills = 0;
    int deaths = 0;
    double chasing = 0, wandering = 0, paused = 0, dead = 0;
    // Seconds alive with nothing it could swallow on its screen (the player's camera, or the same
    // camera over a rival at its size): in all, and the longest stretch.
    double dry = 0, longestDry = 0, dryRun = 0;
    std::vector<int> scoreAt;  // its score at 30, 60 and 90 s
  };
  struct Duel {
    double t;
    std::string winner, loser;
    float winnerSize, loserSize;
  };
  struct CrownChange {
    double t;
    std::string name;
  };
  // The first three places changed (who holds them, in order).
  struct PodiumChange {
    double t;
    std::string first, second, third;
  };

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The whole report as one JSON document (compact, members in a fixed order).
  std::string ToJson() const;
  bool Written() const { return _written; }
  const std::vector<Whirlpool>& Whirlpools() const { return _whirlpools; }
  const std::vector<Duel>& Duels() const { return _duels; }
  const std::vector<CrownChange>& Crown() const { return _crown; }

 private:
  // Sizes 0 .. kSizes - 1 are followed by the dry counts.
  static constexpr int kSizes = 16;
  void Track();
  void SampleFood(float dt);
  void Sample(float dt);
  void Write();
  Whirlpool* Find(const Character* c);
  std::vector<Whirlpool> _whirlpools;
  std::vector<Duel> _duels;
  std::vector<CrownChange> _crown;
  std::vector<PodiumChange> _podium;
  // Per size: the longest stretch with nothing in the whole sea that size could swallow, and the
  // longest a whirlpool of that size went with nothing on its screen.
  double _seaDryRun[kSizes] = {};
  double _seaDryLongest[kSizes] = {};
  double _sightDryLongest[kSizes] = {};
  std::vector<int> _level1At;  // live Level-1 objects at 0, 30, 60, 90 and 120 s
  double _matchTime = 0;
  double _pausedTime = 0;
  bool _tracked = false;
  bool _written = false;
};
