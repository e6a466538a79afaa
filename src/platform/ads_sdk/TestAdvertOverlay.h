#pragma once
// The simulated network's full-screen test advert: a card saying "Test advert", a countdown to the
// reward and a close button, drawn over the whole game and taking every tap and key while it shows. It
// lives outside the scenes and goes away once the advert has closed.
#include <functional>

#include "platform/core/Engine.h"

namespace tw {

class Text;

// What the overlay reads of the advert it shows (each call is safe against the network's threads).
struct AdPlaybackView {
  std::function<float()> secondsLeft;
  std::function<bool()> earned;
  std::function<bool()> closed;
  std::function<void()> close;  // the viewer's close button
};

class TestAdvertOverlay : public Behaviour {
 public:
  static constexpr const char* kRootName = "TestAdvert";
  static constexpr int kSortingOrder = 10000;

  // Builds the overlay in the current engine (main thread).
  static TestAdvertOverlay* Open(AdPlaybackView view);
  // The overlay on screen, or null.
  static TestAdvertOverlay* Current();

  void Update() override;
  void OnDestroy() override;
  void TapClose();

 private:
  AdPlaybackView _view;
  Text* _countdown = nullptr;
  Text* _closeLabel = nullptr;
  bool _closeAsked = false;
  int _shownSecond = -1;
  bool _shownEarned = false;
};

}  // namespace tw
