#pragma once
// One plot of the island: at start it places the model of what its records say stands there.
#include "island/BuildData.h"
#include "platform/core/Engine.h"

class BuildController : public tw::Behaviour {
 public:
  BuildController() { SkipFrameHooks(kUpdateHook | kFixedUpdateHook | kLateUpdateHook); }
  int buildId = 0;
  BuildData* buildData = nullptr;  // the shared island data set

  void Start() override;
};
