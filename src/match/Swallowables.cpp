/*
 * Keeps a list of records sorted by object serial, and switches position tracking in the collision
 * world on or off with the list's length. Add and Remove find their place by binary search and
 * call Track when a threshold is crossed, so either all records hold a tracking handle or none
 * does.
 */
#include "match/Swallowables.h"

#include <algorithm>

#include "match/MoveManager.h"
#include "platform/physics/PhysicsWorld.h"

using namespace tw;

Swallowables& Swallowables::Current() {
  return Engine::Current().GetSystem<Swallowables>();
}

void Swallowables::Add(MoveManager* manager) {
  GameObject* go = manager->gameObject;
  // Only an object's first MoveManager counts, as a component lookup would find.
  if (!go || go->GetComponent<MoveManager>() != manager) return;
  const unsigned long long serial = go->Serial();
  auto at = std::lower_bound(_records.begin(), _records.end(), serial,
                             [](const SwallowableRecord& r, unsigned long long s) { return r.serial < s; });
  // Adding the same manager twice leaves the one record as it is.
  if (at != _records.end() && at->manager == manager) return;
  const int tracked = _tracking ? PhysicsWorld::Current().TrackPosition(go->transform, manager) : -1;
  _records.insert(at, {serial, go, &go->transform, manager, tracked});
  if (!_tracking && _records.size() >= _trackFrom) Track(true);
}

void Swallowables::SetTrackFrom(size_t count) {
  _trackFrom = std::max<size_t>(count, 1);
  // Compares with the full threshold, not the half that Remove uses, so lowering or raising it can
  // switch tracking at once.
  if (_tracking != (_records.size() >= _trackFrom)) Track(!_tracking);
}

void Swallowables::Track(bool on) {
  // Switching off only looks the world up, and the handles are reset to -1 even when there is
  // none.
  PhysicsWorld* world = on ? &PhysicsWorld::Current() : Engine::Current().FindSystem<PhysicsWorld>();
  _tracking = on;
  for (SwallowableRecord& r : _records) {
    if (on && r.tracked < 0) r.tracked = world->TrackPosition(r.object->transform, r.manager);
    if (!on && r.tracked >= 0 && world) world->UntrackPosition(r.tracked);
    if (!on) r.tracked = -1;
  }
}

void Swallowables::Remove(const MoveManager* manager) {
  // Found by its object's creation order when the object is still there to ask.
  auto it = _records.end();
  if (manager->gameObject) {
    const unsigned long long serial = manager->gameObject->Serial();
    auto at = std::lower_bound(_records.begin(), _records.end(), serial,
                               [](const SwallowableRecord& r, unsigned long long s) { return r.serial < s; });
    if (at != _records.end() && at->manager == manager) it = at;
  }
  // Without an object there is no serial to search by, so the whole list is scanned for the
  // pointer.
  if (it == _records.end())
    it = std::find_if(_records.begin(), _records.end(),
                      [&](const SwallowableRecord& r) { return r.manager == manager; });
  if (it == _records.end()) return;
  if (it->tracked >= 0)
    if (auto* world = Engine::Current().FindSystem<PhysicsWorld>()) world->UntrackPosition(it->tracked);
  _records.erase(it);
  // The gap stops a count hovering near the threshold from toggling tracking repeatedly: with
  // 8192, it starts at 8192 records and ends at 4095.
  if (_tracking && _records.size() < _trackFrom / 2) Track(false);
}
