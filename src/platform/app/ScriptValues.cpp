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

std::vector<std::string> ScriptValues::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Table()) out.push_back(k);
  return out;
}

}  // namespace tw
