/*
 * Turns the settings into JSON text and back, storing the two enums as words. Name is the one
 * source of those words: ToJson writes them and Parse compares against them, so changing a word
 * there makes text stored with the old one unreadable. FromJson starts from the initial values and
 * overwrites only the members it can read.
 */
#include "profile/SettingsData.h"

#include <nlohmann/json.hpp>

const char* SettingsData::Name(JoystickMode mode) {
  return mode == JoystickMode::Fixed ? "fixed" : "floating";
}

const char* SettingsData::Name(JoystickSide side) {
  switch (side) {
    case JoystickSide::Left:
      return "left";
    case JoystickSide::Right:
      return "right";
    case JoystickSide::Centre:
      break;
  }
  return "centre";
}

// The match is exact, so "Fixed" fails, and mode is written only on success. A new enum value must
// join this list to be readable.
bool SettingsData::Parse(const std::string& text, JoystickMode& mode) {
  for (JoystickMode m : {JoystickMode::Floating, JoystickMode::Fixed})
    if (text == Name(m)) {
      mode = m;
      return true;
    }
  return false;
}

bool SettingsData::Parse(const std::string& text, JoystickSide& side) {
  for (JoystickSide s : {JoystickSide::Centre, JoystickSide::Left, JoystickSide::Right})
    if (text == Name(s)) {
      side = s;
      return true;
    }
  return false;
}

std::string SettingsData::ToJson() const {
  nlohmann::ordered_json j;
  j["music"] = music;
  j["sound"] = sound;
  if (!ghost) j["ghost"] = false;
  // The later switches only once changed: a profile that never touched them keeps its stored text.
  const SettingsData initial;
  if (joystick != initial.joystick) j["joystick"] = Name(joystick);
  if (joystickSide != initial.joystickSide) j["joystickSide"] = Name(joystickSide);
  if (reducedMotion != initial.reducedMotion) j["reducedMotion"] = reducedMotion;
  if (largerText != initial.largerText) j["largerText"] = largerText;
  if (vibration != initial.vibration) j["vibration"] = vibration;
  return j.dump();
}

SettingsData SettingsData::FromJson(const std::string& text, bool* ok) {
  SettingsData data;
  bool good = true;
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // fails the next check.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) {
    good = false;
  } else {
    auto read = [&](const char* name, bool& field) {
      auto it = j.find(name);
      if (it == j.end()) return;
      if (it->is_boolean()) {
        field = it->get<bool>();
      } else {
        good = false;
      }
    };
    // The field's type picks the Parse overload. The string check comes first because
    // get<std::string>() throws on another kind.
    auto choice = [&](const char* name, auto& field) {
      auto it = j.find(name);
      if (it == j.end()) return;
      if (!it->is_string() || !Parse(it->get<std::string>(), field)) good = false;
    };
    read("music", data.music);
    read("sound", data.sound);
    read("ghost", data.ghost);
    choice("joystick", data.joystick);
    choice("joystickSide", data.joystickSide);
    read("reducedMotion", data.reducedMotion);
    read("largerText", data.largerText);
    read("vibration", data.vibration);
  }
  if (ok != nullptr) *ok = good;
  // Good members survive a bad one: {"music":0,"sound":false} gives music true, sound false and
  // *ok false.
  return data;
}
