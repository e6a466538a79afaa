#include "platform/core/Transform.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/device/Log.h"

namespace tw {

namespace {
// Bit for bit, so that keeping the old value can never change what later arithmetic sees (0 and -0
// differ here, a NaN equals itself).
template <class T>
bool SameBits(const T& a, const T& b) {
  // Comparing raw bytes needs types without padding, such as the float vectors, quaternions and
  // single floats passed here.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

const std::shared_ptr<char>& Transform::LifeToken() const {
  return gameObject->LifeToken();
}

void Transform::MarkDirty() {
  // The versions below follow from this one (they add it in).
  ++_version;
  MarkStale();
}

void Transform::MarkStale() {
  _stale = kAllStale;
  if (_watchQueue && !_watchQueued) {
    _watchQueued = true;
    _watchQueue->push_back(_watchSlot);
  }
  if (!_freshBelow && _watchesBelow == 0) return;
  _freshBelow = false;
  for (Transform* c : _children)
    if (c->_stale != kAllStale || c->WatchesHere() != 0) c->MarkStale();
}

void Transform::AddWatchesAbove(int n) {
  for (Transform* t = _parent; t; t = t->_parent) t->_watchesBelow += n;
}

void Transform::Watch(std::vector<int>* queue, int slot) {
  if (!_watchQueue) AddWatchesAbove(1);
  _watchQueue = queue;
  _watchSlot = slot;
  _watchQueued = false;
}

void Transform::Unwatch() {
  if (_watchQueue) AddWatchesAbove(-1);
  _watchQueue = nullptr;
  _watchSlot = -1;
  _watchQueued = false;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) {
    Log::Warn("GetChild: index " + std::to_string(index) + " out of range on '" + gameObject->name + "'");
    return nullptr;
  }
  return _children[static_cast<size_t>(index)];
}

// Takes one name at a time and looks only at direct children of the current level. The first child
// with a matching name wins and there is no going back: for "A/B" with two children named A, where
// only the second has a B, the result is null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->_children) {
      if (c->gameObject->name == part) {
        next = c;
        break;
      }
    }
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  // The walk is still at its start only when the path was empty, which counts as not found.
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

// A transform counts as a child of itself here, which lets SetParent refuse both itself and its
// descendants with one test.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == ancestor) return true;
  return false;
}

int Transform::SiblingIndex() const {
  if (!_parent) return 0;
  auto& v = _parent->_children;
  return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

// The index is the place after removal: moving A to 2 in [A, B, C] leaves [B, C], then inserts at
// 2 for [B, C, A]. Clamping after the erase is what lets SetAsLastSibling pass a huge number.
// Order does not affect poses, so nothing is marked dirty.
void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& v = _parent->_children;
  v.erase(std::find(v.begin(), v.end(), this));
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
}

void Transform::AttachChild(Transform* child, int index) {
  if (index < 0 || index > ChildCount()) index = ChildCount();
  _children.insert(_children.begin() + index, child);
  if (const int n = child->WatchesHere())
    for (Transform* t = this; t; t = t->_parent) t->_watchesBelow += n;
}

void Transform::DetachChild(Transform* child) {
  auto it = std::find(_children.begin(), _children.end(), child);
  if (it == _children.end()) return;
  _children.erase(it);
  if (const int n = child->WatchesHere())
    for (Transform* t = this; t; t = t->_parent) t->_watchesBelow -= n;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  if (parent && parent->IsChildOf(this)) {
    Log::Warn("SetParent: '" + gameObject->name + "' cannot become a child of its own descendant");
    return;
  }
  Vec3 wp = Position();
  Quat wr = Rotation();
  Vec3 ws = LossyScale();
  // The versions here and below add in those of the new chain: lifted past every value they had.
  _version += (_parent ? _parent->Version() : 0u) + 1u;
  if (_parent) _parent->DetachChild(this);
  _parent = parent;
  ++s_parentChanges;
  if (_parent) _parent->AttachChild(this, -1);
  MarkDirty();
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vec3 ps = _parent ? _parent->LossyScale() : Vec3(1.f);
    auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : a; };
    SetLocalScale({safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)});
  }
  gameObject->OnParentChanged();
}

