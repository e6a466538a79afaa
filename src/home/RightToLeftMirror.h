#pragma once
// Places a rectangle on the mirrored side of its parent while the language reads right to left, so
// that rows read from the right (icon, then label, then control). Kept in step with the language.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class RightToLeftMirror : public tw::Component {
 public:
  // Adds the mirror to the object, taking its current place as the left-to-right one.
  static RightToLeftMirror* Attach(tw::GameObject* go);
  void Refresh();

  void Awake() override;
  void OnDestroy() override;

 private:
  int _listener = 0;
  tw::Vec2 _anchorMin{0.5f}, _anchorMax{0.5f}, _pivot{0.5f}, _position{0.f};
  bool _captured = false;
};
