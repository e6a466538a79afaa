/*
 * Turns a failed listener's message into one error line in the log.
 */
#include "platform/ui/UiEvent.h"

#include <string>

#include "platform/device/Log.h"

namespace tw {

void ReportListenerFailure(const char* what) {
  Log::Error(std::string("Interface listener failed: ") + what);
}

}  // namespace tw
