#pragma once
// Sizes its rectangle to what its layout group (or its text) needs, in the layout pass before the
// groups place their children. Grows away from the pivot (a top pivot grows downwards).
#include "platform/core/Component.h"

namespace tw {

class ContentSizeFitter : public Behaviour {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Fit();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tw
