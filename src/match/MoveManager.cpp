#include "match/MoveManager.h"

#include <cmath>
#include <cstring>

#include "match/GameManager.h"
#include "match/PlayerController.h"
#include "match/Swallowables.h"
#include "platform/core/Random.h"
#include "platform/render/Renderers.h"

using namespace tw;

namespace {
constexpr float kFallOutHeight = -30.f;
constexpr float kReachDistance = 1.f;
constexpr float kPatrolLimit = 80.f;
// Steps on a kept heading before it is worked out anew: rounding in the position, always the same
// way on a straight leg, would otherwise add up over a long leg to a visible miss of the point.
constexpr int kHeadingSteps = 8;
}  // namespace

MoveManager::MoveManager() {
  SkipFrameHooks(kFixedUpdateHook | kLateUpdateHook);
}

void MoveManager::OnEnable() {
  Swallowables::Current().Add(this);
}

void MoveManager::OnDisable() {
  if (Engine::HasCurrent())
    if (auto* list = Engine::Current().FindSystem<Swallowables>()) list->Remove(this);
}

void MoveManager::Start() {
  if (isMove == IsMove::no) return;
  // One washed in patrols from its frame step: a sequence would allocate each time it comes back.
  if (!_washedIn) StartSequence(Patrol());
  _anim = gameObject->GetComponentInChildren<AnimationPlayer>(true);
  if (AnimationPlayer* a = _anim.Get()) a->SetSpeed(animSpeed);
}

bool MoveManager::ReachedTarget(const void* self) {
  const auto* m = static_cast<const MoveManager*>(self);
  return glm::length(m->transform->Position() - m->cur_target) <= kReachDistance;
}

Sequence MoveManager::Patrol() {
  while (true) {
    cur_target = patrolPoint();
    _reachHint.known = false;
    co_await WaitUntil(&MoveManager::ReachedTarget, this, &_reachHint);
  }
}

void MoveManager::NoteReach() {
  _reachHint.transform = transform;
  _reachHint.falseAtVersion = transform->Version();
  _reachHint.known = !ReachedTarget(this);
}

bool MoveManager::HeadingHolds() const {
  return _headingSet && transform->Version() == _headingVersion &&
         std::memcmp(&_headingTarget, &cur_target, sizeof(Vec3)) == 0;
}

void MoveManager::HeadingSet() {
  _headingTarget = cur_target;
  _headingVersion = transform->Version();
  _headingSet = true;
}

void MoveManager::Update() {
  Step();
  if (isMove == IsMove::yes && gameObject->ActiveInHierarchy()) NoteReach();
}

void MoveManager::Step() {
  if (transform->Position().y <= kFallOutHeight) {
    gameObject->SetActive(false);
    return;
  }
  if (_washedIn && UpdateWashIn()) return;
  if (isMove == IsMove::no) return;
  Vec3 flat = cur_target - transform->Position();
  const bool turn = glm::length(flat) > 1e-6f;
  if (!GameManager::Running()) {
    // Standing still, facing the same point again turns nothing.
    if (turn && !HeadingHolds()) {
      transform->LookAt(cur_target, kUp);
      HeadingSet();
    }
    return;
  }
  float step = moveSpeed * Time::DeltaTime();
  Vec3 delta;
  switch (_direction) {
    case direction::forward:
      delta = kForward * step;
      break;
    case direction::right:
      delta = kRight * step;
      break;
    case direction::left:
      delta = -kRight * step;
      break;
    default:
      if (turn) transform->LookAt(cur_target, kUp);
      return;
  }
  // Going straight at the point, the object keeps facing it: the heading it was last given holds
  // (facing it anew would change only rounding) for a few steps at a time, until the point changes
  // or something else moves or turns the object. Turning and moving together tell the transform's
  // watchers once.
  if (turn && !(_direction == direction::forward && HeadingHolds() && _headingSteps < kHeadingSteps)) {
    transform->LookAtAndTranslate(cur_target, kUp, delta);
    _headingSteps = 0;
  } else {
    transform->Translate(delta, true);
    ++_headingSteps;
  }
  if (turn) HeadingSet();
}

void MoveManager::WashIn(const Vec3& inward, float speed) {
  // A patrol left over from the object's earlier life must not pick its points any more.
  if (Engine::HasCurrent()) Engine::Current().StopSequencesOf(this);
  _washedIn = true;
  _washing = true;
  _washSpeed = speed;
  _headingSet = false;
  cur_target = inward;
}

bool MoveManager::UpdateWashIn() {
  if (_washing) {
    if (!GameManager::Running()) return true;
    Vec3 p = transform->Position();
    Vec3 to{cur_target.x - p.x, 0.f, cur_target.z - p.z};
    float d = glm::length(to);
    float step = _washSpeed * Time::DeltaTime();
    if (d <= kReachDistance || d <= step) {
      _washing = false;
      if (isMove == IsMove::yes) cur_target = patrolPoint();
      return true;
    }
    transform->LookAtAndTranslate(p + to, kUp, kForward * step);
    return true;
  }
  // The patrol, done here: the next point once this one is reached.
  if (isMove == IsMove::yes && ReachedTarget(this)) cur_target = patrolPoint();
  return false;
}

Vec3 MoveManager::patrolPoint() {
  return {MovePos("X", rangeX), transform->Position().y, MovePos("Z", rangeZ)};
}

float MoveManager::MovePos(const std::string& pos, float range) {
  float result = 0.f;
  Vec3 p = transform->Position();
  if (pos == "X") {
    result = Random::Range(p.x - range, p.x + range);
  } else if (pos == "Z") {
    result = Random::Range(p.z - range, p.z + range);
  } else {
    return 0.f;
  }
  // Far draws come back towards the middle of the sea, always on the positive side.
  if (std::fabs(result) >= kPatrolLimit) result = static_cast<float>(Random::RangeInclusive(30, 59));
  return result;
}

void MoveManager::AddScore() {
  GameManager* gm = GameManager::gm.Get();
  if (gm && gm->pc) gm->pc->AddScore(score);
}
