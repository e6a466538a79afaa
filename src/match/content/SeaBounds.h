#pragma once
// Keeps every whirlpool inside the sea square of the map it sits on. Whirlpools move in their physics
// and frame steps in no fixed order relative to this behaviour, so it clamps in both.
#include <vector>

#include "platform/core/Engine.h"

class Character;

class SeaBounds : public tw::Behaviour {
 public:
  // Whirlpools stay within ±halfSize on world x and z (chests and respawns lie within ±100).
  float halfSize = 110.f;
  // Seconds of game time between searches for whirlpools (rivals are created after the map).
  float rescanSeconds = 1.f;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  // Finds the whirlpools of every scene now, outside this map's own tree.
  void Rescan();
  // Puts every known active whirlpool back inside the square; returns how many were moved.
  int ClampAll();
  size_t TrackedCount() const { return _whirlpools.size(); }

 private:
  std::vector<tw::Ref<Character>> _whirlpools;
  std::vector<tw::GameObject*> _roots;  // the scan's lists, kept so that a scan does not allocate
  std::vector<Character*> _found;
  float _sinceRescan = 0.f;
};
