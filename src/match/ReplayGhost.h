#pragma once
// The ghost of the player's best Single run: a see-through whirlpool that swims the recorded track
// beside the player. It is only a picture: no collider, no tag, no score of its own in the match,
// so nothing can swallow it and it swallows nothing.
#include <string>
#include <vector>

#include "match/Replay.h"
#include "platform/core/Engine.h"

class ReplayGhost : public tw::Behaviour {
 public:
  static constexpr float kAlpha = 0.45f;

  // Puts the ghost into the match being built.
  static ReplayGhost* Create(std::vector<ReplayFile::Sample> track, const std::string& skin);
  // The ghost of the match on now, if any.
  static ReplayGhost* Current();

  // The best run's score at this moment of the match.
  int Score() const { return _score; }

  void Update() override;
  void OnDestroy() override;

 private:
  void Place(double t);
  std::vector<ReplayFile::Sample> _track;
  tw::Ref<tw::Transform> _box;
  double _played = 0.0;
  int _score = 0;
  float _height = 0.f;
};
