#pragma once
// Opacity and pointer settings for a whole subtree: alpha multiplies down the hierarchy; a group
// that is not interactable disables the controls below it; one that does not block raycasts lets
// the pointer through every element below it.
#include "platform/core/Component.h"

namespace tw {

class CanvasGroup final : public Component {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Groups above this one have no effect on it or its subtree.
  bool ignoreParentGroups = false;

  // Product of the enabled groups' alphas from this object up (clamped to 0..1 each).
  static float EffectiveAlpha(const GameObject& go);
  // Whether every enabled group from this object up allows interaction / raycasts.
  static bool GroupsAllowInteraction(const GameObject& go);
  static bool GroupsBlockRaycasts(const GameObject& go);
};

}  // namespace tw
