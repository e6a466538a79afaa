/*
 * Builds each tween as a core object and enters it into play. The factory functions pair a getter
 * with a setter in a ValueTween, or use an EulerTween where a rotation is to follow its angles;
 * Register then sets the target and hands the core to the TweenSystem. Nothing is read from the
 * target at creation: the core calls Capture when the tween first advances and ApplyRatio for each
 * new value. The transform tweens hold a plain Transform pointer, so they must be tied to that
 * transform's object, whose loss kills them before their next update.
 */
#include "platform/tween/Tweens.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/BlockPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/Log.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenSystem.h"

namespace tw {

namespace {

template <class T>
T Lerp(const T& a, const T& b, float r) {
  // The ratio is not clamped, so an overshooting ease carries the value past its end: from 10 to
  // 20, a ratio of 1.1 gives 21.
  return a + (b - a) * r;
}
template <>
Quat Lerp(const Quat& a, const Quat& b, float r) {
  // glm's slerp takes the short way and extrapolates past the ends for overshooting eases.
  return glm::normalize(glm::slerp(a, b, r));
}

template <class T>
T Add(const T& a, const T& b) {
  return a + b;
}
template <>
Quat Add(const Quat& a, const Quat& b) {
  // The order matters, as quaternion products do not commute: b acts first, so the added rotation
  // turns about the axes of the start rotation.
  return a * b;
}

// Tweens are made by the dozen during play: their blocks come from the pool.
template <class T, class... Args>
std::shared_ptr<T> MakeTween(Args&&... args) {
  // The object and its reference count share one block, which goes back to the pool only when the
  // last handle to the tween is gone.
  return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}

// A value read and written through accessors, moved from its start to its end.
template <class T>
class ValueTween final : public TweenCore {
 public:
  ValueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration)
      : TweenCore(Kind::Single, duration), _get(std::move(get)), _set(std::move(set)), _endGiven(end) {}

 protected:
  void Capture() override {
    // Without a getter the start is the given end, so an absolute tween holds that value
    // throughout; a relative one given 5 would run from 5 to 10.
    _start = _get ? _get() : _endGiven;
    _end = relative ? Add(_start, _endGiven) : _endGiven;
  }
  void ApplyRatio(float r) override {
    // With no setter the tween still takes its time and fires its callbacks, but writes nothing.
    if (_set) _set(Lerp(_start, _end, r));
  }

 private:
  std::function<T()> _get;
  std::function<void(T)> _set;
  // Kept as passed in, because whether it is a target or an offset is only settled in Capture,
  // after SetRelative may have been called.
  T _endGiven;
  T _start{};
  T _end{};
};

// Brings an angle into -180..180. The remainder keeps its sign and stays within one turn, so a
// single correction is enough: 270 becomes -90, -350 becomes 10, and 540 becomes 180.
float ShortAngle(float degrees) {
  degrees = std::fmod(degrees, 360.f);
  if (degrees > 180.f) degrees -= 360.f;
  if (degrees < -180.f) degrees += 360.f;
  return degrees;
}

// A rotation moved through its Euler angles.
class EulerTween final : public TweenCore {
 public:
  EulerTween(Transform* t, bool local, Vec3 euler, RotateMode mode, float duration)
      : TweenCore(Kind::Single, duration), _t(t), _local(local), _mode(mode), _endGiven(euler) {}

 protected:
  void Capture() override {
    // A quaternion does not remember whole turns, so the start is one set of angles for the
    // current rotation, not necessarily those it was last set with.
    _start = EulerFromQuat(Current());
    if (relative) {
      // Relative comes before the mode: the angles are added as given, so a relative (0, 720, 0)
      // spins twice even with Fast.
      _end = _start + _endGiven;
    } else if (_mode == RotateMode::Fast) {
      // The end is written as start plus the short difference and may leave 0..360: from 350 to 10
      // the difference of -340 becomes 20, so the angle runs from 350 to 370 rather than back
      // through 180.
      _end = _start + Vec3(ShortAngle(_endGiven.x - _start.x), ShortAngle(_endGiven.y - _start.y),
                           ShortAngle(_endGiven.z - _start.z));
    } else {
      _end = _endGiven;
    }
  }
  void ApplyRatio(float r) override {
    // The angles are interpolated first and turned into a quaternion afterwards. Interpolating
    // between two quaternions would lose the extra turns of Beyond360.
    Quat q = QuatFromEuler(_start + (_end - _start) * r);
    if (_local)
      _t->SetLocalRotation(q);
    else
      _t->SetRotation(q);
  }

