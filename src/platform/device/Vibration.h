#pragma once
// Short buzzes of the device, where it has a way to buzz: a haptic device through SDL on desktop
// (a game pad or a phone's motor), the page's vibration call in a browser. Runs without a window
// feel nothing but still count what was asked, for checks.
#include <string>

namespace tw {

enum class Buzz { Kill, Death, SizeStep, Reward };

class Vibration {
 public:
  // The player's switch; off, nothing is asked of the device.
  static void SetEnabled(bool on);
  static bool Enabled();
  static void Play(Buzz kind);
  // "on=1 asked=3 felt=0 device=none last=Kill".
  static std::string Describe();
  // Closes the device (end of the run); a later Play opens it again.
  static void Shutdown();
};

}  // namespace tw
