#pragma once
// The island's content in one place: the shipped island data set (plots, starting levels, prices),
// where each plot stands, how many levels each kind has, resource paths and screen values. The kinds
// themselves are the table in BuildKinds.h.
#include <cstdint>
#include <string>
#include <vector>

#include "island/BuildData.h"
#include "island/BuildType.h"
#include "services/SceneNames.h"

namespace island_content {

inline constexpr const char* kSceneName = scenes::kBuild;
inline constexpr const char* kHomeSceneName = scenes::kHome;
inline constexpr const char* kModelPrefix = "Build/";  // + kind name + "_" + level
inline constexpr const char* kEmptyPlotModel = "Build/Build_0";
inline constexpr const char* kEffectTemplate = "Build/Effect";
inline constexpr const char* kIconPrefix = "Build/Icon_";     // + kind name: the pager's pictures
inline constexpr const char* kPhrasePrefix = "island.kind.";  // + kind name: the kind's name shown
inline constexpr int kTopLevel = 3;                           // every kind has levels 1 to 3
// Art's meshes of the island.
inline constexpr const char* kGroundMesh = "IslandGround";
inline constexpr const char* kEmptyPlotMesh = "BuildPlot";
inline constexpr const char* kBuildingMeshPrefix = "Build_";  // + kind name + "_" + level

struct Plot {
  int32_t id;
  float x, z;  // on the island, in world units
  int32_t level;
  BuildType buildType;
};

// The plots in the order of the shipped records.
const std::vector<Plot>& Plots();
// The shipped island data set (a fresh copy).
BuildData ShippedData();
// The one data set of the run: the shipped defaults until the island screen loads the save file.
BuildData& SharedData();

// "Build/Rocket_2"; the empty plot's model for level 0.
std::string ModelPath(BuildType type, int32_t level);
// "Build_Rocket_2": the art mesh of a level-1 or higher building.
std::string MeshName(BuildType type, int32_t level);
std::string IconPath(BuildType type);
std::string PhraseKey(BuildType type);

}  // namespace island_content
