#include "profile/SettingsData.h"

#include <nlohmann/json.hpp>

std::string SettingsData::ToJson() const {
  nlohmann::ordered_json j;
  j["music"] = music;
  j["sound"] = sound;
  if (!ghost) j["ghost"] = false;
  return j.dump();
}

SettingsData SettingsData::FromJson(const std::string& text, bool* ok) {
  SettingsData data;
  bool good = true;
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) {
    good = false;
  } else {
    auto read = [&](const char* name, bool& field) {
      auto it = j.find(name);
      if (it == j.end()) return;
      if (it->is_boolean()) {
        field = it->get<bool>();
      } else {
        good = false;
      }
    };
    read("music", data.music);
    read("sound", data.sound);
    read("ghost", data.ghost);
  }
  if (ok != nullptr) *ok = good;
  return data;
}
