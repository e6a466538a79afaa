#pragma once
// The boot screen: measures the canvas, loads the profile, sizes the logo, and counts a progress
// bar from 2% to 100% while the home scene loads in the background; the home scene replaces the
// boot screen once the bar is full, the load is ready and one more second has passed.
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/sequence/Sequence.h"

namespace tw {
class Slider;
class Text;
}  // namespace tw

class LoadingController : public tw::Behaviour {
 public:
  tw::Ref<tw::GameObject> canvas;
  tw::Ref<tw::GameObject> logo;
  tw::Ref<tw::Slider> slider;
  tw::Ref<tw::Text> loadingText;
  std::string nextScene;  // the home scene unless set

  // The logo is this share of the canvas width, up to a cap, with the picture's aspect.
  static constexpr float kLogoWidthShare = 0.7222f;
  static constexpr float kLogoMaxWidth = 780.f;
  static constexpr float kLogoAspect = 0.2256f;
  static constexpr float kStep = 2.f;  // percent a tick
  static constexpr float kTick = 0.05f;
  static constexpr float kFinalPause = 1.f;

  static tw::Vec2 LogoSize(float canvasWidth);

  void Awake() override;
  void Start() override;

 private:
  tw::Sequence LoadLevel();
  std::shared_ptr<tw::AsyncOperation> _operation;
  float _counter = 0.f;
};
