/*
 * Turns the island data set into JSON text wrapped by NrbfString, and back again. Encode goes
 * through ToJson, and Decode unwraps the bytes and passes the text to DecodeJson. Failures come
 * back as false with a message in error.
 */
#include "island/BuildDataFile.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "island/NrbfString.h"

using Json = nlohmann::ordered_json;

namespace {

// The library counts unsigned values as integers too, so they are split off and checked as
// uint64_t; read as int64_t, a huge one could turn negative. 2147483647 is accepted, 2147483648
// refused, and so is 3.0, which is stored as a float.
bool ReadInt32(const Json& v, int32_t& out) {
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    int64_t n = v.get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(n);
    return true;
  }
  if (v.is_number_unsigned()) {
    uint64_t n = v.get<uint64_t>();
    if (n > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int32_t>(n);
    return true;
  }
  return false;
}

bool ReadRecord(const Json& o, BuildList& r, std::string& error) {
  if (!o.is_object()) {
    error = "a plot record is not an object";
    return false;
  }
  struct Field {
    const char* name;
    int32_t* value;
  };
  for (const Field& f : {Field{"id", &r.id}, Field{"level", &r.level}, Field{"buildType", &r.buildType},
                         Field{"maxLevel", &r.maxLevel}}) {
    auto it = o.find(f.name);
    if (it == o.end()) continue;  // an absent field keeps its default, as when the file was written
    if (!ReadInt32(*it, *f.value)) {
      error = std::string("plot field \"") + f.name + "\" is not a 32-bit integer";
      return false;
    }
  }
  return true;
}

}  // namespace

// ordered_json keeps keys in the order they are added, so the order of these lines is the order in
// the text.
std::string BuildDataFile::ToJson(const BuildData& data) {
  Json records = Json::array();
  for (const BuildList& r : data.buildingData) {
    Json o = Json::object();
    o["id"] = r.id;
    o["level"] = r.level;
    o["buildType"] = r.buildType;
    o["maxLevel"] = r.maxLevel;
    records.push_back(std::move(o));
  }
  Json root = Json::object();
  root["buildingData"] = std::move(records);
  root["buildPrice"] = data.buildPrice;
  return root.dump();
}

std::string BuildDataFile::Encode(const BuildData& data) {
  return NrbfString::Wrap(ToJson(data));
}

bool BuildDataFile::Decode(std::string_view bytes, BuildData& data, std::string& error) {
  std::string json;
  if (!NrbfString::Unwrap(bytes, json, error)) return false;
  return DecodeJson(json, data, error);
}

bool BuildDataFile::DecodeJson(std::string_view json, BuildData& data, std::string& error) {
  // The final false turns exceptions off; bad text gives a discarded value, tested next.
  Json root = Json::parse(json.begin(), json.end(), nullptr, false);
  if (root.is_discarded()) {
    error = "the text is not JSON";
    return false;
  }
  if (!root.is_object()) {
    error = "the JSON is not an object";
    return false;
  }
  // Works on a copy, so any failure leaves the caller's data untouched. A key absent from the JSON
  // keeps the caller's list.
  BuildData out = data;
  if (auto it = root.find("buildingData"); it != root.end()) {
    if (!it->is_array()) {
      error = "\"buildingData\" is not an array";
      return false;
    }
    // A list that is present replaces the old one whole, without merging by id; an empty array
    // leaves no plots.
    std::vector<BuildList> records;
    records.reserve(it->size());
    for (const Json& o : *it) {
      BuildList r;
      if (!ReadRecord(o, r, error)) return false;
      records.push_back(r);
    }
    out.buildingData = std::move(records);
  }
  if (auto it = root.find("buildPrice"); it != root.end()) {
    if (!it->is_array()) {
      error = "\"buildPrice\" is not an array";
      return false;
    }
    std::vector<int32_t> prices;
    prices.reserve(it->size());
    for (const Json& v : *it) {
      int32_t p = 0;
      if (!ReadInt32(v, p)) {
        error = "a price is not a 32-bit integer";
        return false;
      }
      prices.push_back(p);
    }
    out.buildPrice = std::move(prices);
  }
  data = std::move(out);
  return true;
}
