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
  tw::Sequence Patrol();
  static bool ReachedTarget(const void* self);
  void Step();
  // Whether the point is reached, found out here after the step, for the patrol's wait to read.
  void NoteReach();
  // The living sea's drift and patrol; true when the frame step has nothing more to do.
  bool UpdateWashIn();
  // Whether the object still has the heading it was last given towards cur_target, with nothing
  // else having moved or turned it (or anything above it) since.
  bool HeadingHolds() const;
  void HeadingSet();

  tw::WaitHint _reachHint;
  tw::Ref<tw::AnimationPlayer> _anim;  // the model's bob or swim, found at the start
  tw::Vec3 _headingTarget{0.f};
  unsigned _headingVersion = 0;
  int _headingSteps = 0;  // steps taken on the kept heading
  bool _headingSet = false;
  bool _washedIn = false;  // brought back by the living sea: patrols from its frame step
  bool _washing = false;   // still drifting in from the edge
  float _washSpeed = 0.f;
};