 private:
  Quat Current() const { return _local ? _t->LocalRotation() : _t->Rotation(); }

  Transform* _t;
  bool _local;
  RotateMode _mode;
  Vec3 _endGiven;
  Vec3 _start{0.f};
  Vec3 _end{0.f};
};

// The target must be in place before the core is added. hasTarget records that there was one,
// since an emptied reference looks just like one that was never set, and TargetGone has to tell
// them apart.
Tween Register(std::shared_ptr<TweenCore> core, Ref<Object> target) {
  core->hasTarget = static_cast<bool>(target);
  core->target = std::move(target);
  TweenSystem::Get().Add(core);
  return Tween(std::move(core));
}

// Callers name T explicitly, because it cannot be deduced from lambdas passed as std::function.
template <class T>
Tween MakeValue(Ref<Object> target, std::function<T()> get, std::function<void(T)> set, T end,
                float duration) {
  return Register(MakeTween<ValueTween<T>>(std::move(get), std::move(set), end, duration), std::move(target));
}

bool Check(Transform* t, const char* what) {
  if (t) return true;
  Log::Warn(std::string(what) + ": no transform");
  return false;
}

}  // namespace

Tween To(Ref<Object> target, std::function<float()> get, std::function<void(float)> set, float end,
         float duration) {
  return MakeValue<float>(std::move(target), std::move(get), std::move(set), end, duration);
}
Tween To(Ref<Object> target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
         float duration) {
  return MakeValue<Vec2>(std::move(target), std::move(get), std::move(set), end, duration);
}
Tween To(Ref<Object> target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
         float duration) {
  return MakeValue<Vec3>(std::move(target), std::move(get), std::move(set), end, duration);
}
Tween To(Ref<Object> target, std::function<Vec4()> get, std::function<void(Vec4)> set, Vec4 end,
         float duration) {
  return MakeValue<Vec4>(std::move(target), std::move(get), std::move(set), end, duration);
}
Tween To(Ref<Object> target, std::function<Quat()> get, std::function<void(Quat)> set, Quat end,
         float duration) {
  // Slerp expects unit quaternions, so the end is normalized here; the same goes for a relative
  // offset.
  return MakeValue<Quat>(std::move(target), std::move(get), std::move(set), glm::normalize(end), duration);
}

Tween NewSequence() {
  // A sequence has no value of its own, so the base class with its empty Capture and ApplyRatio
  // will do. It begins with no length and no target; SetTarget can tie it to an object later.
  return Register(MakeTween<TweenCore>(TweenCore::Kind::Sequence, 0.f), nullptr);
}

Tween DoMove(Transform* t, Vec3 end, float duration) {
  if (!Check(t, "DoMove")) return {};
  return MakeValue<Vec3>(
      t->gameObject, [t] { return t->Position(); }, [t](Vec3 v) { t->SetPosition(v); }, end, duration);
}

