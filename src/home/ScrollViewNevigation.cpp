#include "home/ScrollViewNevigation.h"

#include <algorithm>

#include "platform/device/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTweens.h"
#include "profile/LocalData.h"

using namespace tw;

namespace {
// A rectangle's centre in world space.
Vec3 WorldCentre(Transform& t) {
  const Vec2 size = t.RectSize();
  const Vec2 pivot = t.Rect().pivot;
  Vec3 local = t.LocalPosition() + Vec3((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.f);
  return t.Parent() ? t.Parent()->TransformPoint(local) : local;
}
}  // namespace

void ScrollViewNevigation::Awake() {
  SkipFrameHooks(kUpdateHook | kFixedUpdateHook | kLateUpdateHook);
}

void ScrollViewNevigation::Start() {
  _scrollRect = GetComponent<ScrollRect>();
  _viewport = gameObject->Find("Viewport");
  _content = gameObject->Find("Viewport/Content");
  if (!_scrollRect || !_viewport || !_content) {
    Log::Warn("ScrollViewNevigation: needs a scroll view with Viewport/Content");
    return;
  }
  // The grid places its entries in the layout pass; the list may have opened since the last one.
  EventSystem::Current().UpdateLayout();
  const int index = LocalData::curMap - 1;
  if (index < 0 || index >= _content->transform.ChildCount()) {
    Log::Warn("ScrollViewNevigation: no entry for map " + std::to_string(LocalData::curMap));
    return;
  }
  Nevigate(_content->transform.GetChild(index));
}

Vec2 ScrollViewNevigation::TargetFor(Transform* item) const {
  ScrollRect* scroll = _scrollRect.Get();
  if (!scroll || !item || !_viewport || !_content) return Vec2(0.f);
  const Vec2 current = scroll->NormalizedPosition();
  // Both centres in the view's own space; their difference carries no translation.
  const Transform& view = *scroll->transform;
  const Vec3 itemCentre = view.InverseTransformPoint(WorldCentre(*item));
  const Vec3 viewCentre = view.InverseTransformPoint(WorldCentre(_viewport->transform));
  const Vec2 contentSize = _content->transform.RectSize();
  const Vec2 viewportSize = _viewport->transform.RectSize();
  Vec2 target = current;
  for (int axis = 0; axis < 2; ++axis) {
    const float room = contentSize[axis] - viewportSize[axis];
    // Content no larger than the viewport cannot scroll along this axis (and would divide by zero).
    if (room <= 0.f) continue;
    const float delta = (viewCentre[axis] - itemCentre[axis]) / room;
    target[axis] = std::clamp(current[axis] - delta, 0.f, 1.f);
  }
  return target;
}

void ScrollViewNevigation::Nevigate(Transform* item) {
  ScrollRect* scroll = _scrollRect.Get();
  if (!scroll || !item) return;
  DoNormalizedPos(scroll, TargetFor(item), kScrollTime);
}
