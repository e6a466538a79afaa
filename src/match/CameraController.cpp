/*
 * Two independent parts move the camera: LateUpdate sets its position each frame from the followed
 * transform, _offset and any shake, while a glide sequence changes only _offset and the rotation.
 * That split lets a glide run while the whirlpool travels and while the camera shakes. ZoomOut
 * works out the glide's goal from the player's size, and _isZoomOut keeps it to one glide at a
 * time.
 */
#include "match/CameraController.h"

#include <algorithm>
#include <cmath>

#include "match/GameManager.h"
#include "match/PlayerController.h"
#include "match/content/MapLook.h"
#include "platform/render/Renderers.h"
#include "profile/LocalData.h"

using namespace tw;

namespace {
constexpr float kGlideRate = 4.f / 3.f;
constexpr float kGlideStep = 0.02f;
constexpr float kSettleDistance = 0.01f;
}  // namespace

void CameraController::Awake() {
  if (GameManager* gm = GameManager::gm.Get()) gm->cam = this;
  _offset = {0.f, 15.5f, -24.f};
  // The map was created before the camera: take its sky.
  if (const MapLook* look = MapLook::Active())
    if (auto* camera = gameObject->GetComponent<tw::Camera>()) camera->clearColor = look->sky;
}

void CameraController::LateUpdate() {
  Transform* followed = player.Get();
  if (!followed) return;
  Vec3 shake{0.f};
  if (_shakeLeft > 0.f) {
    _shakeLeft = std::max(0.f, _shakeLeft - Time::DeltaTime());
    // A fixed wobble (no random draws, so seeded runs stay the same with or without it).
    const float k = _shakeAmplitude * (_shakeLeft / std::max(_shakeSeconds, 1e-3f));
    const float t = _shakeLeft * 60.f;
    shake = {k * std::sin(t * 1.7f), 0.f, k * std::cos(t * 2.3f)};
  }
  transform->SetPosition(followed->Position() + _offset + shake);
}

void CameraController::Shake(float seconds, float amplitude) {
  // Returning before any field is written means a shake already running still plays out.
  if (LocalData::settingsData.reducedMotion) return;
  _shakeSeconds = _shakeLeft = std::max(0.f, seconds);
  _shakeAmplitude = amplitude;
}

Vec3 CameraController::TargetOffset(float scale, float offsetX) {
  // Size 2 gives the starting offset set in Awake. Size 4 gives a = 2, so height 21.5, depth -28.4
  // and, in TargetPitch, 32.4 degrees.
  float a = scale - 2.f;
  return {offsetX, 15.5f + 3.f * a, -24.f - 2.2f * a};
}

float CameraController::TargetPitch(float scale) {
  return 30.f + 1.2f * (scale - 2.f);
}

void CameraController::ZoomOut() {
  GameManager* gm = GameManager::gm.Get();
  if (!gm || !gm->pc) return;
  float s = gm->pc->scale;
  Vec3 targetPos = TargetOffset(s, _offset.x);
  Quat targetRotate = AngleAxis(TargetPitch(s), kRight);
  // A running glide keeps the target it was started with, because both goals are passed to it by
  // value.
  if (_isZoomOut) return;
  StartSequence(AnimateZoomOut(targetPos, targetRotate));
}

Sequence CameraController::AnimateZoomOut(Vec3 targetPos, Quat targetRotate) {
  _isZoomOut = true;
  while (true) {
    _time += Time::DeltaTime() * kGlideRate;
    // t is a share of the gap still left, not of the whole path, so steps compound. Once _time
    // reaches 1, t stays at 1 and a single pass lands on the target, which is what lets the exact
    // zero-angle test below succeed.
    float t = std::clamp(_time, 0.f, 1.f);
    _offset = _offset + (targetPos - _offset) * t;
    transform->SetRotation(Slerp(transform->Rotation(), targetRotate, t));
    co_await Wait(kGlideStep);
    if (QuatAngle(transform->Rotation(), targetRotate) == 0.f &&
        glm::length(_offset - targetPos) <= kSettleDistance) {
      _isZoomOut = false;
      // Without this reset the next glide would start at t = 1 and jump.
      _time = 0.f;
      co_return;
    }
  }
}
