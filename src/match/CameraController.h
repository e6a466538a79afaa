#pragma once
// The follow camera: keeps a fixed offset from the player's whirlpool and glides higher and farther
// back (or lower and closer) whenever the whirlpool's size changes.
#include "platform/core/Engine.h"

class CameraController : public tw::Behaviour {
 public:
  tw::Ref<tw::Transform> player;
  tw::Vec3 _offset{0.f, 15.5f, -24.f};
  bool _isZoomOut = false;
  float _time = 0.f;

  void Awake() override;
  void LateUpdate() override;
  void ZoomOut();
  // A short shake (a kill): up to `amplitude` units, dying away over `seconds`.
  void Shake(float seconds, float amplitude);

  // Offset and pitch for a whirlpool of the given size.
  static tw::Vec3 TargetOffset(float scale, float offsetX);
  static float TargetPitch(float scale);

 private:
  tw::Sequence AnimateZoomOut(tw::Vec3 targetPos, tw::Quat targetRotate);
  float _shakeLeft = 0.f;
  float _shakeSeconds = 0.f;
  float _shakeAmplitude = 0.f;
};
