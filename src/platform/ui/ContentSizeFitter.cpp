/*
 * Measures the object's layout group, or failing that its text, and writes the result into the
 * rectangle on the constrained axes. The EventSystem holds the enabled fitters and calls Fit() in
 * its layout pass, inner ones first.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

namespace tw {

void ContentSizeFitter::Awake() {
  transform->Rect();
}

void ContentSizeFitter::OnEnable() {
  Engine::Current().GetSystem<EventSystem>().AddFitter(this);
}

void ContentSizeFitter::OnDisable() {
  if (auto* es = Engine::Current().FindSystem<EventSystem>()) es->RemoveFitter(this);
}

void ContentSizeFitter::Fit() {
  if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
  Vec2 minSize(0.f), preferred(0.f);
  if (auto* g = gameObject->GetComponent<LayoutGroup>(); g && g->Enabled()) {
    minSize = g->MinSize();
    preferred = g->PreferredSize();
  } else if (auto* t = gameObject->GetComponent<Text>(); t && t->Enabled() && Text::measure) {
    // An unconstrained width stays as it is, so the text is measured for that width.
    float width = horizontalFit == FitMode::Unconstrained ? transform->RectSize().x : 0.f;
    preferred = t->PreferredSize(width);
  } else {
    return;  // nothing to measure (texts are measured only where a text engine is installed)
  }
  Transform& t = *transform;
  RectData& r = t.Rect();
  Vec2 parentSize = t.Parent() && t.Parent()->IsRect() ? t.Parent()->RectSize() : Vec2(0.f);
  Vec2 sd = r.sizeDelta;
  Vec2 want = sd;
  for (int axis = 0; axis < 2; ++axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) continue;
    float size = mode == FitMode::MinSize ? minSize[axis] : preferred[axis];
    // Stretched anchors already supply part of the size and sizeDelta holds the rest: for 300
    // units in a parent 1000 wide, anchors 0 to 1 give 300 - 1000 = -700, while equal anchors give
    // 300.
    want[axis] = size - parentSize[axis] * (r.anchorMax[axis] - r.anchorMin[axis]);
  }
  if (want != sd) t.SetSizeDelta(want);
}

}  // namespace tw
