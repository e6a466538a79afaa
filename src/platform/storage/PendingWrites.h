#pragma once
// Writes the disk refused, waiting to be tried again. Each owner tries its own again at its next
// write; the app also tries every one when it loses focus or goes to the background (a phone may end
// it there without another word) and once more at quit, where one that still fails is named in the
// log, so that progress the screen showed as kept is never dropped without a line.
#include <functional>
#include <string>

namespace tw {

class PendingWrites {
 public:
  // `key` names the owner's entry (a later Set of it replaces the earlier one); `retry` tries the
  // write again and returns true once it is on disk; `describe` says what waits, for the quit line.
  static void Set(const std::string& key, std::function<bool()> retry, std::function<std::string()> describe);
  static void Clear(const std::string& key);
  static bool Any();
  // Tries each waiting write once; those that land are dropped. True when none is left.
  static bool RetryAll();
  // The last try, at quit: each write that still fails is logged in one line naming what was not
  // saved, and dropped.
  static void RetryAtQuit();
};

}  // namespace tw