// The point, in the parent's local space, from which anchoredPosition is measured: the spot
// between the two anchors picked by the pivot. With a parent of 200 by 100 and pivot 0.5, RectMin
// is (-100, -50), so both anchors at (1, 1) give (100, 50). It is zero unless this transform and
// its parent are both rectangles.
Vec2 Transform::AnchorReference() const {
  if (!_rect || !_parent || !_parent->_rect) return Vec2(0.f);
  Vec2 psize = _parent->RectSize();
  Vec2 pmin = _parent->RectMin();
  Vec2 a = _rect->anchorMin + (_rect->anchorMax - _rect->anchorMin) * _rect->pivot;
  return pmin + psize * a;
}

Vec3 Transform::LocalPosition() const {
  if (!_rect) return _localPosition;
  Vec2 xy = AnchorReference() + _rect->anchoredPosition;
  return {xy.x, xy.y, _localPosition.z};
}

// For a rectangle, x and y are turned back into an offset from the anchors: with the reference at
// (100, 50), a position of (90, 50) is stored as (-10, 0). Only z is kept in _localPosition.
void Transform::SetLocalPosition(const Vec3& p) {
  if (_rect) {
    const Vec2 anchored = Vec2(p) - AnchorReference();
    if (SameBits(anchored, _rect->anchoredPosition) && SameBits(p.z, _localPosition.z)) return;
    _rect->anchoredPosition = anchored;
    _localPosition.z = p.z;
  } else {
    if (SameBits(p, _localPosition)) return;
    _localPosition = p;
  }
  MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
  // Normalized before the comparison, because the stored value is normalized too.
  const Quat n = glm::normalize(q);
  if (SameBits(n, _localRotation)) return;
  _localRotation = n;
  MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
  if (SameBits(s, _localScale)) return;
  _localScale = s;
  MarkDirty();
}

const Mat4& Transform::LocalToWorld() const {
  if (_stale & kMatrixStale) {
    // Translation * rotation * scale, composed column by column.
    Mat4 local = glm::mat4_cast(_localRotation);
    local[0] *= _localScale.x;
    local[1] *= _localScale.y;
    local[2] *= _localScale.z;
    local[3] = Vec4(LocalPosition(), 1.f);
    _world = _parent ? _parent->LocalToWorld() * local : local;
    _stale &= static_cast<unsigned char>(~kMatrixStale);
    Freshened();
  }
  return _world;
}

Mat4 Transform::WorldToLocal() const {
  return glm::inverse(LocalToWorld());
}

Vec3 Transform::WorkOutPosition() const {
  if (!_parent && !_rect) {
    // A root's world position is its local one, exactly as the matrix would hold it.
    _worldPosition = _localPosition;
  } else if (!(_stale & kMatrixStale) || !_parent) {
    _worldPosition = Vec3(LocalToWorld()[3]);
  } else {
    // The parent's matrix times (local position, 1), summed in the order of the matrix product's
    // last column, so bit for bit the value LocalToWorld()[3] holds.
    const Mat4& p = (_parent->_stale & kMatrixStale) ? _parent->LocalToWorld() : _parent->_world;
    const Vec3 l = _rect ? LocalPosition() : _localPosition;
    _worldPosition = Vec3(p[0] * l.x + p[1] * l.y + p[2] * l.z + p[3] * 1.f);
  }
  _stale &= static_cast<unsigned char>(~kPositionStale);
  Freshened();
  return _worldPosition;
}

namespace {
// The uniform scale of a transform's world pose, or 0 when its axes are scaled unevenly.
float UniformScale(const Vec3& s) {
  return (s.x == s.y && s.y == s.z && s.x != 0.f) ? s.x : 0.f;
}
}  // namespace

