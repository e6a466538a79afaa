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
  // The patrol lives in the frame step: its first point now, the next whenever one is reached. One
  // that the living sea brought back drifts to its own point first.
  if (!_washing) cur_target = patrolPoint();
  _anim = gameObject->GetComponentInChildren<AnimationPlayer>(true);
  if (AnimationPlayer* a = _anim.Get()) a->SetSpeed(animSpeed);
}

bool MoveManager::Reached(const Vec3& at) const {
  const float dx = cur_target.x - at.x, dz = cur_target.z - at.z;
  return dx * dx + dz * dz <= kReachDistance * kReachDistance;
}

bool MoveManager::LegHolds() const {
  return _legSet && transform->Version() == _legVersion &&
         std::memcmp(&_legTarget, &cur_target, sizeof(Vec3)) == 0;
}

bool MoveManager::Aim(const Vec3& to, const Vec3& axis) {
  if (transform->IsRect()) return false;
  const float length = std::sqrt(to.x * to.x + to.z * to.z);
  Quat rotation = YawRotation(to);
  // Under a parent that neither turns nor scales (the scatterer) the world step is the way to the
  // point itself, turned a quarter for sideways travel.
  const Vec3 ahead{to.x / length, 0.f, to.z / length};
  Vec3 step = axis.z != 0.f ? ahead * axis.z : Vec3(ahead.z, 0.f, -ahead.x) * axis.x;
  if (const Transform* parent = transform->Parent()) {
    const Vec3 s = parent->LossyScale();
    if (!(s.x == s.y && s.y == s.z && s.x != 0.f)) return false;
    const Quat turn = parent->Rotation();
    const bool turned = !(turn.w == 1.f && turn.x == 0.f && turn.y == 0.f && turn.z == 0.f);
    if (turned) {
      rotation = glm::normalize(glm::conjugate(turn) * rotation);
      step = rotation * axis;
    }
    if (s.x != 1.f) step /= s.x;
    _legPlain = !turned && s.x == 1.f;
    if (_legPlain) _legTargetLocal = cur_target - parent->Position();
  } else {
    _legPlain = true;
    _legTargetLocal = cur_target;
  }
  _legRotation = rotation;
  _legStep = step;
  _legStart = transform->LocalPosition();
  _legTravelled = 0.f;
  _legReach = length - kReachDistance;
  _legTarget = cur_target;
  _legSet = true;
  return true;
}

void MoveManager::Travel(const Vec3& to, const Vec3& axis, float distance, bool straight) {
  if (!(straight && LegHolds())) {
    if (!(to.x * to.x + to.z * to.z > 1e-12f)) {
      // On the point itself: on along the heading it has.
      _legSet = false;
      transform->Translate(axis * distance, true);
      return;
    }
    if (!Aim(to, axis)) {
      _legSet = false;
      transform->LookAtAndTranslate(transform->Position() + Vec3(to.x, 0.f, to.z), kUp, axis * distance);
      return;
    }
  }
  _legTravelled += distance;
  transform->SetLocalPose(_legRotation, _legStart + _legStep * _legTravelled);
  _legVersion = transform->Version();
}

bool MoveManager::Circle() {
  // The way to the point, in the parent's axes, which are the world's but for where they start.
  const Vec3 here = _legStart + _legStep * _legTravelled;
  const Vec3 to{_legTargetLocal.x - here.x, 0.f, _legTargetLocal.z - here.z};
  const float length = std::sqrt(to.x * to.x + to.z * to.z);
  if (!(length > 1e-6f)) return false;
  const float distance = moveSpeed * Time::DeltaTime() * (_direction == direction::right ? 1.f : -1.f);
  const Vec3 next{here.x + to.z / length * distance, here.y, here.z - to.x / length * distance};
  transform->SetLocalPose(YawRotation(to), next);
  _legVersion = transform->Version();
  _legStart = next;
  _legTravelled = 0.f;
  const float dx = _legTargetLocal.x - next.x, dz = _legTargetLocal.z - next.z;
  if (dx * dx + dz * dz <= kReachDistance * kReachDistance) cur_target = patrolPoint();
  return true;
}

void MoveManager::Update() {
  if (isMove == IsMove::yes && !_washing && LegHolds() && GameManager::Running()) {
    if (_direction == direction::forward) {
      // A straight leg under way, with nothing else having moved the object: it is still level at
      // the height it started from, and over its point once it has gone the leg's length less the
      // reach.
      _legTravelled += moveSpeed * Time::DeltaTime();
      transform->SetLocalPosition(_legStart + _legStep * _legTravelled);
      _legVersion = transform->Version();
      if (_legTravelled >= _legReach) cur_target = patrolPoint();
      return;
    }
    // Sideways it turns at every step, worked out here where nothing above turns or scales.
    if (_legPlain && (_direction == direction::right || _direction == direction::left) && Circle()) return;
  }
  const Vec3 at = transform->Position();
  if (at.y <= kFallOutHeight) {
    gameObject->SetActive(false);
    return;
  }
  if (_washing && UpdateWashIn(at)) return;
  if (isMove == IsMove::no) return;
  Patrol(at);
  // The next point once this one is reached, found out after the step.
  if (Reached(transform->Position())) cur_target = patrolPoint();
}

void MoveManager::Patrol(const Vec3& at) {
  const Vec3 to = cur_target - at;
  const bool turn = to.x * to.x + to.z * to.z > 1e-12f;
  Vec3 axis;
  switch (_direction) {
    case direction::forward:
      axis = kForward;
      break;
    case direction::right:
      axis = kRight;
      break;
    case direction::left:
      axis = -kRight;
      break;
    default:
      // No way to travel: it only faces its point.
      if (turn) transform->LookAt(at + Vec3(to.x, 0.f, to.z), kUp);
      return;
  }
  if (!GameManager::Running()) {
    // Standing still it faces its point, once.
    if (!turn || LegHolds()) return;
    if (Aim(to, axis)) {
      transform->SetLocalPose(_legRotation, transform->LocalPosition());
      _legVersion = transform->Version();
    } else {
      transform->LookAt(at + Vec3(to.x, 0.f, to.z), kUp);
    }
    return;
  }
  // Heading straight at its point, the object keeps the heading of the leg (facing it anew would
  // change only rounding); sideways travel circles the point, so it turns at every step.
  Travel(to, axis, moveSpeed * Time::DeltaTime(), _direction == direction::forward);
}

void MoveManager::WashIn(const Vec3& inward, float speed) {
  _washing = true;
  _washSpeed = speed;
  _legSet = false;
  cur_target = inward;
}

bool MoveManager::UpdateWashIn(const Vec3& at) {
  if (!GameManager::Running()) return true;
  const Vec3 to{cur_target.x - at.x, 0.f, cur_target.z - at.z};
  const float d = glm::length(to);
  const float step = _washSpeed * Time::DeltaTime();
  if (d <= kReachDistance || d <= step) {
    _washing = false;
    _legSet = false;
    if (isMove == IsMove::yes) cur_target = patrolPoint();
    return true;
  }
  Travel(to, kForward, step, true);
  return true;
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
