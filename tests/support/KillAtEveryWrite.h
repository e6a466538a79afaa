#pragma once
// Kills a purchase at each of its store writes: `purchase` runs once here to count its writes and
// see the state it leaves, is undone, and then runs in a child killed just before its first, second,
// ... write and once after its last. After each kill the store file is read back and its `keys`
// compared with the whole state before and the whole state after. The keys hold whole numbers, but
// those also named in `textKeys` hold text (a skin's name). The store must be open at the call; it is
// open again (with the state before) on return.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct KillTrials {
  int writes = 0;           // store writes the purchase makes
  int trials = 0;           // children killed
  int mixed = 0;            // kills that left neither the whole old nor the whole new state
  bool lastLanded = false;  // the kill after the last write found the new state
};

KillTrials KillAtEveryWrite(const std::filesystem::path& file, const std::vector<std::string>& keys,
                            const std::function<void()>& purchase,
                            const std::vector<std::string>& textKeys = {});
