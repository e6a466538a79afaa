#pragma once
// Runs one hook, handler or callback so that an exception ends only that call: it is logged as
// "<what> failed" and the frame goes on. Returns false when the call raised.
#include <exception>
#include <string>

#include "platform/device/Log.h"

namespace tw {

template <class F>
bool Guarded(const char* what, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " failed: " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + " failed");
  }
  return false;
}

}  // namespace tw
