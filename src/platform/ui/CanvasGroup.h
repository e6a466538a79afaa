#pragma once
// Opacity and pointer settings for a whole subtree: alpha multiplies down the hierarchy; a group
// that is not interactable disables the controls below it; one that does not block raycasts lets
// the pointer through every element below it.
#include "platform/core/Component.h"

namespace tw {

// A group's flag that controls below it depend on: reads and assigns like a bool, and a change counts
// towards CanvasGroup::Epoch().
class GroupFlag {
 public:
  GroupFlag(bool value) : _value(value) {}  // NOLINT: a bool in all but its assignment
  GroupFlag(const GroupFlag& other) = default;
  GroupFlag& operator=(bool value);
  GroupFlag& operator=(const GroupFlag& other) { return *this = other._value; }
  operator bool() const { return _value; }

 private:
  bool _value;
};

class CanvasGroup final : public Component {
 public:
  CanvasGroup();
  ~CanvasGroup() override;
  CanvasGroup(const CanvasGroup&) = delete;
  CanvasGroup& operator=(const CanvasGroup&) = delete;

  float alpha = 1.f;
  GroupFlag interactable = true;
  bool blocksRaycasts = true;
  // Groups above this one have no effect on it or its subtree.
  GroupFlag ignoreParentGroups = false;

  // Grows whenever GroupsAllowInteraction may answer differently for some object: a group's flags
  // changed, a group came, went or was enabled or disabled, or an object changed parent. Controls
  // keep their answer while it stands still (they ask every frame).
  static unsigned long long Epoch();

  // Product of the enabled groups' alphas from this object up (clamped to 0..1 each).
  static float EffectiveAlpha(const GameObject& go);
  // Whether every enabled group from this object up allows interaction / raycasts.
  static bool GroupsAllowInteraction(const GameObject& go);
  static bool GroupsBlockRaycasts(const GameObject& go);
};

}  // namespace tw
