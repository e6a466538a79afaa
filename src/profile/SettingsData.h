#pragma once
// The two audio switches of the player's profile, stored as JSON text.
#include <string>

struct SettingsData {
  bool music = true;  // background music on
  bool sound = true;  // sound effects on
  bool ghost = true;  // the ghost of the best Single run swims beside the player

  // Compact JSON with the members in this order, e.g. {"music":true,"sound":false}; "ghost" is
  // written only when off, so a profile that never turned it off keeps the two-switch text.
  std::string ToJson() const;
  // Members missing from the text keep their initial value and other members are ignored. Text that is
  // not a JSON object, or a member that is not a boolean, sets *ok to false (when given); a member
  // that could not be read keeps its initial value.
  static SettingsData FromJson(const std::string& text, bool* ok);
};
