/*
 * Keeps two tables of callbacks by name, one to read a value as text and one to change it. Read
 * calls the stored reader each time, so a script sees the current value and nothing is cached. The
 * two tables are independent: a name can be readable, settable or both.
 */
#include "platform/app/ScriptValues.h"

#include <map>

namespace tw {

namespace {
std::map<std::string, std::function<std::string()>>& Table() {
  // Built on first use, so registering works even from the initialisers of other static objects.
  static std::map<std::string, std::function<std::string()>> t;
  return t;
}
}  // namespace

void ScriptValues::Register(const std::string& name, std::function<std::string()> read) {
  // Registering a name again replaces its reader.
  Table()[name] = std::move(read);
}

std::string ScriptValues::Read(const std::string& name, bool* ok) {
  auto it = Table().find(name);
  if (ok) *ok = it != Table().end();
  // A name registered with an empty reader still counts as found: ok is true and the text is
  // empty.
  if (it == Table().end() || !it->second) return "";
  return it->second();
}

namespace {
using Setter = std::function<bool(const std::string&, std::string*)>;
std::map<std::string, Setter>& Setters() {
  static std::map<std::string, Setter> t;
  return t;
}
}  // namespace

void ScriptValues::RegisterSetter(const std::string& name, std::function<void(const std::string&)> write) {
  // An empty function removes the setter. It has to be caught before the wrapping below, which
  // would make it look callable.
  if (!write) {
    Setters().erase(name);
    return;
  }
  // Wrapped into the checked form so that Write handles one kind of setter; this kind accepts any
  // value.
  Setters()[name] = [write = std::move(write)](const std::string& v, std::string*) {
    write(v);
    return true;
  };
}

void ScriptValues::RegisterCheckedSetter(const std::string& name, Setter write) {
  if (!write) {
    Setters().erase(name);
    return;
  }
  Setters()[name] = std::move(write);
}

bool ScriptValues::Write(const std::string& name, const std::string& value, std::string* why) {
  auto it = Setters().find(name);
  if (it == Setters().end()) return false;
  std::string reason;
  if (it->second(value, &reason)) return true;
  // A refusal without a reason gets a general one, so an empty `why` is left to mean that no
  // setter exists.
  if (why) *why = reason.empty() ? "value '" + value + "' refused" : reason;
  return false;
}

std::vector<std::string> ScriptValues::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Table()) out.push_back(k);
  return out;
}

}  // namespace tw
