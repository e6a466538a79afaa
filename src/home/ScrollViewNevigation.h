#pragma once
// Scrolls the map list to the current map once per home visit, when the list first becomes active.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tw {
class ScrollRect;
}

class ScrollViewNevigation : public tw::Behaviour {
 public:
  static constexpr float kScrollTime = 0.8f;

  // Scrolls so that the rectangle `item` is centred in the viewport, along each axis on which the
  // content is larger than the viewport.
  void Nevigate(tw::Transform* item);
  // The normalised scroll position that centres `item` (the current one on axes that cannot move).
  tw::Vec2 TargetFor(tw::Transform* item) const;

  void Awake() override;
  void Start() override;

 private:
  tw::Ref<tw::ScrollRect> _scrollRect;
  tw::Ref<tw::GameObject> _viewport;
  tw::Ref<tw::GameObject> _content;
};
