#pragma once
// The player's settings, stored as JSON text: the two audio switches, and the ones for hands and
// eyes (joystick, motion, text size, vibration).
#include <string>

// Where the joystick rests and whether it follows the finger.
enum class JoystickMode { Floating = 0, Fixed = 1 };
enum class JoystickSide { Centre = 0, Left = 1, Right = 2 };

struct SettingsData {
  bool music = true;  // background music on
  bool sound = true;  // sound effects on
  bool ghost = true;  // the ghost of the best Single run swims beside the player
  // Floating: the base jumps under the finger. Fixed: it stays at its place and the knob shows the
  // drag from where the finger went down.
  JoystickMode joystick = JoystickMode::Floating;
  JoystickSide joystickSide = JoystickSide::Centre;
  bool reducedMotion = false;  // no camera shake or pulses; flashes and banners shortened
  bool largerText = false;     // texts at 1.25 times their size where they fit
  bool vibration = true;       // a short buzz on kills, deaths, size steps and rewards

  static constexpr float kLargerText = 1.25f;
  // How long a flash or banner of `seconds` shows.
  float BannerSeconds(float seconds) const { return reducedMotion ? seconds * 0.5f : seconds; }

  // Compact JSON with the members in this order, e.g. {"music":true,"sound":false}; the members after
  // the audio switches (the ghost's too) are written only when they differ from their initial value, e.g.
  // {"music":true,"sound":true,"joystick":"fixed","joystickSide":"left","largerText":true}.
  std::string ToJson() const;
  // Members missing from the text keep their initial value and other members are ignored. Text that is
  // not a JSON object, or a member of the wrong kind or an unknown choice, sets *ok to false (when
  // given); a member that could not be read keeps its initial value.
  static SettingsData FromJson(const std::string& text, bool* ok);

  static const char* Name(JoystickMode mode);
  static const char* Name(JoystickSide side);
  static bool Parse(const std::string& text, JoystickMode& mode);
  static bool Parse(const std::string& text, JoystickSide& side);
};
