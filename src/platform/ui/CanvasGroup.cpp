#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/GameObject.h"

namespace tw {

namespace {
unsigned long long groupChanges = 0;

// Visits the enabled groups from `go` upwards until one ignores its parents; f returns false to stop.
template <class F>
void ForEachGroup(const GameObject& go, F&& f) {
  for (const Transform* t = &go.transform; t; t = t->Parent()) {
    for (auto& c : t->gameObject->Components()) {
      // The class is final: its exact type is enough, and much cheaper to ask than a cast that
      // searches each component's bases (buttons ask this every frame).
      if (!c) continue;
      const Component& comp = *c;
      if (typeid(comp) != typeid(CanvasGroup)) continue;
      const auto& g = static_cast<const CanvasGroup&>(comp);
      if (!g.Enabled()) continue;
      if (!f(g) || g.ignoreParentGroups) return;
    }
  }
}
}  // namespace

GroupFlag& GroupFlag::operator=(bool value) {
  if (value != _value) {
    _value = value;
    ++groupChanges;
  }
  return *this;
}

CanvasGroup::CanvasGroup() {
  ++groupChanges;
}

CanvasGroup::~CanvasGroup() {
  ++groupChanges;
}

unsigned long long CanvasGroup::Epoch() {
  // Each count only grows, so their sum grows whenever any of them does.
  return groupChanges + Transform::ParentChanges() + Component::EnabledChanges();
}

float CanvasGroup::EffectiveAlpha(const GameObject& go) {
  float a = 1.f;
  ForEachGroup(go, [&](const CanvasGroup& g) {
    a *= std::clamp(g.alpha, 0.f, 1.f);
    return true;
  });
  return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& go) {
  bool ok = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { return ok = g.interactable; });
  return ok;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject& go) {
  bool ok = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
  return ok;
}

}  // namespace tw
