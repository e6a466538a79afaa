#include "match/content/MapLook.h"

#include <algorithm>

#include "platform/render/Renderer.h"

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
  Apply();
}

void MapLook::Apply() const {
  // The renderer lights with less than full strength so that lit faces keep their colour.
  constexpr float kLightShare = 0.72f;
  constexpr float kAmbientShare = 0.85f;
  tw::RenderSettings& r = tw::RenderSettings::Current();
  r.fogColor = fog;
  r.fogStart = fogStart;
  r.fogEnd = fogEnd;
  r.lightColor = tw::Color(tw::Vec3(light) * kLightShare, 1.f);
  r.ambientColor = tw::Color(tw::Vec3(ambient) * kAmbientShare, 1.f);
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
