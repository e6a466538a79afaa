#include "platform/app/ScriptValues.h"

#include <map>

namespace tw {

namespace {
std::map<std::string, std::function<std::string()>>& Table() {
  static std::map<std::string, std::function<std::string()>> t;
  return t;
}
}  // namespace

void ScriptValues::Register(const std::string& name, std::function<std::string()> read) {
  Table()[name] = std::move(read);
}

std::string ScriptValues::Read(const std::string& name, bool* ok) {
  auto it = Table().find(name);
  if (ok) *ok = it != Table().end();
  if (it == Table().end() || !it->second) return "";
  return it->second();
}

namespace {
std::map<std::string, std::function<void(const std::string&)>>& Setters() {
  static std::map<std::string, std::function<void(const std::string&)>> t;
  return t;
}
}  // namespace

void ScriptValues::RegisterSetter(const std::string& name, std::function<void(const std::string&)> write) {
  Setters()[name] = std::move(write);
}

bool ScriptValues::Write(const std::string& name, const std::string& value) {
  auto it = Setters().find(name);
  if (it == Setters().end() || !it->second) return false;
  it->second(value);
  return true;
}

std::vector<std::string> ScriptValues::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Table()) out.push_back(k);
  return out;
}

}  // namespace tw
