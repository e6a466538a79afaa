/*
 * Keeps the left-to-right placement of a rectangle and derives the current one from it at each
 * Refresh, so repeated language changes do not add up.
 */
#include "home/RightToLeftMirror.h"

#include "platform/core/GameObject.h"
#include "platform/device/Localization.h"

using namespace tw;

RightToLeftMirror* RightToLeftMirror::Attach(GameObject* go) {
  if (!go) return nullptr;
  RightToLeftMirror* m = go->GetComponent<RightToLeftMirror>();
  if (!m) m = go->AddComponent<RightToLeftMirror>();
  // Attaching again must not capture: the rectangle may already stand mirrored.
  if (!m->_captured) {
    RectData& r = go->transform.Rect();
    m->_anchorMin = r.anchorMin;
    m->_anchorMax = r.anchorMax;
    m->_pivot = r.pivot;
    m->_position = r.anchoredPosition;
    m->_captured = true;
  }
  m->Refresh();
  return m;
}

void RightToLeftMirror::Awake() {
  if (_listener == 0) _listener = Localization::AddListener([this] { Refresh(); });
  Refresh();
}

void RightToLeftMirror::OnDestroy() {
  if (_listener != 0) Localization::RemoveListener(_listener);
  _listener = 0;
}

void RightToLeftMirror::Refresh() {
  // Awake can get here before Attach has stored a place; the default values would then move the
  // rectangle to the centre.
  if (!_captured || !gameObject) return;
  Transform& t = gameObject->transform;
  if (Localization::RightToLeft()) {
    // Minimum and maximum swap roles to stay in order: x anchors 0 to 0.3 become 0.7 to 1.
    t.SetAnchors({1.f - _anchorMax.x, _anchorMin.y}, {1.f - _anchorMin.x, _anchorMax.y});
    t.SetPivot({1.f - _pivot.x, _pivot.y});
    t.SetAnchoredPosition({-_position.x, _position.y});
  } else {
    t.SetAnchors(_anchorMin, _anchorMax);
    t.SetPivot(_pivot);
    t.SetAnchoredPosition(_position);
  }
}
