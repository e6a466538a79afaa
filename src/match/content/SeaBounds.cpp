#include "match/content/SeaBounds.h"

#include <algorithm>

#include "match/Character.h"

using namespace tw;

void SeaBounds::Start() {
  Rescan();
  ClampAll();
}

void SeaBounds::FixedUpdate() {
  ClampAll();
}

void SeaBounds::Update() {
  _sinceRescan += Time::DeltaTime();
  if (_sinceRescan >= rescanSeconds) Rescan();
  ClampAll();
}

void SeaBounds::Rescan() {
  _sinceRescan = 0.f;
  _whirlpools.clear();
  Transform* own = &transform->Root()->gameObject->transform;
  std::vector<Character*>& found = _found;
  found.clear();
  Engine::Current().AllRoots(_roots);
  for (GameObject* root : _roots) {
    // The map's own tree holds hundreds of objects and never a whirlpool.
    if (&root->transform == own) continue;
    root->GetComponentsInChildren<Character>(found);
  }
  _whirlpools.reserve(found.size());
  for (Character* c : found) _whirlpools.emplace_back(c);
}

int SeaBounds::ClampAll() {
  int moved = 0;
  // std::clamp needs lo <= hi; a negative setting means a square of no size.
  float h = std::max(0.f, halfSize);
  for (const Ref<Character>& ref : _whirlpools) {
    Character* c = ref.Get();
    if (!c || !c->gameObject->ActiveInHierarchy()) continue;
    Vec3 p = c->transform->Position();
    Vec3 q{std::clamp(p.x, -h, h), p.y, std::clamp(p.z, -h, h)};
    if (q == p) continue;
    c->transform->SetPosition(q);
    ++moved;
  }
  return moved;
}
