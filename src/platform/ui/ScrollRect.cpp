/*
 * Moves a content rectangle inside a view by dragging, by inertia and spring, and by normalized
 * position. ComputeBounds measures both in the space of the content's parent, CalculateOffset
 * gives the correction that brings the content back to the view's edges, and the result is written
 * as the content's anchored position. During a drag the pointer sets the position and LateUpdate
 * only derives a velocity from the movement; after release LateUpdate spends that velocity.
 * LateUpdate also compares with the values of its previous run, so moves by drag, spring or code
 * are reported from one place.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"

namespace tw {

namespace {
// How far content shows when dragged `overStretching` past its edge: less and less the further.
float RubberDelta(float overStretching, float viewSize) {
  // Dragging 100 past the edge of a view of 200 shows about 43: 100 * 0.55 / 200 + 1 = 1.275, and
  // (1 - 1 / 1.275) * 200 = 43.1. The result keeps the sign and stays below the view size.
  if (viewSize <= 0.f) return 0.f;
  return (1.f - 1.f / (std::fabs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
         (overStretching < 0.f ? -1.f : 1.f);
}

// A critically damped spring towards `target` (the usual smooth-damp formula).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the next line from dividing by zero when the elasticity is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * dt;
  // Approximates e to the power -x, the decay of the spring over this step.
  float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // No overshoot past the target.
  if ((target - current > 0.f) == (out > target)) {
    out = target;
    velocity = dt > 0.f ? (out - target) / dt : 0.f;
  }
  return out;
}

Vec2 Xy(const Vec3& v) {
  return {v.x, v.y};
}

// Content within this many units of the view's size has nothing to scroll (rounding).
constexpr float kNoRoom = 0.01f;
}  // namespace

// Fills both rectangles in the content's parent space, or returns false and leaves them untouched
// when there is no content.
bool ScrollRect::ComputeBounds(Bounds& view, Bounds& bounds) const {
  GameObject* c = content.Get();
  if (!c) return false;
  const Transform& ct = c->transform;
  const Transform* parent = ct.Parent();
  const Transform& vt = viewport ? viewport->transform : *transform;
  // The viewport's corners in the content's parent space.
  Vec2 vlo = vt.RectMin(), vhi = vlo + vt.RectSize();
  Vec2 a = vlo, b = vhi;
  if (parent != &vt) {  // exact in the usual case of content directly under the viewport
    a = Xy(vt.TransformPoint({vlo.x, vlo.y, 0.f}));
    b = Xy(vt.TransformPoint({vhi.x, vhi.y, 0.f}));
  }
  // The corners are in world space by now; for content without a parent that already is the space
  // wanted.
  if (parent && parent != &vt) {
    a = Xy(parent->InverseTransformPoint({a.x, a.y, 0.f}));
    b = Xy(parent->InverseTransformPoint({b.x, b.y, 0.f}));
  }
  // A mirrored axis can swap the two corners, so they are put in order again.
  view.min = glm::min(a, b);
  view.max = glm::max(a, b);
  // The content's rectangle in the same space.
  Vec2 scale = Xy(ct.LocalScale());
  Vec2 pos = Xy(ct.LocalPosition());
  Vec2 lo = pos + ct.RectMin() * scale;
  Vec2 size = ct.RectSize() * scale;
  // Content smaller than the view counts as view-sized, placed by its pivot.
  Vec2 excess = view.Size() - size;
  Vec2 ownSize = ct.RectSize();
  for (int axis = 0; axis < 2; ++axis) {
    if (excess[axis] > 0.f) {
      // RectMin is minus pivot times size, so this recovers the pivot. For a view of 300 and
      // content of 100 with pivot 1, the low edge moves down by 200 and the high edge stays where
      // it is.
      float pivot = ownSize[axis] > 0.f ? -ct.RectMin()[axis] / ownSize[axis] : 0.5f;
      lo[axis] -= excess[axis] * pivot;
      size[axis] = view.Size()[axis];
    }
  }
  bounds.min = lo;
  bounds.max = lo + size;
  return true;
}

// Works on the bounds as they would be after a move by delta. For a view of 0..100, content at
// 20..320 leaves a gap at the low edge and gives -20; content at -250..50 leaves one at the high
// edge and gives 50. An axis that does not scroll gives 0.
Vec2 ScrollRect::CalculateOffset(const Bounds& view, const Bounds& bounds, Vec2 delta) const {
  Vec2 offset(0.f);
  if (movementType == MovementType::Unrestricted) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    float lo = bounds.min[axis] + delta[axis];
    float hi = bounds.max[axis] + delta[axis];
    float maxOffset = view.max[axis] - hi;
    float minOffset = view.min[axis] - lo;
    if (minOffset < -0.001f)
      offset[axis] = minOffset;
    else if (maxOffset > 0.001f)
      offset[axis] = maxOffset;
  }
  return offset;
}

Vec2 ScrollRect::NormalizedPosition() const {
  Bounds view, bounds;
  if (!ComputeBounds(view, bounds)) return Vec2(0.f);
  Vec2 out;
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = bounds.Size()[axis] - view.Size()[axis];
    // Dividing by almost nothing would give a meaningless value, so content that fits reports one
    // end or the other.
    if (hidden <= kNoRoom)
      out[axis] = view.min[axis] > bounds.min[axis] + kNoRoom ? 1.f : 0.f;
    else
      out[axis] = (view.min[axis] - bounds.min[axis]) / hidden;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetAxis(0, p.x);
  SetAxis(1, p.y);
}

void ScrollRect::SetAxis(int axis, float value) {
  GameObject* c = content.Get();
  if (!c) {
    if (!_warnedNoContent) Log::Warn("ScrollRect '" + gameObject->name + "' has no content");
    // Set so that code which scrolls each frame logs the warning only once.
    _warnedNoContent = true;
    return;
  }
  LayoutContent();
  Bounds view, bounds;
  if (!ComputeBounds(view, bounds)) return;
  float hidden = bounds.Size()[axis] - view.Size()[axis];
  if (hidden <= kNoRoom) hidden = 0.f;
  // The inverse of NormalizedPosition: with the view starting at 0 and 200 hidden, a value of 0.25
  // wants the content to start at -50.
  float wantMin = view.min[axis] - value * hidden;
  float move = wantMin - bounds.min[axis];
  if (std::fabs(move) < 0.01f) return;
  Vec2 ap = c->transform.AnchoredPosition();
  ap[axis] += move;
  c->transform.SetAnchoredPosition(ap);
  // Left in place, the velocity would let LateUpdate carry the content away from the position just
  // set.
  velocity[axis] = 0.f;
}

void ScrollRect::SetContentPosition(Vec2 anchored) {
  GameObject* c = content.Get();
  if (!c) return;
  Vec2 ap = c->transform.AnchoredPosition();
  // An axis that does not scroll keeps its present position, whatever the caller passes.
  if (!horizontal) anchored.x = ap.x;
  if (!vertical) anchored.y = ap.y;
  if (anchored != ap) c->transform.SetAnchoredPosition(anchored);
}

bool ScrollRect::LocalPointer(Vec2 screen, Vec2& local) const {
  GameObject* c = content.Get();
  if (!c) return false;
  const Transform* space = c->transform.Parent();
  if (!space) {
    local = screen;
    return true;
  }
  const Mat4& m = space->LocalToWorld();
  float det = m[0].x * m[1].y - m[1].x * m[0].y;
  // A parent scaled to zero on an axis has no inverse; the drag handlers return without moving
  // anything when this is false.
  if (std::fabs(det) < 1e-12f) return false;
  Vec2 d = screen - Vec2(m[3].x, m[3].y);
  // Inverts the x and y part of the parent's matrix by Cramer's rule. With scale 2 and origin
  // (100, 50), the screen point (140, 90) gives d = (40, 40), det = 4 and local (20, 20).
  local = {(d.x * m[1].y - d.y * m[1].x) / det, (m[0].x * d.y - m[0].y * d.x) / det};
  return true;
}

void ScrollRect::LayoutContent() {
  GameObject* c = content.Get();
  if (!c) return;
  // The content's size must be settled before bounds are read (cells added this frame).
  if (auto* f = c->GetComponent<ContentSizeFitter>(); f && f->IsActiveAndEnabled()) f->Fit();
  if (auto* g = c->GetComponent<LayoutGroup>(); g && g->IsActiveAndEnabled()) g->LayoutNow();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*e*/) {
  // A press alone stops coasting content, before any drag has begun.
  velocity = Vec2(0.f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!IsActiveAndEnabled() || !content) return;
  // From the press, so the content follows the finger from where it went down (the threshold
  // distance is not lost).
  Vec2 local;
  if (!LocalPointer(e.pressPosition, local)) return;
  LayoutContent();
  _pointerStart = local;
  _contentStart = content->transform.AnchoredPosition();
  _dragging = true;
  // Ties the drag to one pointer. If a second pointer begins a drag it takes over, and the id
  // checks then ignore the first one's moves and release.
  _dragPointer = e.pointerId;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!_dragging || e.pointerId != _dragPointer || !IsActiveAndEnabled() || !content) return;
  Vec2 local;
  if (!LocalPointer(e.position, local)) return;
  // Counted from the start of the drag and not from the last event, so the edge corrections below
  // do not build up.
  Vec2 position = _contentStart + (local - _pointerStart);
  Bounds view, bounds;
  if (!ComputeBounds(view, bounds)) return;
  Vec2 ap = content->transform.AnchoredPosition();
  // Done before the offset is computed, so a locked axis adds no movement to it.
  if (!horizontal) position.x = ap.x;
  if (!vertical) position.y = ap.y;
  Vec2 offset = CalculateOffset(view, bounds, position - ap);
  // This puts the content exactly on the edge, where Clamped leaves it. Elastic then gives back
  // the damped part: 100 too far in a view of 200 ends about 43 past the edge.
  position += offset;
  if (movementType == MovementType::Elastic) {
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0.f) position[axis] -= RubberDelta(offset[axis], view.Size()[axis]);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.pointerId != _dragPointer) return;
  // The velocity is kept, as LateUpdate uses it for the coasting that follows.
  _dragging = false;
  _dragPointer = -1;
}