void Transform::SetPosition(const Vec3& p) {
  if (!_parent) {
    SetLocalPosition(p);
    return;
  }
  // Most parents scale evenly: then rotation and scale undo cheaply without a matrix inverse.
  float s = UniformScale(_parent->LossyScale());
  if (s != 0.f) {
    // Undoes the parent in reverse order: position, then rotation, then scale. With an unrotated
    // parent at x = 10 and scale 2, world x = 14 becomes local x = 2.
    SetLocalPosition(glm::conjugate(_parent->Rotation()) * (p - _parent->Position()) / s);
  } else {
    SetLocalPosition(Vec3(_parent->WorldToLocal() * Vec4(p, 1.f)));
  }
}

Quat Transform::Rotation() const {
  // From the parent's own cached value: a value here is never fresher than the one above it.
  if (_stale & kRotationStale) {
    _worldRotation = _parent ? _parent->Rotation() * _localRotation : _localRotation;
    _stale &= static_cast<unsigned char>(~kRotationStale);
    Freshened();
  }
  return _worldRotation;
}

void Transform::SetRotation(const Quat& q) {
  // A root does the same arithmetic with the identity spelled out, which the compiler can fold.
  if (!_parent) {
    SetLocalRotation(glm::inverse(Quat(1.f, 0.f, 0.f, 0.f)) * q);
    return;
  }
  SetLocalRotation(_parent->RotationInverse() * q);
}

const Quat& Transform::RotationInverse() const {
  // Children turning to face something every frame all divide by the same parent rotation.
  if (_stale & kRotationInverseStale) {
    _worldRotationInverse = glm::inverse(Rotation());
    _stale &= static_cast<unsigned char>(~kRotationInverseStale);
    Freshened();
  }
  return _worldRotationInverse;
}

