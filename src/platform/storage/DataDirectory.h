#pragma once
// The per-user folder that holds the game's files (preference store, island save).
#include <filesystem>

namespace tw {

class DataDirectory {
 public:
  // The override if one is set, else $XDG_DATA_HOME/tidewhirl, else ~/.local/share/tidewhirl.
  // The folder is created when missing; a failure to create it is logged and the path still returned.
  static std::filesystem::path Get();
  // The --data-dir option: used instead of the default from now on (created at once). An empty path
  // goes back to the default.
  static void SetOverride(const std::filesystem::path& dir);
};

}  // namespace tw
