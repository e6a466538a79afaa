#pragma once
// The live swallowable objects of one engine, in creation order: one record for every enabled
// MoveManager on an active object, added and dropped as objects appear, are swallowed (deactivated)
// or go. The rivals' prey search walks it instead of asking every tagged object for its components;
// each record's position is also tracked by the collision world, so that a search near a point
// reads only what lies near it.
#include <cstddef>
#include <vector>

#include "platform/core/Engine.h"

class MoveManager;

// Raw pointers: a record is dropped when its MoveManager is disabled, which every object's going
// does first, so a record never outlives its object.
struct SwallowableRecord {
  unsigned long long serial;  // the object's creation order: keeps the list in the order tags index it
  tw::GameObject* object;
  const tw::Transform* transform;
  const MoveManager* manager;  // Level and score, read where they stand now
  int tracked = -1;            // its position's handle in the collision world (user: the manager)
};

class Swallowables : public tw::EngineSystem {
 public:
  explicit Swallowables(tw::Engine& /*engine*/) {}
  static Swallowables& Current();

  void Add(MoveManager* manager);
  void Remove(const MoveManager* manager);
  const std::vector<SwallowableRecord>& Records() const { return _records; }

  // Positions are tracked (every record's, or none) from this many records on, and again only
  // below half as many: a small crowd is walked faster than a grid is kept up to date.
  static constexpr size_t kTrackFrom = 8192;
  bool Tracking() const { return _tracking; }
  void SetTrackFrom(size_t count);

 private:
  void Track(bool on);
  std::vector<SwallowableRecord> _records;
  size_t _trackFrom = kTrackFrom;
  bool _tracking = false;
};
