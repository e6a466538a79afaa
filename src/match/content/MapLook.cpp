#include "match/content/MapLook.h"

#include <algorithm>

namespace {
// Looks whose object is active, in the order they became active.
std::vector<MapLook*>& LiveLooks() {
  static std::vector<MapLook*> looks;
  return looks;
}
}  // namespace

// Also forgotten when destroyed without being disabled first, so no stale look is ever read.
MapLook::~MapLook() {
  OnDisable();
}

void MapLook::OnEnable() {
  auto& v = LiveLooks();
  if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void MapLook::OnDisable() {
  auto& v = LiveLooks();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

const MapLook* MapLook::Active() {
  for (MapLook* look : LiveLooks())
    if (look->IsActiveAndEnabled()) return look;
  return nullptr;
}
