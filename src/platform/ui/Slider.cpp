/*
 * Keeps one value inside a range and draws it through the anchors of the fill and the handle. A
 * press or drag is turned into local units of the area the handle moves in, then into a share from
 * 0 to 1, and then passes through Set, which clamps, redraws and notifies. LateUpdate redraws as
 * well, so the visuals catch up with fields assigned directly.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace tw {

namespace {
// UpdateVisuals runs every frame, so unchanged anchors are not written again.
void SetAnchorsIfChanged(Transform& t, Vec2 min, Vec2 max) {
  RectData& r = t.Rect();
  if (r.anchorMin != min || r.anchorMax != max) t.SetAnchors(min, max);
}

// A screen point in a rectangle's local units, measured from its lower-left corner.
bool LocalFromCorner(const Transform& t, Vec2 screen, Vec2& out) {
  const Mat4& m = t.LocalToWorld();
  // Inverts the matrix's 2x2 part; a determinant near 0 (an axis scaled to nothing) has no
  // inverse, so the point is refused.
  float det = m[0].x * m[1].y - m[1].x * m[0].y;
  if (std::fabs(det) < 1e-12f) return false;
  Vec2 d = screen - Vec2(m[3].x, m[3].y);
  Vec2 local{(d.x * m[1].y - d.y * m[1].x) / det, (m[0].x * d.y - m[0].y * d.x) / det};
  out = local - t.RectMin();
  return true;
}
}  // namespace

int Slider::Axis() const {
  return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
  return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

float Slider::Clamp(float v) const {
  // Accepts a range given backwards, with minValue above maxValue.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::Value() const {
  return Clamp(_value);
}

float Slider::NormalizedValue() const {
  // Avoids dividing by zero on an empty range. A backwards range still works: from 10 to 0, the
  // value 7.5 gives 0.25.
  if (minValue == maxValue) return 0.f;
  return std::clamp((Value() - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.f, 1.f));
}

void Slider::Set(float v, bool notify) {
  // Compared after clamping, so setting 5 on a 0 to 1 slider already at 1 fires nothing. The
  // visuals are updated before listeners run.
  float before = Value();
  _value = Clamp(v);
  UpdateVisuals();
  if (notify && _value != before) onValueChanged.Invoke(_value);
}

void Slider::Awake() {
  Selectable::Awake();
  _value = Clamp(_value);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  UpdateVisuals();  // follows range changes made by assigning the fields
}

void Slider::UpdateVisuals() {
  int axis = Axis();
  float t = NormalizedValue();
  float at = Reversed() ? 1.f - t : t;
  if (GameObject* fill = fillRect.Get()) {
    Vec2 lo(0.f), hi(1.f);
    auto* image = fill->GetComponent<Image>();
    if (image && image->type == Image::Type::Filled) {
      // A filled image keeps full anchors and shows the share by its amount; other fills stretch.
      // Right to left at 0.25, the fill's anchors span 0.75 to 1.
      image->fillAmount = t;
    } else if (Reversed()) {
      lo[axis] = at;
    } else {
      hi[axis] = at;
    }
    SetAnchorsIfChanged(fill->transform, lo, hi);
  }
  if (GameObject* handle = handleRect.Get()) {
    Vec2 lo(0.f), hi(1.f);
    // Both anchors meet at one point along the axis, while the handle stretches across the other.
    lo[axis] = hi[axis] = at;
    SetAnchorsIfChanged(handle->transform, lo, hi);
  }
}

void Slider::UpdateFromPointer(Vec2 screen) {
  // Measured along the area the handle (else the fill) moves in.
  const Transform* area = transform;
  if (GameObject* h = handleRect.Get(); h && h->transform.Parent())
    area = h->transform.Parent();
  else if (GameObject* f = fillRect.Get(); f && f->transform.Parent())
    area = f->transform.Parent();
  Vec2 local;
  if (!LocalFromCorner(*area, screen, local)) return;
  int axis = Axis();
  float length = area->RectSize()[axis];
  if (length <= 0.f) return;
  // With a length of 200, a pointer at 150 and an offset of 10, the share is 0.7, or 0.3 when
  // reversed.
  float t = std::clamp((local - _offset)[axis] / length, 0.f, 1.f);
  SetNormalizedValue(Reversed() ? 1.f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  _offset = Vec2(0.f);
  // A press on the handle keeps where on the handle it began; elsewhere the handle jumps there.
  if (GameObject* h = handleRect.Get()) {
    Vec2 local;
    const Transform& ht = h->transform;
    if (LocalFromCorner(ht, e.position, local)) {
      Vec2 size = ht.RectSize();
      if (local.x >= 0.f && local.y >= 0.f && local.x <= size.x && local.y <= size.y) {
        // Measured from the handle's centre: pressing a 20 wide handle at 16 stores 6. The value
        // stays as it is until a drag.
        _offset = local - size * 0.5f;
        return;
      }
    }
  }
  UpdateFromPointer(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
  // Lets the slider follow the first small move.
  e.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsInteractable()) return;
  UpdateFromPointer(e.position);
}

}  // namespace tw
