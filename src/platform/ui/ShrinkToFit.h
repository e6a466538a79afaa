#pragma once
// Keeps a one-line text inside its rectangle: when the text at its full size is wider than the
// rectangle (a long translation on a narrow phone), the size steps down, never below `minSize`.
// It measures through the renderer, so a run that draws nothing leaves the size as it is.
#include "platform/core/Component.h"

namespace tw {

class Text;

class ShrinkToFit : public Behaviour {
 public:
  // Adds the fit to a text object; the text's present size is the full one.
  static ShrinkToFit* Attach(Text* text, int minSize);

  int maxSize = 32;
  int minSize = 16;

  void Awake() override;
  // Layout settles in the frame steps; fitting after them sees this frame's width.
  void LateUpdate() override;
  // Sets the size for the text and width now; exposed for the frame step and for tests.
  void Fit();

 private:
  Text* _text = nullptr;
  unsigned _fittedVersion = 0;
  float _fittedWidth = -1.f;
};

}  // namespace tw
