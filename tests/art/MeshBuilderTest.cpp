/*
 * Tests the mesh builder by measuring what it produces instead of comparing stored vertices. A
 * table of solids runs through one parameterised test, which builds a mesh, looks for triangles
 * wound against their normals and compares the enclosed volume with a formula. The separate tests
 * cover vertex sharing, colours per band, fitting, the reset done by Build and the refusal of bad
 * input. Builder calls add geometry in the current frame, and Build hands over the mesh and leaves
 * the builder empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "art/MeshBuilder.h"
#include "platform/device/Log.h"

namespace art {
namespace {

using tw::Vec2;
using tw::Vec3;

constexpr float kPi = 3.14159265358979f;

// Volume by the divergence theorem: positive only when the surface is closed and every triangle
// winds outwards; a missing or flipped face shows as a wrong volume.
float SignedVolume(const tw::Mesh& m) {
  // Summed in double so that many small terms of mixed sign do not lose precision.
  double v = 0.0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3& a = m.vertices[m.indices[i]].position;
    const Vec3& b = m.vertices[m.indices[i + 1]].position;
    const Vec3& c = m.vertices[m.indices[i + 2]].position;
    // The signed volume of the tetrahedron between the origin and the triangle. On a closed
    // surface the parts outside the solid cancel, so the solid may lie anywhere: the box centred
    // at (1, 2, 3) still gives 2 * 3 * 4 = 24.
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

// Triangles whose winding disagrees with one of their vertex normals.
int WindingFaults(const tw::Mesh& m) {
  int faults = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const auto& a = m.vertices[m.indices[i]];
    const auto& b = m.vertices[m.indices[i + 1]];
    const auto& c = m.vertices[m.indices[i + 2]];
    const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    // Smooth shapes have a different normal at each corner, so all three are tested. The break
    // counts a triangle once however many corners disagree.
    for (const auto* v : {&a, &b, &c})
      if (glm::dot(n, v->normal) <= 0.f) {
        ++faults;
        break;
      }
  }
  return faults;
}

// One row of the solids table. The name also becomes the mesh name and the test name, so it must
// be unique and hold only letters, digits or underscores.
struct SolidCase {
  std::string name;
  std::function<void(MeshBuilder&)> build;
  float volume;     // expected
  float tolerance;  // relative
};

class MeshBuilderSolids : public ::testing::TestWithParam<SolidCase> {};

TEST_P(MeshBuilderSolids, AreClosedOutwardAndConsistent) {
  const SolidCase& c = GetParam();
  MeshBuilder b;
  c.build(b);
  const tw::MeshPtr mesh = b.Build(c.name);
  ASSERT_FALSE(mesh->indices.empty());
  EXPECT_EQ(WindingFaults(*mesh), 0);
  // The tolerance scales with the volume: 0.12 on a unit sphere of about 4.19 allows an error of
  // about 0.5.
  EXPECT_NEAR(SignedVolume(*mesh), c.volume, std::fabs(c.volume) * c.tolerance);
  for (const auto& v : mesh->vertices) EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-3f);
}

// Area of a regular polygon with n corners on a circle of radius r, as n triangles meeting at the
// centre. Eight sides at radius 1 give 0.5 * 8 * sin(45 degrees), about 2.83, where the full
// circle would give 3.14.
float PrismArea(int n, float r) {
  return 0.5f * static_cast<float>(n) * r * r * std::sin(2.f * kPi / static_cast<float>(n));
}

// An L-shaped outline: concave, so a plain fan would overlap and give the wrong area.
const std::vector<Vec2> kEll = {{0.f, 0.f}, {2.f, 0.f}, {2.f, 1.f}, {1.f, 1.f}, {1.f, 3.f}, {0.f, 3.f}};

// Flat-sided solids have exact expected volumes and tight tolerances. Spheres, torus and capsule
// are compared with the true curved volume, which their facets only approximate, so they get 8 to
// 12 percent.
INSTANTIATE_TEST_SUITE_P(
    Parts, MeshBuilderSolids,
    ::testing::Values(
        SolidCase{"Box",
                  [](MeshBuilder& b) {
                    b.Box({1.f, 2.f, 3.f}, {2.f, 3.f, 4.f}, Hex(0xFF0000));
                  },
                  24.f, 1e-4f},
        SolidCase{
            "RoundedBox",
            [](MeshBuilder& b) {
              b.RoundedBox({0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}, 0.2f, Hex(0xFF0000));
            },
            // The cube less 12 edge prisms (b^2/2 along 2 - 2b) and 8 corners, each b^3 cut down to b^3/6.
            8.f - 12.f * 0.02f * 1.6f - 8.f * 5.f * 0.008f / 6.f, 1e-3f},
        SolidCase{"Cylinder",
                  [](MeshBuilder& b) {
                    b.Cylinder({0.f, 0.f, 0.f}, 1.f, 2.f, 8, Hex(0xFF0000));
                  },
                  PrismArea(8, 1.f) * 2.f, 1e-4f},
        SolidCase{"SmoothCylinder",
                  [](MeshBuilder& b) {
                    b.Cylinder({0.f, 1.f, 0.f}, 1.f, 2.f, 8, Hex(0xFF0000), Shade::Smooth);
                  },
                  PrismArea(8, 1.f) * 2.f, 1e-4f},
        SolidCase{"Cone",
                  [](MeshBuilder& b) {
                    // A cone holds a third of base times height; with height 3 that is just the
                    // base area, about 2.6.
                    b.Cone({0.f, 0.f, 0.f}, 1.f, 3.f, 6, Hex(0xFF0000));
                  },
                  PrismArea(6, 1.f), 1e-4f},
        SolidCase{"FlatSphere",
                  [](MeshBuilder& b) {
                    b.Sphere({0.f, 0.f, 0.f}, 1.f, 12, 8, Hex(0xFF0000), Shade::Flat);
                  },
                  4.f / 3.f * kPi, 0.12f},
        SolidCase{"SmoothSphere",
                  [](MeshBuilder& b) {
                    b.Sphere({2.f, 0.f, 0.f}, 1.f, 12, 8, Hex(0xFF0000));
                  },
                  4.f / 3.f * kPi, 0.12f},
        SolidCase{"Torus",
                  [](MeshBuilder& b) {
                    b.Torus({0.f, 0.f, 0.f}, 2.f, 0.5f, 24, 12, [](int, int) { return Hex(0xFF0000); });
                  },
                  2.f * kPi* kPi * 2.f * 0.25f, 0.08f},
        SolidCase{"Capsule",
                  [](MeshBuilder& b) {
                    // The length of 3 includes both round ends of radius 0.5, leaving a straight
                    // part of 2. The expected volume is that cylinder plus one whole sphere.
                    b.Capsule({0.f, 0.f, 0.f}, 0.5f, 3.f, 16, Hex(0xFF0000));
                  },
                  kPi * 0.25f * 2.f + 4.f / 3.f * kPi * 0.125f, 0.08f},
        SolidCase{"ConcaveExtrusion",
                  [](MeshBuilder& b) { b.Extrude(kEll, 0.5f, Hex(0xFF0000), Hex(0x00FF00)); }, 4.f * 0.5f,
                  1e-4f},
        SolidCase{"ClockwiseExtrusion",
                  [](MeshBuilder& b) {
                    // The same outline walked the other way must give the same positive volume, so
                    // Extrude has to accept either direction and still face outwards.
                    std::vector<Vec2> reversed(kEll.rbegin(), kEll.rend());
                    b.Extrude(reversed, 0.5f, Hex(0xFF0000), Hex(0x00FF00));
                  },
                  4.f * 0.5f, 1e-4f},
        SolidCase{"CappedLoft",
                  [](MeshBuilder& b) {
                    // A square tube from z = 0 to 2, points turning so that faces point outwards.
                    std::vector<std::vector<Vec3>> sections;
                    // The middle section adds a ring without changing the shape, so the two bands
                    // together must still measure 2 * 2 * 2 = 8.
                    for (float z : {0.f, 1.f, 2.f})
                      sections.push_back({{-1.f, 1.f, z}, {-1.f, -1.f, z}, {1.f, -1.f, z}, {1.f, 1.f, z}});
                    b.Loft(
                        sections, true, [](int, int) { return Hex(0xFF0000); }, true, true);
                  },
                  8.f, 1e-4f},
        SolidCase{"MirroredParts",
                  [](MeshBuilder& b) {
                    b.Push(tw::Mat4(1.f));
                    // Mirroring one axis turns triangles inside out unless their order is swapped,
                    // which would show here as a negative volume. Neither the mirror nor the turn
                    // changes size, so the expected sum is that of the plain box and cylinder.
                    b.Push(Scale({-1.f, 1.f, 1.f}) * Rotate({0.f, 30.f, 0.f}));
                    b.Box({1.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, Hex(0xFF0000));
                    b.Cylinder({3.f, 0.f, 0.f}, 1.f, 1.f, 8, Hex(0xFF0000), Shade::Smooth);
                    b.Pop();
                    b.Pop();
                  },
                  1.f + PrismArea(8, 1.f), 1e-3f},
        SolidCase{"ScaledSmoothSphere",
                  [](MeshBuilder& b) {
                    // The factors multiply to 1, so the volume stays that of a unit sphere while
                    // the shape is stretched. Normals scaled like positions would lose their unit
                    // length and lean off the surface, so they need their own treatment.
                    b.Push(Scale({2.f, 0.5f, 1.f}));
                    b.Sphere({0.f, 0.f, 0.f}, 1.f, 12, 8, Hex(0xFF0000));
                    b.Pop();
                  },
                  4.f / 3.f * kPi, 0.12f}),
    [](const ::testing::TestParamInfo<SolidCase>& info) { return info.param.name; });

TEST(MeshBuilder, SharesEqualVerticesOnly) {
  MeshBuilder b;
  b.Box({0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, Hex(0xFF0000));
  EXPECT_EQ(b.VertexCount(), 24u);  // four a face: corners differ in normal
  EXPECT_EQ(b.TriangleCount(), 12u);
  // The same box again in another colour shares nothing with the first.
  b.Box({0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, Hex(0x00FF00));
  EXPECT_EQ(b.VertexCount(), 48u);

  MeshBuilder flat, smooth;
  flat.Sphere({0.f, 0.f, 0.f}, 1.f, 10, 6, Hex(0xFF0000), Shade::Flat);
  smooth.Sphere({0.f, 0.f, 0.f}, 1.f, 10, 6, Hex(0xFF0000), Shade::Smooth);
  EXPECT_LT(smooth.VertexCount(), flat.VertexCount());
  // Steps of 10 around and 6 from pole to pole span a grid of at most 11 * 7 = 77 points. Smooth
  // shading can share them between facets; flat shading needs separate copies because the normals
  // differ.
  EXPECT_LE(smooth.VertexCount(), 11u * 7u);
}

TEST(MeshBuilder, PartColoursReachTheirPieces) {
  MeshBuilder b;
  // Five profile points make bands 0 to 3, and band 2 is the wall between heights 1 and 2.
  b.Lathe({{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {1.f, 2.f}, {0.f, 2.f}}, 4,
          [](int band, int) { return band == 2 ? Hex(0x00FF00) : Hex(0xFF0000); });
  const tw::MeshPtr mesh = b.Build("Bands");
  for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
    float y = 0.f;
    // The mean height tells which band a triangle belongs to: band 2 gives 4/3 or 5/3, band 1
    // gives 1/3 or 2/3, and the flat ends sit at 0 and 2.
    for (int k = 0; k < 3; ++k) y += mesh->vertices[mesh->indices[i + k]].position.y / 3.f;
    const tw::Color c = mesh->vertices[mesh->indices[i]].color;
    const bool upperSide = y > 1.f && y < 2.f;
    EXPECT_EQ(c.y > 0.5f, upperSide) << "triangle at height " << y;
  }
}

TEST(MeshBuilder, FitPutsTheMeshInTheUnitBoxOnTheWater) {
  MeshBuilder b;
  b.Box({5.f, -3.f, 2.f}, {4.f, 2.f, 1.f}, Hex(0xFF0000));
  // The longest side, 4, shrinks to 1, so the height of 2 becomes 0.5. The box is also centred in
  // x and z and set with its bottom at 0.
  b.Fit(1.f);
  const tw::MeshPtr mesh = b.Build("Fitted");
  EXPECT_NEAR(mesh->boundsMin.y, 0.f, 1e-5f);
  EXPECT_NEAR(mesh->boundsMax.x - mesh->boundsMin.x, 1.f, 1e-5f);
  EXPECT_NEAR(mesh->boundsMax.y, 0.5f, 1e-5f);
  EXPECT_NEAR(mesh->boundsMin.x + mesh->boundsMax.x, 0.f, 1e-5f);
  EXPECT_NEAR(mesh->boundsMin.z + mesh->boundsMax.z, 0.f, 1e-5f);
  EXPECT_GT(SignedVolume(*mesh), 0.f);
}

TEST(MeshBuilder, BuildEmptiesTheBuilderAndResetsTheFrame) {
  MeshBuilder b;
  // Left without a Pop on purpose: if Build kept this frame, the second box would reach x = 10.5
  // instead of 0.5.
  b.Push(Translate({10.f, 0.f, 0.f}));
  b.Box({0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, Hex(0xFF0000));
  EXPECT_FALSE(b.Build("First")->vertices.empty());
  EXPECT_EQ(b.VertexCount(), 0u);
  b.Box({0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, Hex(0xFF0000));
  const tw::MeshPtr second = b.Build("Second");
  EXPECT_NEAR(second->boundsMax.x, 0.5f, 1e-5f);
}

TEST(MeshBuilder, BadInputLogsAndAddsNothing) {
  std::vector<std::string> lines;
  tw::Log::SetQuiet(true);
  // The listener holds a reference to the local list, so it must be removed before the test ends.
  // It has to receive lines even while the log is quiet, since they are counted below.
  const int id = tw::Log::AddListener([&](tw::LogLevel, const std::string& line) { lines.push_back(line); });
  MeshBuilder b;
  b.Pop();
  b.Lathe({{1.f, 0.f}}, 8, Hex(0xFF0000));
  b.Extrude({{0.f, 0.f}, {1.f, 0.f}}, 1.f, Hex(0xFF0000), Hex(0xFF0000));
  b.Loft(
      {{{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}}, {{0.f, 0.f, 1.f}}}, false, [](int, int) { return Hex(0xFF0000); },
      false, false);
  tw::Mesh broken;
  broken.vertices.resize(3);
  // Index 7 points past the three vertices. The whole mesh must be refused, as vertices copied
  // before the check would show in the count below.
  broken.indices = {0, 1, 7};
  b.Append(broken);
  b.Polygon({{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {2.f, 0.f, 0.f}}, Hex(0xFF0000));  // no area
  tw::Log::RemoveListener(id);
  tw::Log::SetQuiet(false);
  // Six bad calls but five lines, so at least one of them must be dropped without a message.
  EXPECT_EQ(lines.size(), 5u);
  EXPECT_EQ(b.VertexCount(), 0u);
  EXPECT_EQ(b.TriangleCount(), 0u);
}

}  // namespace
}  // namespace art
