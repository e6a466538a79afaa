/*
 * Takes the island's models and pictures from the art library and holds them to fixed limits.
 * Building names are put together from each kind and the levels 1 to 3, so a new kind is covered
 * without a change here. Meshes are checked for listing, winding and size, then the buildings for
 * footprint and height. The picture test registers the pictures first, because it reads them from
 * the asset store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/ArtLibrary.h"
#include "art/Models.h"
#include "platform/assets/Assets.h"

namespace art {
namespace {

constexpr float kHalfPlot = 2.2f;

std::string BuildingName(const std::string& kind, int level) {
  return std::string("Build_") + kind + "_" + std::to_string(level);
}

std::vector<std::string> IslandModelNames() {
  std::vector<std::string> names = {"IslandGround", "BuildPlot"};
  for (const std::string& kind : models::IslandKindNames())
    for (int level = 1; level <= 3; ++level) names.push_back(BuildingName(kind, level));
  return names;
}

// Counts triangles whose corner order faces away from the normal of their first corner; the other
// two normals are not looked at. A triangle without area gives a zero cross product and counts as
// a fault too.
int WindingFaults(const tw::Mesh& mesh) {
  int faults = 0;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const auto& a = mesh.vertices[mesh.indices[i]];
    const auto& b = mesh.vertices[mesh.indices[i + 1]];
    const auto& c = mesh.vertices[mesh.indices[i + 2]];
    const tw::Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(n, a.normal) <= 0.f) ++faults;
  }
  return faults;
}

TEST(IslandArt, EveryModelIsListedWindsWithItsNormalsAndStaysLean) {
  const auto& listed = ModelNames();
  for (const std::string& name : IslandModelNames()) {
    EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
    const tw::MeshPtr mesh = Model(name);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, name);
    ASSERT_FALSE(mesh->indices.empty()) << name;
    // Ends the test on a bad index, since WindingFaults reads the vertices without a range check.
    for (uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size()) << name;
    EXPECT_EQ(WindingFaults(*mesh), 0) << name;
    EXPECT_LT(mesh->vertices.size(), name == "IslandGround" ? 12000u : 4000u) << name;
  }
}

TEST(IslandArt, BuildingsStandOnTheirPlotAndGrowWithEachLevel) {
  for (const std::string& kind : models::IslandKindNames()) {
    float lastTop = 0.f;
    for (int level = 1; level <= 3; ++level) {
      const std::string name = BuildingName(kind, level);
      const tw::MeshPtr mesh = Model(name);
      EXPECT_NEAR(mesh->boundsMin.y, 0.f, 1e-3f) << name;
      EXPECT_LE(mesh->boundsMax.x, kHalfPlot + 1e-3f) << name;
      EXPECT_GE(mesh->boundsMin.x, -kHalfPlot - 1e-3f) << name;
      EXPECT_LE(mesh->boundsMax.z, kHalfPlot + 1e-3f) << name;
      EXPECT_GE(mesh->boundsMin.z, -kHalfPlot - 1e-3f) << name;
      // As lastTop starts at 0, level 1 must be taller than 0.2; if it is 1.5 high, level 2 must
      // pass 1.7.
      EXPECT_GT(mesh->boundsMax.y, lastTop + 0.2f) << name << " is no taller than the level below";
      lastTop = mesh->boundsMax.y;
    }
  }
  EXPECT_LT(Model("BuildPlot")->boundsMax.y, 1.5f);
}

TEST(IslandArt, PagerAndButtonPicturesAreRegistered) {
  RegisterPictures();
  struct Case {
    std::string path;
    int size;
  };
  std::vector<Case> cases = {{"UI/Home", 128}, {"UI/Arrow", 128}, {"UI/Close", 128}};
  for (const std::string& kind : models::IslandKindNames()) cases.push_back({"Build/Icon_" + kind, 256});
  for (const Case& c : cases) {
    ASSERT_TRUE(tw::Assets::Has<tw::Sprite>(c.path)) << c.path;
    const tw::SpritePtr s = tw::Assets::Get<tw::Sprite>(c.path);
    EXPECT_EQ(s->Width(), c.size) << c.path;
    EXPECT_EQ(s->Height(), c.size) << c.path;
    size_t drawn = 0;
    for (size_t i = 3; i < s->image->rgba.size(); i += 4) drawn += s->image->rgba[i] > 20;
    // More than a fifth of the pixels must have alpha above 20: at 128 by 128, at least 3277 of
    // 16384.
    EXPECT_GT(drawn * 5, s->image->rgba.size() / 4) << c.path << ": hardly anything drawn";
  }
}

}  // namespace
}  // namespace art
