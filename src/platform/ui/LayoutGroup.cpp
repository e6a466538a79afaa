/*
 * Holds what layout groups share: joining and leaving the interface's layout pass, choosing the
 * children that take part, measuring them and writing their rectangles. A subclass's Arrange takes
 * its children from LayoutChildren, works out positions with StartOffset and hands the results to
 * PlaceChild one axis at a time. ChildSizes asks nested groups for their own sizes, so measuring
 * can run down several levels.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"

namespace tw {

namespace {
// Writes only changes, so that a settled layout leaves the transforms (and their versions) alone.
void SetAnchorsIfChanged(Transform& t, Vec2 min, Vec2 max) {
  RectData& r = t.Rect();
  if (r.anchorMin != min || r.anchorMax != max) t.SetAnchors(min, max);
}
}  // namespace

void LayoutGroup::Awake() {
  transform->Rect();
}

void LayoutGroup::OnEnable() {
  Engine::Current().GetSystem<EventSystem>().AddLayoutGroup(this);
}

void LayoutGroup::OnDisable() {
  if (auto* es = Engine::Current().FindSystem<EventSystem>()) es->RemoveLayoutGroup(this);
}

void LayoutGroup::LayoutNow() {
  Arrange();
}

const std::vector<Transform*>& LayoutGroup::LayoutChildren() {
  // Refilling invalidates iterators from an earlier call on this group. A nested group has its own
  // buffer, so measuring it while looping over these children is fine.
  _children.clear();
  for (Transform* c : transform->Children()) {
    if (!c->gameObject->ActiveSelf()) continue;
    auto* le = c->gameObject->GetComponent<LayoutElement>();
    if (le && le->Enabled() && le->ignoreLayout) continue;
    _children.push_back(c);
  }
  return _children;
}

void LayoutGroup::PlaceChild(Transform& child, int axis, float pos, float size) {
  // Read before the anchors change, since moving them can alter the size on both axes.
  Vec2 current = child.RectSize();
  if (size < 0.f) size = current[axis];
  SetAnchorsIfChanged(child, {0.f, 1.f}, {0.f, 1.f});
  // With equal anchors the size delta is the size: keep the other axis as it was.
  Vec2 sd = child.SizeDelta();
  Vec2 want = sd;
  want[axis] = size;
  want[1 - axis] = current[1 - axis];
  if (want != sd) child.SetSizeDelta(want);
  Vec2 pivot = child.Rect().pivot;
  Vec2 ap = child.AnchoredPosition();
  Vec2 next = ap;
  // Positions are measured from the parent's top left corner to the child's pivot, and y points
  // up, hence the signs: pos 10, size 40 and a centred pivot give 30 on x and -30 on y.
  next[axis] = axis == 0 ? pos + size * pivot.x : -pos - size * (1.f - pivot.y);
  if (next != ap) child.SetAnchoredPosition(next);
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
  float required = requiredWithoutPadding + (axis == 0 ? padding.Horizontal() : padding.Vertical());
  float available = transform->RectSize()[axis];
  float surplus = available - required;
  float align = axis == 0 ? AnchorX(childAlignment) : AnchorFromTop(childAlignment);
  // With 300 available, 200 required and align 0.5 the content starts 50 past the padding. A
  // negative surplus moves the start back instead, so overflow follows the alignment too.
  return (axis == 0 ? padding.left : padding.top) + surplus * align;
}

void LayoutGroup::ChildSizes(Transform& child, int axis, bool controlSize, bool forceExpand, float& min,
                             float& preferred, float& flexible) {
  if (!controlSize) {
    // With min equal to preferred, a parent short of room cannot shrink this child.
    min = preferred = child.RectSize()[axis];
    flexible = 0.f;
  } else {
    min = 0.f;
    preferred = 0.f;
    flexible = 0.f;
    // A nested group or a text knows its own needs; a LayoutElement overrides them.
    if (auto* g = child.gameObject->GetComponent<LayoutGroup>(); g && g->Enabled()) {
      min = g->MinSize()[axis];
      preferred = g->PreferredSize()[axis];
    } else if (auto* t = child.gameObject->GetComponent<Text>(); t && t->Enabled()) {
      // A text's height is measured at the child's current width, so the width must be settled
      // before y is.
      preferred = t->PreferredSize(axis == 1 ? child.RectSize().x : 0.f)[axis];
    }
    if (auto* le = child.gameObject->GetComponent<LayoutElement>(); le && le->Enabled()) {
      float m = axis == 0 ? le->minWidth : le->minHeight;
      float p = axis == 0 ? le->preferredWidth : le->preferredHeight;
      float f = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
      // Only values below 0 count as unset; a 0 does override what the group or text reported.
      if (m >= 0.f) min = m;
      if (p >= 0.f) preferred = p;
      if (f >= 0.f) flexible = f;
    }
    // Keeps min no larger than preferred, which the clamping and shrinking in line layouts rely
    // on: min 80 with preferred 50 gives 80.
    preferred = std::max(preferred, min);
  }
  // Guarantees at least one share of the spare room, while a larger share such as 3 stays.
  if (forceExpand) flexible = std::max(flexible, 1.f);
}

}  // namespace tw
