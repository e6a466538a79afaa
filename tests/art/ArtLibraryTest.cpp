/*
 * Checks the generated meshes and sounds against what the scenes and the renderer rely on. Each
 * listed model goes through the same geometry test: size and placement first, then normals, index
 * range, winding and enclosed volume. The remaining tests cover the name list and its cache, the
 * water grid, the cube given for an unknown name, and the registered sound paths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "art/ArtLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/device/Log.h"

namespace art {
namespace {

// The names the scene content asks for; "small" ones are scattered by the hundred.
struct ModelCase {
  const char* name;
  // Chooses the vertex limit: under 300 for a small model, under 2000 for the others.
  bool small;
};
// The names also become the test names, so they must be unique and hold only letters, digits or
// underscores.
const ModelCase kModels[] = {
    {"Buoy", true},       {"Barrel", true},    {"Duck", true},       {"SmallFish", true},
    {"Bottle", true},     {"Crate", true},     {"Ball", true},       {"LifeRing", true},
    {"Shark", false},     {"Whale", false},    {"Dolphin", false},   {"Rowboat", false},
    {"Sailboat", false},  {"Yacht", false},    {"Ship", false},      {"Lighthouse", false},
    {"CargoShip", false}, {"Island", false},   {"Rock", false},      {"PalmTree", false},
    {"Dock", false},      {"Sun", false},      {"Chest", false},     {"Crown", false},
    {"SpeedStar", false}, {"ScaleGem", false}, {"Whirlpool", false},
};

class ArtModels : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ArtModels, FitTheUnitBoxOnTheWaterWithSoundGeometry) {
  const ModelCase& c = GetParam();
  const tw::MeshPtr mesh = Model(c.name);
  ASSERT_NE(mesh, nullptr);
  ASSERT_FALSE(mesh->indices.empty());
  ASSERT_EQ(mesh->indices.size() % 3, 0u);
  EXPECT_EQ(mesh->name, c.name);
  EXPECT_LT(mesh->vertices.size(), c.small ? 300u : 2000u);

  // The box starts inside out, so the first vertex sets both corners.
  tw::Vec3 lo(1e9f), hi(-1e9f);
  for (const auto& v : mesh->vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    ASSERT_FALSE(std::isnan(v.normal.x) || std::isnan(v.normal.y) || std::isnan(v.normal.z));
    EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-3f);
    EXPECT_FLOAT_EQ(v.color.w, 1.f);
  }
  // Compared exactly: the stored bounds must be the very corners found among the vertices, not a
  // rounded or padded box.
  EXPECT_EQ(mesh->boundsMin, lo);
  EXPECT_EQ(mesh->boundsMax, hi);
  const tw::Vec3 size = hi - lo;
  // The longest side is 1, the base lies at y = 0, and x and z are centred. A model of 1 x 0.4 x
  // 0.3 spans -0.5 to 0.5, 0 to 0.4 and -0.15 to 0.15.
  EXPECT_NEAR(std::max({size.x, size.y, size.z}), 1.f, 1e-3f);
  EXPECT_NEAR(lo.y, 0.f, 1e-4f);
  EXPECT_NEAR(lo.x + hi.x, 0.f, 1e-3f);
  EXPECT_NEAR(lo.z + hi.z, 0.f, 1e-3f);

  // Every index is in range and every triangle winds with its normals (the renderer culls by winding).
  int faults = 0;
  for (size_t i = 0; i < mesh->indices.size(); i += 3) {
    // Checked before the three vertices are read, since an index out of range would read past the
    // array.
    for (int k = 0; k < 3; ++k) ASSERT_LT(mesh->indices[i + k], mesh->vertices.size());
    const auto& a = mesh->vertices[mesh->indices[i]];
    const auto& b = mesh->vertices[mesh->indices[i + 1]];
    const auto& d = mesh->vertices[mesh->indices[i + 2]];
    const tw::Vec3 n = glm::cross(b.position - a.position, d.position - a.position);
    // For corners (0,0,0), (0,0,1) and (1,0,0) the cross product is (0,1,0), so normals pointing
    // up agree with it. A triangle without area gives zero and counts as a fault too.
    if (glm::dot(n, a.normal) <= 0.f || glm::dot(n, b.normal) <= 0.f || glm::dot(n, d.normal) <= 0.f)
      ++faults;
  }
  EXPECT_EQ(faults, 0);
  // Faces point out of the solid: the divergence volume comes out positive. Open bottoms lie on
  // y = 0 and add nothing to it, so the sum holds for islands and rocks too.
  double volume = 0.0;
  for (size_t i = 0; i < mesh->indices.size(); i += 3) {
    const tw::Vec3& a = mesh->vertices[mesh->indices[i]].position;
    const tw::Vec3& b = mesh->vertices[mesh->indices[i + 1]].position;
    const tw::Vec3& d = mesh->vertices[mesh->indices[i + 2]].position;
    // Adds the signed volume of the tetrahedron between the triangle and the origin. A closed box
    // of 1 x 0.5 x 0.5 sums to 0.25, and the same box turned inside out to -0.25.
    volume += glm::dot(a, glm::cross(b, d)) / 6.0;
  }
  EXPECT_GT(volume, 0.001) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Content, ArtModels, ::testing::ValuesIn(kModels),
                         [](const ::testing::TestParamInfo<ModelCase>& info) { return info.param.name; });

TEST(ArtLibrary, ListsEveryModelOnceAndCachesThem) {
  // The set drops repeated names, so equal sizes mean that no name is listed twice.
  std::set<std::string> listed(ModelNames().begin(), ModelNames().end());
  EXPECT_EQ(listed.size(), ModelNames().size());
  for (const ModelCase& c : kModels) EXPECT_EQ(listed.count(c.name), 1u) << c.name;
  EXPECT_EQ(listed.count("Water"), 1u);
  // The renderer batches by mesh, so a name must always give the same mesh.
  EXPECT_EQ(Model("Duck"), Model("Duck"));
}

TEST(ArtLibrary, WaterIsAFineUnitGridAtSeaLevel) {
  const tw::MeshPtr water = Model("Water");
  ASSERT_EQ(water->vertices.size(), 64u * 64u);
  // 64 points a side leave 63 cells a side, each of two triangles: 63 * 63 * 6 = 23814 indices.
  EXPECT_EQ(water->indices.size(), 63u * 63u * 6u);
  EXPECT_NEAR(water->boundsMin.x, -0.5f, 1e-5f);
  EXPECT_NEAR(water->boundsMax.z, 0.5f, 1e-5f);
  for (const auto& v : water->vertices) {
    EXPECT_EQ(v.position.y, 0.f);
    EXPECT_EQ(v.normal, tw::Vec3(0.f, 1.f, 0.f));
  }
  const auto& a = water->vertices[water->indices[0]].position;
  const auto& b = water->vertices[water->indices[1]].position;
  const auto& c = water->vertices[water->indices[2]].position;
  // The first triangle must face up, or culling would hide the water from above.
  EXPECT_GT(glm::cross(b - a, c - a).y, 0.f);
}

TEST(ArtLibrary, UnknownModelLogsOnceAndGivesAUnitCube) {
  std::vector<std::string> lines;
  tw::Log::SetQuiet(true);
  const int id = tw::Log::AddListener([&](tw::LogLevel, const std::string& line) { lines.push_back(line); });
  const tw::MeshPtr first = Model("NoSuchThing");
  const tw::MeshPtr again = Model("NoSuchThing");
  // The listener holds a reference to the local lines, so it is removed before they go. The log is
  // also restored before the first ASSERT, which could leave the test early.
  tw::Log::RemoveListener(id);
  tw::Log::SetQuiet(false);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("NoSuchThing"), std::string::npos);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, again);
  // Six faces of two triangles with three indices each make 36.
  EXPECT_EQ(first->indices.size(), 36u);
  // The cube stands on y = 0 like the real models, so it can take their place without sinking into
  // the water.
  EXPECT_EQ(first->boundsMin, tw::Vec3(-0.5f, 0.f, -0.5f));
  EXPECT_EQ(first->boundsMax, tw::Vec3(0.5f, 1.f, 0.5f));
}

TEST(ArtLibrary, RegistersTheSoundsUnderTheirPaths) {
  RegisterSounds();
  for (const char* path : {"Audio/Click", "Audio/Coin", "Audio/Upgrade", "Audio/Countdown", "Audio/Devour",
                           "Audio/HomeMusic", "Audio/GameMusic", "Audio/IslandMusic"}) {
    // Presence is asserted first because the next line uses the clip without a null check.
    ASSERT_TRUE(tw::Assets::Has<tw::AudioClip>(path)) << path;
    EXPECT_FALSE(tw::Assets::Get<tw::AudioClip>(path)->samples.empty()) << path;
  }
}

}  // namespace
}  // namespace art
