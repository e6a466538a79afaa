#pragma once
// Making tweens. Every tween is tied to a target object and dies with it: before each update an
// empty target kills it silently. An empty target passed to To() makes an untied tween, which
// lives until it ends or is killed.
//
// Other modules build their own tweens over To(): an opacity fade is
//   To(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.f, 0.3f);
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace tw {

class Transform;

// How a rotation given as Euler angles is reached.
enum class RotateMode {
  Fast,       // each angle the short way round (never more than half a turn per axis)
  Shortest,   // the shortest arc between the two rotations
  Beyond360,  // the angles as given, so (0, 720, 0) spins twice
};

Tween To(Ref<Object> target, std::function<float()> get, std::function<void(float)> set, float end,
         float duration);
Tween To(Ref<Object> target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
         float duration);
Tween To(Ref<Object> target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
         float duration);
Tween To(Ref<Object> target, std::function<Vec4()> get, std::function<void(Vec4)> set, Vec4 end,
         float duration);
// Rotations go the shortest way (spherical interpolation).
Tween To(Ref<Object> target, std::function<Quat()> get, std::function<void(Quat)> set, Quat end,
         float duration);

// An empty sequence; add members before it first advances.
Tween NewSequence();

// Transform tweens, tied to the transform's object. A null transform logs and gives an empty handle.
Tween DoMove(Transform* t, Vec3 end, float duration);  // world position
Tween DoLocalMove(Transform* t, Vec3 end, float duration);
Tween DoLocalMoveX(Transform* t, float end, float duration);
Tween DoLocalMoveY(Transform* t, float end, float duration);
Tween DoLocalMoveZ(Transform* t, float end, float duration);
Tween DoScale(Transform* t, Vec3 end, float duration);  // local scale
Tween DoScale(Transform* t, float end, float duration);
Tween DoRotate(Transform* t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);  // world
Tween DoLocalRotate(Transform* t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween DoRotateQuaternion(Transform* t, Quat end, float duration);  // world, shortest arc
Tween DoLocalRotateQuaternion(Transform* t, Quat end, float duration);
Tween DoAnchorPos(Transform* t, Vec2 end, float duration);  // anchored position of a rectangle
Tween DoAnchorPosX(Transform* t, float end, float duration);
Tween DoAnchorPosY(Transform* t, float end, float duration);

// A value running from `from` to `to`, handed to `onValue` at each update.
Tween DoFloat(float from, float to, float duration, std::function<void(float)> onValue,
              Ref<Object> target = nullptr);
// Calls `fn` after `delay` seconds (of unscaled time with SetUpdate(true) before its first update).
Tween DelayedCall(float delay, std::function<void()> fn, Ref<Object> target = nullptr);

}  // namespace tw
