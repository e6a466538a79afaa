#pragma once
// Named values a script can print ("profile", "ranking", "player"); the game registers them.
#include <functional>
#include <string>
#include <vector>

namespace tw {

class ScriptValues {
 public:
  static void Register(const std::string& name, std::function<std::string()> read);
  // The value's text, or empty with ok=false when no value has that name.
  static std::string Read(const std::string& name, bool* ok = nullptr);
  static std::vector<std::string> Names();
  // Values a script may change ("set mode Single"); false when no setter has that name.
  static void RegisterSetter(const std::string& name, std::function<void(const std::string&)> write);
  // A setter that may refuse a value: it returns false and says why.
  static void RegisterCheckedSetter(const std::string& name,
                                    std::function<bool(const std::string& value, std::string* why)> write);
  // False when no setter has that name (why stays empty) or the setter refused the value.
  static bool Write(const std::string& name, const std::string& value, std::string* why = nullptr);
};

}  // namespace tw
