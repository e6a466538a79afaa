#pragma once
// Sizes a child reports to a layout group that controls its children's sizes (-1: not set), or
// takes the child out of the layout.
#include "platform/core/Component.h"

namespace tw {

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1.f;
  float minHeight = -1.f;
  float preferredWidth = -1.f;
  float preferredHeight = -1.f;
  float flexibleWidth = -1.f;
  float flexibleHeight = -1.f;
};

}  // namespace tw