void ScrollRect::OnDisable() {
  // Re-enabling must resume neither the drag nor the coasting.
  _dragging = false;
  _dragPointer = -1;
  velocity = Vec2(0.f);
}

void ScrollRect::LateUpdate() {
  GameObject* c = content.Get();
  if (!c) return;
  LayoutContent();
  float dt = Time::UnscaledDeltaTime();
  Bounds view, bounds;
  if (!ComputeBounds(view, bounds)) return;
  Vec2 offset = CalculateOffset(view, bounds, Vec2(0.f));
  Vec2 ap = c->transform.AnchoredPosition();
  if (!_dragging && dt > 0.f && (offset != Vec2(0.f) || velocity != Vec2(0.f))) {
    Vec2 position = ap;
    for (int axis = 0; axis < 2; ++axis) {
      // Past an edge the spring takes over, starting from the current velocity so the motion has
      // no jump. Each axis decides for itself, so one can spring back while the other coasts.
      if (movementType == MovementType::Elastic && offset[axis] != 0.f) {
        float speed = velocity[axis];
        position[axis] = SmoothDamp(ap[axis], ap[axis] + offset[axis], speed, elasticity, dt);
        if (std::fabs(speed) < 1.f) speed = 0.f;
        velocity[axis] = speed;
      } else if (inertia) {
        // The rate is the share of speed left after one second, which makes the slowing
        // independent of the frame rate: 0.25 leaves half the speed after half a second.
        velocity[axis] *= std::pow(decelerationRate, dt);
        // Decay alone would never reach 0, so slow movement is cut off here.
        if (std::fabs(velocity[axis]) < 1.f) velocity[axis] = 0.f;
        position[axis] += velocity[axis] * dt;
      } else {
        velocity[axis] = 0.f;
      }
    }
    if (movementType == MovementType::Clamped) {
      Bounds moved = bounds;
      Vec2 shift = position - ap;
      // The bounds date from before this step, so the step is passed as the delta, and whatever
      // went past the edge is taken back.
      offset = CalculateOffset(view, moved, shift);
      position += offset;
    }
    SetContentPosition(position);
    // The content has moved, and the comparison below needs its new bounds.
    ComputeBounds(view, bounds);
  }
  Vec2 now = c->transform.AnchoredPosition();
  if (_dragging && inertia && dt > 0.f) {
    Vec2 v = (now - _prevPosition) / dt;
    // Blends towards the latest speed so that one uneven frame weighs little: a dt of 0.02 takes a
    // fifth of the difference. Holding the finger still lets the velocity fade. The cap at 1 stops
    // long frames from overshooting.
    velocity = velocity + (v - velocity) * std::min(1.f, dt * 10.f);
  }
  bool changed = !_hasPrev || now != _prevPosition || view.min != _prevView.min ||
                 view.max != _prevView.max || bounds.min != _prevContent.min ||
                 bounds.max != _prevContent.max;
  // Stored before the event fires, so a move made by a listener counts as a change on the next
  // run.
  _prevPosition = now;
  _prevView = view;
  _prevContent = bounds;
  bool first = !_hasPrev;
  _hasPrev = true;
  // The first run only records a starting state and reports nothing.
  if (changed && !first) onValueChanged.Invoke(NormalizedPosition());
}

}  // namespace tw
