/*
 * Checks stored island records, prices and art names against the kinds, levels and shipped prices
 * the program knows. Price and Mend work on a data set and replace what cannot be used, logging
 * each replacement. ArtFaults changes nothing and returns its findings as text for the caller to
 * log.
 */
#include "island/BuildRules.h"

#include <algorithm>
#include <string>

#include "island/BuildType.h"
#include "island/content/IslandContent.h"
#include "platform/device/Log.h"

int32_t BuildRules::Price(const BuildData& data, int32_t level) {
  // Level 1 reads entry 0. A level of 0 or less also gets index 0, but the test below sends it to
  // the shipped list.
  const size_t index = level > 0 ? static_cast<size_t>(level - 1) : 0;
  if (level > 0 && index < data.buildPrice.size() && data.buildPrice[index] >= 0)
    return data.buildPrice[index];
  static const BuildData shipped = island_content::ShippedData();
  const auto& fallback = shipped.buildPrice;
  // A level beyond the shipped list takes that list's last price, so the read stays in range for
  // large levels.
  int32_t price = index < fallback.size() ? fallback[index] : fallback.back();
  tw::Log::Warn("Island: no usable price for level " + std::to_string(level) + " in the saved list of " +
                std::to_string(data.buildPrice.size()) + "; using the shipped price " +
                std::to_string(price));
  return price;
}

int BuildRules::Mend(BuildData& data) {
  int mended = 0;
  for (BuildList& r : data.buildingData) {
    const bool knownKind = IsKnownBuildType(r.buildType);
    const bool badLevel = r.level < 0 || r.level > island_content::kTopLevel;
    // An empty plot keeps whatever kind it had, known or not: nothing reads it.
    if (!badLevel && (knownKind || r.level == 0)) continue;
    tw::Log::Warn("Island: plot " + std::to_string(r.id) + " has level " + std::to_string(r.level) +
                  " of kind " + std::to_string(r.buildType) + ", which no model shows; treating it as empty");
    // Level 2 with an unknown kind becomes level 0 of kind 0, while a level that is too high under
    // a known kind loses the level and keeps the kind.
    r.level = 0;
    if (!knownKind) r.buildType = 0;
    ++mended;
  }
  return mended;
}

std::string BuildRules::ArtFaults(const std::vector<std::string>& modelNames,
                                  const std::vector<std::string>& picturePaths) {
  auto listed = [](const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  // Built once from the kinds' table, then compared both ways: first what the kinds need but art
  // lacks, then what art has but no kind uses.
  std::vector<std::string> meshes, icons;  // what the kinds need
  for (int k = 0; k < kBuildTypeCount; ++k) {
    const BuildType type = static_cast<BuildType>(k);
    for (int level = 1; level <= island_content::kTopLevel; ++level)
      meshes.push_back(island_content::MeshName(type, level));
    icons.push_back(island_content::IconPath(type));
  }
  std::string faults;
  auto add = [&faults](const std::string& fault) { faults += (faults.empty() ? "" : ", ") + fault; };
  for (const std::string& m : meshes)
    if (!listed(modelNames, m)) add("no mesh " + m);
  for (const std::string& i : icons)
    if (!listed(picturePaths, i)) add("no picture " + i);
  // The prefix test passes over art that is not a building mesh, such as other scenes' models,
  // which would otherwise be reported as belonging to no kind.
  for (const std::string& m : modelNames)
    if (m.rfind(island_content::kBuildingMeshPrefix, 0) == 0 && !listed(meshes, m))
      add("mesh " + m + " of no kind");
  for (const std::string& p : picturePaths)
    if (p.rfind(island_content::kIconPrefix, 0) == 0 && !listed(icons, p))
      add("picture " + p + " of no kind");
  return faults;
}
