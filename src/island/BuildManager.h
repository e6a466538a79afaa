#pragma once
// The island camera: one finger (or the held mouse) turns the pivot about the vertical axis, two
// fingers pinch the field of view, the mouse wheel zooms the same way.
#include "platform/core/Engine.h"
#include "platform/device/Input.h"

namespace tw {
class Camera;
}

class BuildManager : public tw::Behaviour {
 public:
  static constexpr float kMinFieldOfView = 40.f;
  static constexpr float kMaxFieldOfView = 90.f;
  static constexpr float kPinchPixelsPerDegree = 20.f;
  static constexpr float kWheelDegrees = 2.5f;  // field of view per wheel notch

  tw::Ref<tw::GameObject> cameraRotate;  // the pivot carrying the camera
  tw::Ref<tw::Camera> mainCamera;
  tw::Vec2 offs{0.f, 0.f};   // x pitch (stays 0), y yaw in degrees
  float rotateSpeed = 0.1f;  // degrees of yaw per pixel
  tw::Touch oldTouch1, oldTouch2;

  // Presses that reach no interface element go to the island's models through a camera ray.
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  int _worldPresses = 0;  // fingers down on the world; the models see the first one only
  // A zoom step that would leave the range is dropped whole.
  void Zoom(float degrees);
};
