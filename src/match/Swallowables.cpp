/*
 * Keeps the records sorted by object serial through a binary-search insert, while removal scans by
 * manager pointer and ignores one that has no record.
 */
#include "match/Swallowables.h"

#include <algorithm>

#include "match/MoveManager.h"

using namespace tw;

Swallowables& Swallowables::Current() {
  return Engine::Current().GetSystem<Swallowables>();
}

void Swallowables::Add(MoveManager* manager) {
  GameObject* go = manager->gameObject;
  // Only an object's first MoveManager counts, as a component lookup would find.
  if (!go || go->GetComponent<MoveManager>() != manager) return;
  const unsigned long long serial = go->Serial();
  // Finds the first record whose serial is not lower: with 3 and 7 stored, 5 goes in before 7.
  // Adding the same manager twice changes nothing.
  auto at = std::lower_bound(_records.begin(), _records.end(), serial,
                             [](const SwallowableRecord& r, unsigned long long s) { return r.serial < s; });
  if (at != _records.end() && at->manager == manager) return;
  _records.insert(at, {serial, go, &go->transform, manager});
}

void Swallowables::Remove(const MoveManager* manager) {
  auto it = std::find_if(_records.begin(), _records.end(),
                         [&](const SwallowableRecord& r) { return r.manager == manager; });
  if (it != _records.end()) _records.erase(it);
}
