#pragma once
// Position, rotation and scale of a scene object, its place in the hierarchy, and for interface
// objects the anchored rectangle that decides the position.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace tw {

class GameObject;

struct RectData {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.f, 0.f};
  Vec2 sizeDelta{100.f, 100.f};
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* const gameObject;
  // A transform lives exactly as long as its object, so handles to it watch the object's life.
  const std::shared_ptr<char>& LifeToken() const;

  // Hierarchy.
  Transform* Parent() const { return _parent; }
  // Keeps the world pose when worldPositionStays, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // How many times any transform changed parent (caches of what depends on the chain compare).
  static unsigned long long ParentChanges() { return s_parentChanges; }
  int ChildCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const;  // null (and a log line) when out of range
  const std::vector<Transform*>& Children() const { return _children; }
  // Finds a descendant by a path of child names ("Content/Attribute/UpgradeBox"); null if absent.
  Transform* Find(std::string_view path) const;
  Transform* Root();
  bool IsChildOf(const Transform* ancestor) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

  // Local pose.
  Vec3 LocalPosition() const;
  void SetLocalPosition(const Vec3& p);
  const Quat& LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const Quat& q);
  const Vec3& LocalScale() const { return _localScale; }
  void SetLocalScale(const Vec3& s);
  Vec3 LocalEulerAngles() const { return EulerFromQuat(_localRotation); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

  // World pose.
  Vec3 Position() const { return (_stale & kPositionStale) ? WorkOutPosition() : _worldPosition; }
  void SetPosition(const Vec3& p);
  Quat Rotation() const;
  void SetRotation(const Quat& q);
  Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
  Vec3 LossyScale() const;
  Vec3 Forward() const { return Normalized(Rotation() * kForward); }
  Vec3 Right() const { return Normalized(Rotation() * kRight); }
  Vec3 Up() const { return Normalized(Rotation() * kUp); }
  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }

  // Moves along an axis in local (selfSpace) or world axes.
  void Translate(const Vec3& delta, bool selfSpace = true);
  void Rotate(const Vec3& axis, float degrees, bool selfSpace = true);
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void LookAt(const Vec3& target, const Vec3& up = kUp);
  // LookAt(target, up) followed by Translate(delta, true), with one change notice for both: the
  // same pose bit for bit, for things that steer towards a point every frame.
  void LookAtAndTranslate(const Vec3& target, const Vec3& up, const Vec3& delta);
  // Local rotation and position together, with one change notice: for things that steer every
  // frame and work out their own pose. The rotation is taken as given (of unit length).
  void SetLocalPose(const Quat& rotation, const Vec3& position);

  // Interface rectangle. Once made a rectangle, the local x and y follow the anchors.
  bool IsRect() const { return _rect != nullptr; }
  RectData& Rect();  // makes this transform a rectangle on first use
  Vec2 AnchoredPosition() const { return _rect ? _rect->anchoredPosition : Vec2(LocalPosition()); }
  void SetAnchoredPosition(const Vec2& p);
  Vec2 SizeDelta() const { return _rect ? _rect->sizeDelta : Vec2(0.f); }
  void SetSizeDelta(const Vec2& s);
  void SetAnchors(const Vec2& min, const Vec2& max);
  void SetPivot(const Vec2& pivot);
  // Width and height of the rectangle; the root rectangle (a canvas) uses its size delta.
  Vec2 RectSize() const;
  // Lower-left corner of the rectangle relative to the pivot, in local units.
  Vec2 RectMin() const;
  // Screen-space corners (lower-left, upper-right) of the rectangle after every parent's scale.
  void WorldRect(Vec2& min, Vec2& max) const;

  // Increases whenever the world pose may have changed (for caches of derived data). Setting a
  // value equal to the one held changes nothing. The sum of the changes of this transform and of
  // those above it: a change never has to visit the transforms below to tell them.
  unsigned Version() const {
    unsigned v = _version;
    for (const Transform* t = _parent; t; t = t->_parent) v += t->_version;
    return v;
  }

  // One observer per transform (the collision world) can hear of changes without polling: once
  // watched, the first change to the world pose puts `slot` into `queue`, and further changes add
  // nothing until the observer calls RearmWatch. The queue must outlive the watch.
  void Watch(std::vector<int>* queue, int slot);
  void Unwatch();
  // The slot of the watch that reports into `queue`, or -1 when there is none.
  int WatchSlot(const std::vector<int>* queue) const { return _watchQueue == queue ? _watchSlot : -1; }
  void RearmWatch() { _watchQueued = false; }

 private:
  friend class GameObject;
  friend class Engine;
  void MarkDirty();
  // Marks every cached world value stale here and below, queues the watches met on the way. A
  // child whose values are all stale already (so are those of everything below it, since a value is
  // only worked out from its parent's) and that has no watch at or below it is passed over; so are
  // all the children when none has worked out a value since the last marking and none is watched.
  void MarkStale();
  // A value here was just worked out: the parent's next marking must look at its children.
  void Freshened() const {
    if (_parent) _parent->_freshBelow = true;
  }
  int WatchesHere() const { return (_watchQueue ? 1 : 0) + _watchesBelow; }
  void AddWatchesAbove(int n);
  Vec3 WorkOutPosition() const;
  Vec2 AnchorReference() const;
  const Quat& RotationInverse() const;
  void AttachChild(Transform* child, int index);
  void DetachChild(Transform* child);

  // What a frame's steering and change marking touch first, together.
  Vec3 _localPosition{0.f};
  Quat _localRotation{1.f, 0.f, 0.f, 0.f};
  Transform* _parent = nullptr;
  unsigned _version = 0;
  // Which cached world values need working out again.
  enum : unsigned char {
    kMatrixStale = 1,
    kPositionStale = 2,
    kRotationStale = 4,
    kRotationInverseStale = 8,
    kScaleStale = 16,
    kAllStale = 31
  };
  mutable unsigned char _stale = kAllStale;
  // Some child has worked out a value since the last marking: the next one must visit the children.
  mutable bool _freshBelow = false;
  bool _watchQueued = false;
  int _watchesBelow = 0;  // watched transforms under this one
  int _watchSlot = -1;
  std::vector<int>* _watchQueue = nullptr;
  std::vector<Transform*> _children;
  Vec3 _localScale{1.f};
  std::unique_ptr<RectData> _rect;
  // The world position alone, the matrix's last column worked out with the same arithmetic: things
  // that steer and test their arrival every frame need no full matrix.
  mutable Vec3 _worldPosition{0.f};
  mutable Mat4 _world{1.f};
  // World rotation and lossy scale as last computed, each the same product of the chain that a
  // fresh computation gives.
  mutable Quat _worldRotation{1.f, 0.f, 0.f, 0.f};
  mutable Quat _worldRotationInverse{1.f, 0.f, 0.f, 0.f};  // glm::inverse of the above
  mutable Vec3 _lossyScale{1.f};
  static inline unsigned long long s_parentChanges = 0;
};

}  // namespace tw
