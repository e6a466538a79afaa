#pragma once
// The root of an interface tree: a screen-space rectangle scaled to a 1080 x 1920 reference matched
// on height. Its height is always 1920 units and its width follows the screen's aspect ratio; the
// root is placed at the screen centre and scaled so that a child's world position is in screen
// pixels (origin lower-left).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tw {

class Canvas : public Behaviour {
 public:
  static constexpr float kReferenceWidth = 1080.f;
  static constexpr float kReferenceHeight = 1920.f;

  // Canvases with a higher order are drawn over (and take the pointer before) lower ones.
  int sortingOrder = 0;

  // Pixels per canvas unit on the current screen.
  static float ScaleFactor();
  // Canvas size in units for a screen of this many pixels (height 1920, width by aspect).
  static Vec2 SizeForScreen(int widthPixels, int heightPixels);

  // Size in units, as last fitted.
  Vec2 Size() const;
  // Fits the root to the current screen when its size changed since the last fit.
  void FitToScreen();
  // A canvas nested inside another is drawn as part of the outer one.
  bool IsRootCanvas() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fit();
  int _fittedWidth = 0;
  int _fittedHeight = 0;
  bool _warnedNotRoot = false;
};

}  // namespace tw
