#include "platform/storage/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/device/Log.h"

namespace tw {
namespace {

std::mutex g_mutex;
std::filesystem::path g_override;

// Only absolute values count: a relative XDG or HOME variable would make the folder follow the
// working directory, and the player's save would seem to vanish.
std::filesystem::path AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return {};
  std::filesystem::path p(value);
  return p.is_absolute() ? p : std::filesystem::path();
}

std::filesystem::path HomeDir() {
  std::filesystem::path home = AbsoluteEnv("HOME");
  if (!home.empty()) return home;
  const passwd* pw = getpwuid(getuid());
  if (pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/') return pw->pw_dir;
  return {};
}

void Create(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Error("Data directory " + dir.string() + " cannot be created: " + ec.message());
}

}  // namespace

std::filesystem::path DataDirectory::Get() {
  std::filesystem::path dir;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    dir = g_override;
  }
  if (dir.empty()) {
    std::filesystem::path xdg = AbsoluteEnv("XDG_DATA_HOME");
    if (!xdg.empty()) {
      dir = xdg / "tidewhirl";
    } else {
      std::filesystem::path home = HomeDir();
      if (home.empty()) {
        Log::Warn("Data directory: no home folder known; using the working folder");
        std::error_code ec;
        home = std::filesystem::current_path(ec);
      }
      dir = home / ".local" / "share" / "tidewhirl";
    }
  }
  Create(dir);
  return dir;
}

void DataDirectory::SetOverride(const std::filesystem::path& dir) {
  std::filesystem::path absolute;
  if (!dir.empty()) {
    // Fixed now so that a later change of working folder does not move the saves.
    std::error_code ec;
    absolute = std::filesystem::absolute(dir, ec);
    if (ec) absolute = dir;
    Create(absolute);
  }
  std::lock_guard<std::mutex> lock(g_mutex);
  g_override = absolute;
}

}  // namespace tw
