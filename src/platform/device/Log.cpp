/*
 * Sends each line to spdlog and then to the registered listeners. Info, Warn and Error all go
 * through Write, and one mutex guards the listener map, the id counter and the quiet flag.
 */
#include "platform/device/Log.h"

#include <spdlog/spdlog.h>

#include <map>
#include <mutex>

namespace tw {
namespace {
std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
std::map<int, Log::Listener>& Listeners() {
  static std::map<int, Log::Listener> l;
  return l;
}
int g_nextId = 1;
bool g_quiet = false;
}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
  std::map<int, Listener> copy;
  {
    std::lock_guard<std::mutex> lock(Mutex());
    // The listeners are copied under the lock and called after its release, because the mutex is
    // not recursive and a listener that logs or removes itself would deadlock. One removed
    // meanwhile may still get this line.
    copy = Listeners();
    if (!g_quiet) {
      switch (level) {
        case LogLevel::Info:
          spdlog::info("{}", line);
          break;
        case LogLevel::Warn:
          spdlog::warn("{}", line);
          break;
        case LogLevel::Error:
          spdlog::error("{}", line);
          break;
      }
    }
  }
  for (auto& [id, fn] : copy) fn(level, line);
}

void Log::Info(const std::string& line) {
  Write(LogLevel::Info, line);
}
void Log::Warn(const std::string& line) {
  Write(LogLevel::Warn, line);
}
void Log::Error(const std::string& line) {
  Write(LogLevel::Error, line);
}

int Log::AddListener(Listener listener) {
  std::lock_guard<std::mutex> lock(Mutex());
  int id = g_nextId++;
  Listeners()[id] = std::move(listener);
  return id;
}

void Log::RemoveListener(int id) {
  std::lock_guard<std::mutex> lock(Mutex());
  Listeners().erase(id);
}

void Log::SetQuiet(bool quiet) {
  std::lock_guard<std::mutex> lock(Mutex());
  g_quiet = quiet;
}

}  // namespace tw
