#pragma once
// Runs fn in a forked child that is then killed outright, as a crash or a swipe-away would, so that
// only what reached the disk survives. Returns whether the child got as far as the kill. The parent
// must not hold the store open across the fork.
#include <functional>

bool RunInKilledChild(const std::function<void()>& fn);
