#include "island/content/IslandContent.h"

namespace island_content {

namespace {

// Eight plots in a ring round the island's hill, one starter snack bar already standing so that a
// new player sees at once what the plots are for.
const std::vector<Plot> kPlots = {
    {.id = 1, .x = 0.f, .z = -9.f, .level = 1, .buildType = BuildType::Hamburger},
    {.id = 2, .x = 6.4f, .z = -6.4f, .level = 0, .buildType = BuildType::Hamburger},
    {.id = 3, .x = 9.f, .z = 0.f, .level = 0, .buildType = BuildType::Hamburger},
    {.id = 4, .x = 6.4f, .z = 6.4f, .level = 0, .buildType = BuildType::Hamburger},
    {.id = 5, .x = 0.f, .z = 9.f, .level = 0, .buildType = BuildType::Hamburger},
    {.id = 6, .x = -6.4f, .z = 6.4f, .level = 0, .buildType = BuildType::Hamburger},
    {.id = 7, .x = -9.f, .z = 0.f, .level = 0, .buildType = BuildType::Hamburger},
    {.id = 8, .x = -6.4f, .z = -6.4f, .level = 0, .buildType = BuildType::Hamburger},
};

// Gold for producing a level-1, level-2 and level-3 building: a first building after a match or
// two, the top level after several.
const std::vector<int32_t> kPrices = {300, 800, 2000};

}  // namespace

const std::vector<Plot>& Plots() {
  return kPlots;
}

BuildData ShippedData() {
  BuildData d;
  for (const Plot& p : kPlots)
    d.buildingData.push_back({.id = p.id,
                              .level = p.level,
                              .buildType = static_cast<int32_t>(p.buildType),
                              .maxLevel = kTopLevel});
  d.buildPrice = kPrices;
  return d;
}

BuildData& SharedData() {
  static BuildData data = ShippedData();
  return data;
}

std::string ModelPath(BuildType type, int32_t level) {
  if (level <= 0) return kEmptyPlotModel;
  return std::string(kModelPrefix) + BuildTypeName(type) + "_" + std::to_string(level);
}

std::string MeshName(BuildType type, int32_t level) {
  return std::string(kBuildingMeshPrefix) + BuildTypeName(type) + "_" + std::to_string(level);
}

std::string IconPath(BuildType type) {
  return std::string(kIconPrefix) + BuildTypeName(type);
}

std::string PhraseKey(BuildType type) {
  return std::string(kPhrasePrefix) + BuildTypeName(type);
}

}  // namespace island_content