Tween DoLocalMove(Transform* t, Vec3 end, float duration) {
  if (!Check(t, "DoLocalMove")) return {};
  return MakeValue<Vec3>(
      t->gameObject, [t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, end,
      duration);
}

namespace {
// One axis of the local position; the other axes stay free for other tweens.
Tween LocalAxis(Transform* t, int axis, float end, float duration, const char* what) {
  if (!Check(t, what)) return {};
  return MakeValue<float>(
      t->gameObject, [t, axis] { return t->LocalPosition()[axis]; },
      [t, axis](float v) {
        // The position is read afresh for each write. Keeping the vector from the start would undo
        // what another tween has since done to the other axes.
        Vec3 p = t->LocalPosition();
        p[axis] = v;
        t->SetLocalPosition(p);
      },
      end, duration);
}

// The anchored counterpart of LocalAxis; the position has two components, so the axis must be 0 or
// 1.
Tween AnchorAxis(Transform* t, int axis, float end, float duration, const char* what) {
  if (!Check(t, what)) return {};
  return MakeValue<float>(
      t->gameObject, [t, axis] { return t->AnchoredPosition()[axis]; },
      [t, axis](float v) {
        Vec2 p = t->AnchoredPosition();
        p[axis] = v;
        t->SetAnchoredPosition(p);
      },
      end, duration);
}
}  // namespace

Tween DoLocalMoveX(Transform* t, float end, float duration) {
  return LocalAxis(t, 0, end, duration, "DoLocalMoveX");
}
Tween DoLocalMoveY(Transform* t, float end, float duration) {
  return LocalAxis(t, 1, end, duration, "DoLocalMoveY");
}
Tween DoLocalMoveZ(Transform* t, float end, float duration) {
  return LocalAxis(t, 2, end, duration, "DoLocalMoveZ");
}

Tween DoScale(Transform* t, Vec3 end, float duration) {
  if (!Check(t, "DoScale")) return {};
  return MakeValue<Vec3>(
      t->gameObject, [t] { return t->LocalScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, end, duration);
}

Tween DoScale(Transform* t, float end, float duration) {
  // Only the end is uniform: a scale of (1, 2, 1) going to 3 changes each axis at its own rate.
  // The null check is left to the overload called here.
  return DoScale(t, Vec3(end), duration);
}

namespace {
Tween Rotate(Transform* t, bool local, Vec3 euler, float duration, RotateMode mode, const char* what) {
  if (!Check(t, what)) return {};
  // Only Shortest can go through quaternions, which hold no turn count; Fast and Beyond360 need
  // the angles themselves.
  if (mode == RotateMode::Shortest) {
    if (local)
      return MakeValue<Quat>(
          t->gameObject, [t] { return t->LocalRotation(); }, [t](Quat q) { t->SetLocalRotation(q); },
          QuatFromEuler(euler), duration);
    return MakeValue<Quat>(
        t->gameObject, [t] { return t->Rotation(); }, [t](Quat q) { t->SetRotation(q); },
        QuatFromEuler(euler), duration);
  }
  return Register(MakeTween<EulerTween>(t, local, euler, mode, duration), t->gameObject);
}
}  // namespace

Tween DoRotate(Transform* t, Vec3 euler, float duration, RotateMode mode) {
  return Rotate(t, false, euler, duration, mode, "DoRotate");
}

Tween DoLocalRotate(Transform* t, Vec3 euler, float duration, RotateMode mode) {
  return Rotate(t, true, euler, duration, mode, "DoLocalRotate");
}

Tween DoRotateQuaternion(Transform* t, Quat end, float duration) {
  if (!Check(t, "DoRotateQuaternion")) return {};
  return MakeValue<Quat>(
      t->gameObject, [t] { return t->Rotation(); }, [t](Quat q) { t->SetRotation(q); }, glm::normalize(end),
      duration);
}

Tween DoLocalRotateQuaternion(Transform* t, Quat end, float duration) {
  if (!Check(t, "DoLocalRotateQuaternion")) return {};
  return MakeValue<Quat>(
      t->gameObject, [t] { return t->LocalRotation(); }, [t](Quat q) { t->SetLocalRotation(q); },
      glm::normalize(end), duration);
}

Tween DoAnchorPos(Transform* t, Vec2 end, float duration) {
  if (!Check(t, "DoAnchorPos")) return {};
  return MakeValue<Vec2>(
      t->gameObject, [t] { return t->AnchoredPosition(); }, [t](Vec2 v) { t->SetAnchoredPosition(v); }, end,
      duration);
}

Tween DoAnchorPosX(Transform* t, float end, float duration) {
  return AnchorAxis(t, 0, end, duration, "DoAnchorPosX");
}
Tween DoAnchorPosY(Transform* t, float end, float duration) {
  return AnchorAxis(t, 1, end, duration, "DoAnchorPosY");
}

Tween DoFloat(float from, float to, float duration, std::function<void(float)> onValue, Ref<Object> target) {
  // The getter returns a constant, so the start is fixed at creation. With SetRelative the end is
  // from + to: 2 and 3 end at 5.
  return MakeValue<float>(
      std::move(target), [from] { return from; }, std::move(onValue), to, duration);
}

Tween DelayedCall(float delay, std::function<void()> fn, Ref<Object> target) {
  // The tween has no value and practically no length, so it completes in its first step after the
  // delay. The call sits in the OnComplete slot: setting OnComplete on the returned handle
  // replaces it, and killing with complete fires it early.
  return Register(MakeTween<TweenCore>(TweenCore::Kind::Single, 0.f), std::move(target))
      .SetDelay(delay)
      .OnComplete(std::move(fn));
}

}  // namespace tw
