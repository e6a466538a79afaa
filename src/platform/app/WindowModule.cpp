// The window module's one entry: the game opens this module with its first window (see App.cpp),
// so that a headless run never loads GL's or the text stack's libraries.
#include <memory>

#include "platform/app/Backend.h"

extern "C" tw::Backend* tw_window_backend(const tw::AppOptions* options) {
  return options ? tw::CreateWindowBackend(*options).release() : nullptr;
}
