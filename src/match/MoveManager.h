#pragma once
// The record every swallowable object carries (size class and points), with its optional endless
// patrol between random points.
#include <string>

#include "platform/core/Engine.h"

namespace tw {
class AnimationPlayer;
}

enum class IsMove { yes = 0, no = 1 };
enum class direction { forward = 0, right = 1, left = 2 };

class MoveManager : public tw::Behaviour {
 public:
  tw::Vec3 cur_target{0.f};
  float moveSpeed = 4.f;
  float rangeX = 0.f;
  float rangeZ = 0.f;
  int score = 1;
  int Level = 1;
  IsMove isMove = IsMove::yes;
  direction _direction = direction::forward;
  float animSpeed = 1.f;

  MoveManager();
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  tw::Vec3 patrolPoint();
  float MovePos(const std::string& pos, float range);
  void AddScore();
  // The living sea brings this object back (reused from the pool, or new): it drifts from where it
  // stands to `inward` at `speed`, then behaves as its kind does, patrolling if it patrols.
  void WashIn(const tw::Vec3& inward, float speed);
  bool WashingIn() const { return _washing; }

 private:
  // The patrol's step from `at`, the object's world position: travel along the chosen axis, facing
  // cur_target.
  void Patrol(const tw::Vec3& at);
  // The living sea's drift; true while it lasts (the frame step has nothing more to do).
  bool UpdateWashIn(const tw::Vec3& at);
  // Goes `distance` along `axis` of a heading that faces cur_target, `to` away on the water. A
  // straight leg keeps the heading it was aimed with.
  void Travel(const tw::Vec3& to, const tw::Vec3& axis, float distance, bool straight);
  // Aims a leg: the turn about the vertical that faces `to`, and the step in the parent's axes per
  // unit of travel along `axis`. False where the parent's scale is uneven (the plain calls serve).
  bool Aim(const tw::Vec3& to, const tw::Vec3& axis);
  // Whether the leg last aimed still holds: the same point, and nothing else has moved or turned the
  // object (or anything above it) since.
  bool LegHolds() const;
  // Over its point (a level distance within reach): the next one is drawn.
  bool Reached(const tw::Vec3& at) const;
  // A sideways step on a leg aimed under a parent that neither turns nor scales; false when on the
  // point itself (the general step serves).
  bool Circle();

  tw::Ref<tw::AnimationPlayer> _anim;  // the model's bob or swim, found at the start
  // The leg: its heading and start in the parent's axes, the distance gone along it. The position
  // is the start plus the distance, not a sum of steps, so that rounding never drifts it aside.
  tw::Quat _legRotation{1.f, 0.f, 0.f, 0.f};
  tw::Vec3 _legStart{0.f};
  tw::Vec3 _legStep{0.f};
  float _legTravelled = 0.f;
  float _legReach = 0.f;  // the distance along the leg at which the point is reached
  // Nothing above turns or scales the object: the point in the parent's axes serves every step.
  bool _legPlain = false;
  tw::Vec3 _legTargetLocal{0.f};
  tw::Vec3 _legTarget{0.f};
  unsigned _legVersion = 0;
  bool _legSet = false;
  bool _washing = false;  // drifting in from where the living sea brought it back
  float _washSpeed = 0.f;
};