Vec3 Transform::LossyScale() const {
  if (_stale & kScaleStale) {
    _lossyScale = _parent ? _parent->LossyScale() * _localScale : _localScale;
    _stale &= static_cast<unsigned char>(~kScaleStale);
    Freshened();
  }
  return _lossyScale;
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
  return Vec3(LocalToWorld() * Vec4(p, 1.f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  return Vec3(WorldToLocal() * Vec4(p, 1.f));
}

void Transform::Translate(const Vec3& delta, bool selfSpace) {
  if (selfSpace && !_rect) {
    // The world step R_parent * R_local * delta is R_local * delta in the parent's axes.
    float s = _parent ? UniformScale(_parent->LossyScale()) : 1.f;
    if (s != 0.f) {
      // Dividing by one gives every value back unchanged; most parents are not scaled.
      const Vec3 step = _localRotation * delta;
      // The delta is a distance in world units, so the parent's scale is divided out: a step of 1
      // under scale 2 adds 0.5 locally.
      SetLocalPosition(_localPosition + (s == 1.f ? step : step / s));
      return;
    }
  }
  Vec3 d = selfSpace ? Rotation() * delta : delta;
  SetPosition(Position() + d);
}

void Transform::Rotate(const Vec3& axis, float degrees, bool selfSpace) {
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  Quat q = AngleAxis(degrees, axis);
  if (selfSpace) {
    SetLocalRotation(_localRotation * q);
  } else {
    SetRotation(q * Rotation());
  }
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  Quat q = AngleAxis(degrees, axis);
  // Turns the offset from the point and adds it back; half a turn about an axis at right angles to
  // the offset ends on the opposite side of the point.
  SetPosition(point + q * (Position() - point));
  SetRotation(q * Rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
  Vec3 dir = target - Position();
  // A target this close gives no usable direction, so the rotation is kept.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, up));
}

void Transform::LookAtAndTranslate(const Vec3& target, const Vec3& up, const Vec3& delta) {
  const float s = _parent ? UniformScale(_parent->LossyScale()) : 1.f;
  if (_rect || s == 0.f) {
    // The step needs the turned world pose: the plain calls work it out.
    LookAt(target, up);
    Translate(delta, true);
    return;
  }
  // The arithmetic of SetRotation (through LookAt) and of Translate, applied together.
  Quat rotation = _localRotation;
  const Vec3 dir = target - Position();
  // Written as a negation so that a NaN length takes the turning branch, just as it gets past the
  // early return in LookAt.
  if (!(glm::length(dir) < 1e-6f)) {
    const Quat world = LookRotation(dir, up);
    rotation = glm::normalize(
        (_parent ? _parent->RotationInverse() : glm::inverse(Quat(1.f, 0.f, 0.f, 0.f))) * world);
  }
  // Uses the new rotation, because the step comes after the turn.
  const Vec3 step = rotation * delta;
  const Vec3 position = _localPosition + (s == 1.f ? step : step / s);
  if (SameBits(rotation, _localRotation) && SameBits(position, _localPosition)) return;
  _localRotation = rotation;
  _localPosition = position;
  MarkDirty();
}

void Transform::SetLocalPose(const Quat& rotation, const Vec3& position) {
  if (_rect) {
    SetLocalRotation(rotation);
    SetLocalPosition(position);
    return;
  }
  if (SameBits(rotation, _localRotation) && SameBits(position, _localPosition)) return;
  _localRotation = rotation;
  _localPosition = position;
  MarkDirty();
}

// The old local position is stored again relative to the default anchors, so the object stays in
// place. Writing through the returned reference marks nothing dirty; the setters below do.
RectData& Transform::Rect() {
  if (!_rect) {
    Vec3 lp = _localPosition;
    _rect = std::make_unique<RectData>();
    SetLocalPosition(lp);
    MarkDirty();  // the position is now read through the anchors
  }
  return *_rect;
}

void Transform::SetAnchoredPosition(const Vec2& p) {
  if (SameBits(Rect().anchoredPosition, p)) return;
  _rect->anchoredPosition = p;
  MarkDirty();
}

void Transform::SetSizeDelta(const Vec2& s) {
  if (SameBits(Rect().sizeDelta, s)) return;
  _rect->sizeDelta = s;
  MarkDirty();
}

// The anchored position and size delta stay as they are, so the rectangle may move or change size.
// Like the other rectangle setters, this turns a plain transform into a rectangle.
void Transform::SetAnchors(const Vec2& min, const Vec2& max) {
  if (SameBits(Rect().anchorMin, min) && SameBits(_rect->anchorMax, max)) return;
  _rect->anchorMin = min;
  _rect->anchorMax = max;
  MarkDirty();
}

void Transform::SetPivot(const Vec2& pivot) {
  if (SameBits(Rect().pivot, pivot)) return;
  _rect->pivot = pivot;
  MarkDirty();
}

// The share of the parent between the anchors plus the size delta: a parent 200 wide, anchors at
// 0.25 and 0.75 and a delta of 20 give 100 + 20 = 120. Equal anchors leave just the delta.
Vec2 Transform::RectSize() const {
  if (!_rect) return Vec2(0.f);
  if (!_parent || !_parent->_rect) return _rect->sizeDelta;
  return _parent->RectSize() * (_rect->anchorMax - _rect->anchorMin) + _rect->sizeDelta;
}

Vec2 Transform::RectMin() const {
  if (!_rect) return Vec2(0.f);
  return -_rect->pivot * RectSize();
}

void Transform::WorldRect(Vec2& min, Vec2& max) const {
  Vec2 lo = RectMin();
  Vec2 hi = lo + RectSize();
  Vec3 a = TransformPoint({lo.x, lo.y, 0.f});
  Vec3 b = TransformPoint({hi.x, hi.y, 0.f});
  // A negative scale can swap the two transformed corners, so each axis is sorted again.
  min = {std::min(a.x, b.x), std::min(a.y, b.y)};
  max = {std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace tw
