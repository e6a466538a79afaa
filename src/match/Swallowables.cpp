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
  if (at != _records.end() && at->manager == manager) return;
  const int tracked = PhysicsWorld::Current().TrackPosition(go->transform, manager);
  _records.insert(at, {serial, go, &go->transform, manager, tracked});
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
  if (it == _records.end())
    it = std::find_if(_records.begin(), _records.end(),
                      [&](const SwallowableRecord& r) { return r.manager == manager; });
  if (it == _records.end()) return;
  if (it->tracked >= 0)
    if (auto* world = Engine::Current().FindSystem<PhysicsWorld>()) world->UntrackPosition(it->tracked);
  _records.erase(it);
}
