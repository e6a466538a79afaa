#pragma once
// What a pointer handler is told about the finger (or mouse) that reached it.
#include "platform/core/Math.h"

namespace tw {

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  Vec2 position{0.f};       // screen pixels, origin lower-left
  Vec2 delta{0.f};          // movement since the last event of this pointer
  Vec2 pressPosition{0.f};  // where the press began
  bool dragging = false;
  // A press handler may clear this to start dragging on the first move (sliders do).
  bool useDragThreshold = true;
  bool eligibleForClick = false;
  GameObject* pointerPress = nullptr;  // the object that took the press (its down or click handler)
  GameObject* pointerDrag = nullptr;   // the object that takes the drag
  // The topmost element under the pointer, looked up at the press and at the release. A move does
  // not look again: a finger held on the joystick moves every frame, and each look walks the whole
  // interface.
  GameObject* pointerCurrent = nullptr;
  GameObject* pointerPressRaycast = nullptr;  // the topmost element under the press
};

}  // namespace tw
