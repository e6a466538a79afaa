#pragma once
// How a map looks. One sits on each map's root; the renderer reads the first active one, so the look
// changes with the map without the renderer knowing any map.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class MapLook : public tw::Component {
 public:
  // Base colour of the animated water plane (the "Water" object's material carries it too).
  tw::Color water{0.1f, 0.75f, 0.8f, 1.f};
  // Clear colour of the sky behind everything.
  tw::Color sky{0.55f, 0.82f, 1.f, 1.f};
  // Colour the distance fades into, from fogStart to fogEnd world units from the camera.
  tw::Color fog{0.7f, 0.88f, 0.98f, 1.f};
  float fogStart = 120.f;
  float fogEnd = 380.f;
  // Light reaching surfaces that face away from the sun.
  tw::Color ambient{0.55f, 0.6f, 0.65f, 1.f};
  // Colour of the directional sun light.
  tw::Color light{1.f, 0.97f, 0.9f, 1.f};

  ~MapLook() override;
  void OnEnable() override;
  void OnDisable() override;
  // Hands the look to the renderer (the sky goes to the match camera, which reads Active()).
  void Apply() const;

  // The first active look in activation order; null when no map is loaded.
  static const MapLook* Active();
};
