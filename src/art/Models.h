#pragma once
// The model makers behind art::Model, one per model name, split by family into Models*.cpp. Each
// draws in whatever units suit it; ArtLibrary fits the result into the unit box.
#include <functional>
#include <string>
#include <vector>

#include "art/MeshBuilder.h"

namespace art::models {

using tw::Color;
using tw::Vec2;
using tw::Vec3;

// Small floating things.
void Buoy(MeshBuilder& b);
void Barrel(MeshBuilder& b);
void Duck(MeshBuilder& b);
void SmallFish(MeshBuilder& b);
void Bottle(MeshBuilder& b);
void Crate(MeshBuilder& b);
void Ball(MeshBuilder& b);
void LifeRing(MeshBuilder& b);

// Big fish.
void Shark(MeshBuilder& b);
void Whale(MeshBuilder& b);
void Dolphin(MeshBuilder& b);

// Boats and towers.
void Rowboat(MeshBuilder& b);
void Sailboat(MeshBuilder& b);
void Yacht(MeshBuilder& b);
void Ship(MeshBuilder& b);
void Lighthouse(MeshBuilder& b);
void CargoShip(MeshBuilder& b);

// Scenery.
void Island(MeshBuilder& b);
void Rock(MeshBuilder& b);
void PalmTree(MeshBuilder& b);
void Dock(MeshBuilder& b);
void Sun(MeshBuilder& b);

// Match pieces. Water is built to its exact size and is not fitted.
void Chest(MeshBuilder& b);
void Crown(MeshBuilder& b);
void SpeedStar(MeshBuilder& b);
void ScaleGem(MeshBuilder& b);
void Whirlpool(MeshBuilder& b);
void Water(MeshBuilder& b);

// Island screen, built to size in world units and not fitted: the island (28 across), the empty
// plot (4.4 square) and the buildings, "Build_<kind>_<level>" for levels 1 to 3. Art cannot see the
// island's kinds table, so its building makers are keyed by the kinds' names there; the island logs
// at registration any kind these lack.
inline constexpr const char* kIslandMeshPrefix = "Build_";
inline constexpr int kIslandTopLevel = 3;
void IslandGround(MeshBuilder& b);
void BuildPlot(MeshBuilder& b);
// The kinds that have buildings, in the order of the island's table.
const std::vector<std::string>& IslandKindNames();
struct NamedMaker {
  std::string name;
  std::function<void(MeshBuilder&)> make;
};
// Every building mesh, kind by kind and level by level.
std::vector<NamedMaker> IslandBuildings();

// Shared bits.
// A body turned along +z: `profile` holds (radius, z) pairs from the tail (z = 0) to the nose,
// squashed by `squash` in x and y, its centre line at height `axisY`. Sector 0 is the underside.
void Body(MeshBuilder& b, const std::vector<tw::Vec2>& profile, const tw::Vec2& squash, float axisY,
          const MeshBuilder::PartColor& color, int segments, Shade shade = Shade::Smooth);
// Colours a body's sectors: `belly` on the `bellyDegrees` wide underside, `back` elsewhere.
MeshBuilder::PartColor Belly(const tw::Color& back, const tw::Color& belly, int segments, float bellyDegrees);
// A fin standing in the y-z plane: `outline` holds (z, y) points, `thickness` goes along x, centred on `at`.
void Fin(MeshBuilder& b, const std::vector<tw::Vec2>& outline, float thickness, const tw::Vec3& at,
         const tw::Color& color, const tw::Color& edge);
// A fin lying in the x-z plane: `outline` holds (x, z) points, `thickness` goes along y.
void FlatFin(MeshBuilder& b, const std::vector<tw::Vec2>& outline, float thickness, const tw::Vec3& at,
             const tw::Color& color, const tw::Color& edge);
// A pair of eyes at +-`spread` in x from `at`; white with a dark pupil when `whites`.
void Eyes(MeshBuilder& b, const tw::Vec3& at, float spread, float size, bool whites);
// Repeatable jitter in [-1, 1] for rocks and islands.
float Jitter(int seed);

}  // namespace art::models
