#pragma once
// The game's diagnostic log. One line per call; listeners let tests read what was logged.
#include <functional>
#include <string>

namespace tw {

enum class LogLevel { Info, Warn, Error };

class Log {
 public:
  static void Info(const std::string& line);
  static void Warn(const std::string& line);
  static void Error(const std::string& line);
  static void Write(LogLevel level, const std::string& line);

  // Listeners see every line after it is written; the id removes the listener again.
  using Listener = std::function<void(LogLevel, const std::string&)>;
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  // Quiet mode keeps lines off the console (tests); listeners still see them.
  static void SetQuiet(bool quiet);
};

}  // namespace tw
