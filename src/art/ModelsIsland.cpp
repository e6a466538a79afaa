// The island screen's models, built to size in world units (not fitted): the island itself, the
// empty plot and every kind of building at levels 1 to 3. A plot is 4.4 units square; every level
// of a kind grows taller and busier so that the level reads from a distance.
#include <cmath>
#include <string>

#include "art/ArtLibrary.h"
#include "art/Models.h"

namespace art::models {

namespace {

constexpr float kPad = 0.15f;  // every building stands on the plot's paving

const Color kPaving = Hex(0xD9D4C7), kPavingEdge = Hex(0xB9B2A2), kGlass = Hex(0x8FD3F4),
            kGlassDark = Hex(0x5BA8D6), kWhite = Hex(0xF7F4EE), kDark = Hex(0x37474F), kGold = Hex(0xFFC83D);

// The edge slab fills y 0 to kPad and the lighter inset lies on it from 0.15 to 0.16, so the two
// tops never share a height. The inset is 4.0 wide against 4.4, which leaves a 0.2 border of edge
// colour all round.
void Paving(MeshBuilder& b) {
  b.RoundedBox({0.f, kPad * 0.5f, 0.f}, {4.4f, kPad, 4.4f}, 0.06f, kPavingEdge);
  b.Box({0.f, kPad + 0.005f, 0.f}, {4.0f, 0.01f, 4.0f}, kPaving);
}

// A row of windows on the +z face of a box centred on x.
void Windows(MeshBuilder& b, float width, float y, float z, int count, float size, const Color& c) {
  // The width is cut into equal cells with a pane in the middle of each one: width 2 and count 4
  // give a step of 0.5 and centres at -0.75, -0.25, 0.25 and 0.75. Panes merge once size reaches
  // the step, so a caller that raises count must check its width as well.
  const float step = width / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    const float x = -width * 0.5f + step * (static_cast<float>(i) + 0.5f);
    b.Box({x, y, z}, {size, size, 0.04f}, c);
  }
}

// The slab is 0.7 tall and centred 0.35 above kPad, so its foot meets the paving. Passing the
// wall's own z buries half of its 0.05 thickness and leaves 0.025 showing.
void Door(MeshBuilder& b, float z, const Color& c) {
  b.Box({0.f, kPad + 0.35f, z}, {0.5f, 0.7f, 0.05f}, c);
}

// A striped awning over the +z face.
void Awning(MeshBuilder& b, float width, float y, float z, const Color& a, const Color& c) {
  const int stripes = 6;
  const float step = width / stripes;
  for (int i = 0; i < stripes; ++i) {
    const float x0 = -width * 0.5f + step * static_cast<float>(i);
    const Vec3 p0(x0, y, z), p1(x0 + step, y, z), p2(x0 + step, y - 0.35f, z + 0.55f),
        p3(x0, y - 0.35f, z + 0.55f);
    // The same four corners are emitted twice with opposite facing directions, because a sheet
    // without thickness needs both a top and an underside. The direction only picks the side; the
    // slope's true normal is proportional to (0, 0.55, 0.35).
    b.PolygonFacing({p0, p1, p2, p3}, {0.f, 1.f, 0.4f}, i % 2 ? c : a);
    b.PolygonFacing({p0, p1, p2, p3}, {0.f, -1.f, -0.4f}, i % 2 ? c : a);
  }
}

// The point given is the centre of the burger's foot, and all measures are multiples of r. Each
// layer starts where the one below ends, at 0.22, 0.3, 0.5 and 0.55, and the dome adds 0.68, so
// the whole burger is 1.23 r tall. Changing one thickness means moving the layers above it.
void BurgerAt(MeshBuilder& b, const Vec3& at, float r) {
  b.Push(Translate(at));
  b.Frustum({0.f, 0.f, 0.f}, r * 0.92f, r, r * 0.22f, 12, Hex(0xE0A050));      // bottom bun
  b.Cylinder({0.f, r * 0.22f, 0.f}, r * 1.04f, r * 0.08f, 12, Hex(0x4CAF50));  // lettuce
  b.Cylinder({0.f, r * 0.3f, 0.f}, r * 0.98f, r * 0.2f, 12, Hex(0x6D3B1F));    // patty
  // Four segments turn this cylinder into a square slice: its corners reach 1.02 r, past the
  // patty's 0.98 r, while the middles of its sides stay well inside.
  b.Cylinder({0.f, r * 0.5f, 0.f}, r * 1.02f, r * 0.05f, 4, Hex(0xFFD54F));    // cheese
  b.Push(Translate({0.f, r * 0.55f, 0.f}));
  // The profile begins at the rim and not on the axis, so the dome has no underside of its own and
  // relies on the layers beneath it.
  b.Lathe({{r, 0.f}, {r * 0.95f, r * 0.25f}, {r * 0.75f, r * 0.5f}, {r * 0.4f, r * 0.64f}, {0.f, r * 0.68f}},
          12, Hex(0xF0A94A), Shade::Flat);
  for (int i = 0; i < 5; ++i) {  // sesame seeds
    const float a = 2.f * kPi * static_cast<float>(i) / 5.f;
    b.Sphere({r * 0.5f * std::sin(a), r * 0.45f, r * 0.5f * std::cos(a)}, r * 0.06f, 4, 2, kWhite,
             Shade::Flat);
  }
  b.Pop();
  b.Pop();
}

void Hamburger(MeshBuilder& b, int level) {
  const Color wall = Hex(0xE53935), trim = Hex(0xFFEB3B);
  // Width, depth and height run from 2.3 x 2.1 x 1.55 at level 1 to 3.3 x 2.7 x 2.65 at level 3.
  // The parts below are placed from these three values and follow them.
  const float w = 1.8f + 0.5f * level, d = 1.8f + 0.3f * level, h = 1.0f + 0.55f * level;
  b.RoundedBox({0.f, kPad + h * 0.5f, 0.f}, {w, h, d}, 0.08f, wall);
  b.Box({0.f, kPad + h + 0.06f, 0.f}, {w + 0.2f, 0.12f, d + 0.2f}, trim);
  Door(b, d * 0.5f, kDark);
  Windows(b, w * 0.8f, kPad + h * 0.55f, d * 0.5f + 0.01f, 2 * level, 0.32f, kGlass);
  Awning(b, w, kPad + h * 0.78f, d * 0.5f, Hex(0xFFFFFF), Hex(0xE53935));
  // The burger's foot is at h + 0.12 above the paving, exactly the top of the trim slab, so the
  // two offsets must change together.
  BurgerAt(b, {0.f, kPad + h + 0.12f, 0.f}, 0.45f + 0.18f * level);
  if (level >= 2)
    for (float x : {-w * 0.5f - 0.1f, w * 0.5f + 0.1f})
      b.Cylinder({x, 0.f, d * 0.5f + 0.4f}, 0.08f, 1.2f, 6, kDark);
  // At level 3 the outer edge lies at 1.35 + 0.55 + 0.2 = 2.1, just short of the plot's half width
  // of 2.2, so there is hardly any room for deeper walls.
  if (level >= 3) b.Box({0.f, kPad + h * 0.35f, d * 0.5f + 0.55f}, {w * 0.9f, 0.1f, 0.4f}, Hex(0x8D6E63));
}

void Rocket(MeshBuilder& b, int level) {
  const float h = 2.0f + 1.0f * level, r = 0.42f + 0.08f * level;
  const Color body = kWhite, nose = Hex(0xE53935), fin = Hex(0x1E88E5);
  b.Cylinder({0.f, kPad, 0.f}, 1.4f, 0.2f, 10, Hex(0x78909C));  // launch pad
  // The launch pad is 0.2 thick, so its top is the height from which the hull, the fins and the
  // boosters are measured. The gantry stands beside the hull and is measured from kPad instead.
  const float base = kPad + 0.2f;
  b.Push(Translate({0.f, base, 0.f}));
  // A band is the strip between two neighbouring profile points. Bands 3 and 4 run from 0.72 h to
  // the tip and take the nose colour; adding a point lower down would shift that boundary.
  b.Lathe(
      {{0.f, 0.f}, {r * 0.7f, 0.f}, {r, h * 0.12f}, {r, h * 0.72f}, {r * 0.55f, h * 0.9f}, {0.f, h}}, 12,
      [&](int band, int) { return band >= 3 ? nose : body; }, Shade::Smooth);
  b.Pop();
  const int fins = level >= 2 ? 4 : 3;
  for (int k = 0; k < fins; ++k) {
    // The turn is applied first and the lift second, so the fins spin about the hull's own axis,
    // 120 degrees apart for three of them and 90 for four.
    b.Push(Translate({0.f, base, 0.f}) *
           Rotate({0.f, 360.f * static_cast<float>(k) / static_cast<float>(fins), 0.f}));
    // The inner edge runs from 0.8 r to 0.9 r while the hull swells from 0.7 r to r within its
    // lowest 12 percent, so most of the root is buried and leaves no gap.
    b.Extrude({{r * 0.8f, 0.f}, {r + 0.55f, 0.f}, {r + 0.2f, h * 0.28f}, {r * 0.9f, h * 0.3f}}, 0.08f, fin,
              fin);
    b.Pop();
  }
  // The centre lies almost on the hull's surface, so about half of the ball shows as a porthole.
  // Its height of 0.55 h falls in the straight part of the hull, between 0.12 h and 0.72 h, where
  // the radius is exactly r.
  b.Sphere({0.f, base + h * 0.55f, r * 0.98f}, r * 0.28f, 8, 4, kGlassDark);
  if (level >= 2) {  // a gantry tower beside it
    b.Box({-1.35f, kPad + h * 0.42f, 0.f}, {0.3f, h * 0.85f, 0.3f}, Hex(0xFF9800));
    // The arms reach from the tower's middle at x -1.35 to -0.55, which is just inside a hull of
    // radius 0.58 at level 2 and 0.66 at level 3. The third arm, at 0.75 h, still meets the
    // straight part of the hull, just below the nose.
    for (int i = 1; i <= level; ++i)
      b.Box({-0.95f, kPad + h * 0.25f * static_cast<float>(i), 0.f}, {0.8f, 0.08f, 0.12f}, Hex(0xFF9800));
  }
  // The boosters are set back to z -0.4 because two of the four fins lie along the x axis at this
  // level and would otherwise run through them.
  if (level >= 3)
    for (float x : {-1.f, 1.f})
      b.Cylinder({x * (r + 0.3f), base, -0.4f}, 0.18f, h * 0.4f, 8, body, Shade::Smooth);
}

void Bank(MeshBuilder& b, int level) {
  const Color stone = Hex(0xEDE6D6), roof = Hex(0x90A4AE);
  const float w = 2.6f + 0.3f * level, d = 2.2f, h = 1.1f + 0.7f * level;
  b.Box({0.f, kPad + 0.1f, 0.f}, {w + 0.3f, 0.2f, d + 0.4f}, Hex(0xCFC7B5));  // steps
  // The hall is 0.5 shallower than d and moved back by 0.25, which puts its front wall at z 0.6.
  // The columns stand at 0.9, so an open porch remains under the roof slab.
  b.Box({0.f, kPad + 0.2f + h * 0.5f, -0.25f}, {w, h, d - 0.5f}, stone);
  const int columns = 3 + level;
  for (int i = 0; i < columns; ++i) {
    // Dividing by columns - 1 puts the first and last column exactly at -0.45 w and +0.45 w. At
    // level 1, with w 2.9 and four columns, x is -1.305, -0.435, 0.435 and 1.305. The formula
    // needs at least two columns.
    const float x = -w * 0.45f + w * 0.9f * static_cast<float>(i) / static_cast<float>(columns - 1);
    b.Cylinder({x, kPad + 0.2f, d * 0.5f - 0.2f}, 0.12f, h, 8, kWhite, Shade::Smooth);
  }
  const float top = kPad + 0.2f + h;
  b.Box({0.f, top + 0.08f, 0.f}, {w + 0.2f, 0.16f, d + 0.1f}, stone);
  b.Push(Translate({0.f, top + 0.16f, 0.f}));
  b.Extrude({{-w * 0.55f, 0.f}, {w * 0.55f, 0.f}, {0.f, 0.6f + 0.1f * level}}, d + 0.1f, roof, roof);
  b.Pop();
  b.Cylinder({0.f, top + 0.25f, d * 0.5f + 0.06f}, 0.2f, 0.04f, 10, kGold);  // coin on the gable
  // A cylinder grows along y, so the quarter turn about x points its axis to +z and shows the
  // round face to the front.
  b.Push(Translate({0.f, top + 0.35f, d * 0.5f + 0.08f}) * Rotate({90.f, 0.f, 0.f}));
  b.Cylinder({0.f, 0.f, 0.f}, 0.22f, 0.06f, 12, kGold);
  b.Pop();
  if (level >= 2) {
    for (int i = 0; i < level; ++i)
      b.Box({-0.5f + 0.5f * static_cast<float>(i), kPad + 0.35f, d * 0.5f + 0.3f}, {0.3f, 0.3f, 0.3f}, kGold);
  }
  if (level >= 3)
    b.Lathe({{0.6f, 0.f}, {0.55f, 0.3f}, {0.35f, 0.6f}, {0.f, 0.72f}}, 12, kGold, Shade::Smooth);
}

void Cafe(MeshBuilder& b, int level) {
  const Color wall = Hex(0xFFF3E0), roof = Hex(0x6D4C41);
  const float w = 2.2f + 0.2f * level, d = 2.0f, storey = 1.0f;
  for (int s = 0; s < level; ++s) {
    const float y = kPad + storey * (static_cast<float>(s) + 0.5f);
    b.Box({0.f, y, -0.3f}, {w - 0.2f * s, storey, d - 0.2f * s}, s % 2 ? Hex(0xFFE0B2) : wall);
    // Storey s is 0.2 s narrower and shallower than the ground floor, so its front wall retreats
    // by 0.1 s: z is 0.7 for the ground floor and 0.6 for the next. The panes follow that wall
    // with 0.01 to spare.
    Windows(b, (w - 0.2f * s) * 0.8f, y + 0.1f, d * 0.5f - 0.3f - 0.1f * s + 0.01f, 3, 0.3f, kGlass);
  }
  const float top = kPad + storey * level;
  b.Push(Translate({0.f, top, -0.3f}));
  b.Extrude({{-w * 0.6f, 0.f}, {w * 0.6f, 0.f}, {0.f, 0.7f}}, d + 0.1f, roof, roof);
  b.Pop();
  Awning(b, w, kPad + 0.95f, d * 0.5f - 0.3f, Hex(0x2E7D32), Hex(0xFFFFFF));
  // A big cup on the roof ridge.
  const Vec3 cup(0.f, top + 0.55f, -0.3f);
  // The cup's foot is 0.15 below the ridge. At 0.28 from the ridge the level 1 roof is still 0.7 *
  // (1 - 0.28 / 1.44) = 0.564 high, so the whole foot sinks into the slopes.
  b.Frustum(cup, 0.28f, 0.38f, 0.5f, 10, kWhite);
  b.Cylinder(cup + Vec3(0.f, 0.46f, 0.f), 0.34f, 0.05f, 10, Hex(0x5D4037));
  // A torus lies flat by default, so it is turned upright to serve as a handle. Its inner side
  // disappears into the cup wall.
  b.Push(Translate(cup + Vec3(0.4f, 0.25f, 0.f)) * Rotate({90.f, 0.f, 0.f}));
  b.Torus(
      {0.f, 0.f, 0.f}, 0.12f, 0.04f, 8, 4, [](int, int) { return Hex(0xF7F4EE); }, Shade::Flat);
  b.Pop();
  // Tables fill up from the left, at x -1, then 0, then 1. The parasols are 0.9 across and
  // therefore just clear each other at a spacing of 1.
  for (int t = 0; t < level; ++t) {  // tables with parasols in front
    const float x = -1.f + 1.f * static_cast<float>(t);
    b.Cylinder({x, kPad, 1.5f}, 0.04f, 0.9f, 5, kDark);
    b.Cone({x, kPad + 0.85f, 1.5f}, 0.45f, 0.25f, 8, t % 2 ? Hex(0xE53935) : Hex(0x43A047));
    b.Cylinder({x, kPad + 0.35f, 1.5f}, 0.25f, 0.05f, 8, kWhite);
  }
}

void Tower(MeshBuilder& b, int level) {
  const Color frame = Hex(0x546E7A);
  // The level gives 4, 6 or 8 floors. The count is kept as a float for the height but always holds
  // a whole number, so the cast in the loop loses nothing.
  const float w = 2.0f, floors = 2.f + 2.f * level, floor = 0.62f;
  const float h = floors * floor;
  b.Box({0.f, kPad + h * 0.5f, 0.f}, {w, h, w}, frame);
  for (int f = 0; f < static_cast<int>(floors); ++f) {
    const float y = kPad + floor * (static_cast<float>(f) + 0.55f);
    for (int side = 0; side < 4; ++side) {
      // Windows can fill just the +z face, so the builder is turned a quarter at a time instead.
      // This works because the tower is square and centred on the y axis.
      b.Push(Rotate({0.f, 90.f * side, 0.f}));
      Windows(b, w * 0.85f, y, w * 0.5f + 0.01f, 3, 0.4f, f % 2 ? kGlass : kGlassDark);
      b.Pop();
    }
  }
  b.Box({0.f, kPad + h + 0.1f, 0.f}, {w + 0.15f, 0.2f, w + 0.15f}, Hex(0x37474F));
  if (level >= 2) b.Box({0.f, kPad + h + 0.45f, 0.f}, {0.9f, 0.5f, 0.9f}, frame);
  // The mast starts at 0.7 above the roof line, the top of the block that level 2 adds, so it
  // depends on that block being there.
  if (level >= 3) {
    b.Cylinder({0.f, kPad + h + 0.7f, 0.f}, 0.05f, 1.4f, 5, Hex(0xB0BEC5));
    b.Sphere({0.f, kPad + h + 2.15f, 0.f}, 0.12f, 6, 3, Hex(0xFF5252));
  }
  // The extra 0.02 brings the door in front of the ground floor panes, and the door is large
  // enough to hide the middle one completely.
  Door(b, w * 0.5f + 0.02f, Hex(0x263238));
}

void DrinkShop(MeshBuilder& b, int level) {
  const Color wall = Hex(0x4DD0E1), trim = Hex(0xFF80AB);
  const float w = 1.8f + 0.4f * level, h = 1.1f + 0.4f * level;
  b.RoundedBox({0.f, kPad + h * 0.5f, -0.2f}, {w, h, 1.8f}, 0.12f, wall);
  b.Box({0.f, kPad + h * 0.45f, 0.72f}, {w * 0.9f, 0.12f, 0.3f}, trim);  // counter
  Windows(b, w * 0.7f, kPad + h * 0.72f, 0.71f, 1, 0.5f, kGlass);
  // The giant cup with its straw.
  const float cup = 0.6f + 0.35f * level;
  const Vec3 at(0.f, kPad + h, -0.2f);
  b.Frustum(at, cup * 0.4f, cup * 0.55f, cup, 10, Hex(0xFFF8E1, 1.f));
  b.Cylinder(at + Vec3(0.f, cup * 0.25f, 0.f), cup * 0.47f, cup * 0.3f, 10, trim);
  b.Lathe({{cup * 0.56f, cup}, {cup * 0.5f, cup * 1.15f}, {0.f, cup * 1.2f}}, 10, Hex(0xFFFFFF), Shade::Flat);
  b.Push(Translate(at + Vec3(0.08f, cup * 1.1f, 0.f)) * Rotate({0.f, 0.f, -15.f}));
  b.Cylinder({0.f, 0.f, 0.f}, 0.06f, cup * 0.6f, 6, Hex(0xE53935));
  b.Pop();
  // Level 1 gets none of these, level 2 one and level 3 two.
  for (int i = 0; i < level - 1; ++i)
    b.Sphere({-w * 0.5f + 0.3f + 0.5f * i, kPad + 0.25f, 1.2f}, 0.22f, 8, 4,
             i % 2 ? Hex(0xFFB74D) : Hex(0xAED581));
}

// One maker a kind, keyed by the kind's name in the island's kinds table and in its order.
struct Kind {
  const char* name;
  void (*build)(MeshBuilder& b, int level);
};
// clang-format off
const Kind kKinds[] = {
    {"Hamburger", Hamburger},
    {"Rocket",    Rocket},
    {"Bank",      Bank},
    {"Cafe",      Cafe},
    {"Building",  Tower},
    {"DrinkShop", DrinkShop},
};
// clang-format on

}  // namespace

const std::vector<std::string>& IslandKindNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Kind& k : kKinds) n.emplace_back(k.name);
    return n;
  }();
  return names;
}

std::vector<NamedMaker> IslandBuildings() {
  std::vector<NamedMaker> out;
  for (const Kind& k : kKinds)
    for (int level = 1; level <= kIslandTopLevel; ++level)
      out.push_back({std::string(kIslandMeshPrefix) + k.name + "_" + std::to_string(level),
                     [build = k.build, level](MeshBuilder& b) {
                       Paving(b);
                       build(b, level);
                     }});
  return out;
}

void BuildPlot(MeshBuilder& b) {
  Paving(b);
  // Corner marks and a plus in the middle say "build here".
  const Color mark = Hex(0xFFB300);
  for (float sx : {-1.f, 1.f})
    for (float sz : {-1.f, 1.f}) {
      // Both bars start at 1.5 and end at 2.0, the edge of the paving inset, so together they form
      // an L whose corner points to the middle of the plot.
      b.Box({sx * 1.75f, kPad + 0.02f, sz * 1.55f}, {0.5f, 0.03f, 0.12f}, mark);
      b.Box({sx * 1.55f, kPad + 0.02f, sz * 1.75f}, {0.12f, 0.03f, 0.5f}, mark);
    }
  // The two bars of the plus share their height and colour, so no seam shows where they cross.
  b.Box({0.f, kPad + 0.03f, 0.f}, {1.2f, 0.05f, 0.3f}, mark);
  b.Box({0.f, kPad + 0.03f, 0.f}, {0.3f, 0.05f, 1.2f}, mark);
  // A little sign post.
  b.Cylinder({1.5f, kPad, -1.5f}, 0.05f, 0.9f, 5, Hex(0x8D6E63));
  b.Box({1.5f, kPad + 0.95f, -1.5f}, {0.6f, 0.35f, 0.05f}, Hex(0xFFF8E1));
}

void IslandGround(MeshBuilder& b) {
  // A flat-topped island 28 units across: sand shore, grass top, a small hill with palms in the
  // middle, paths from the hill to the ring of plots.
  const int segments = 28;
  // The outline starts on the axis underneath, goes out round the shore and returns to the axis on
  // top, which closes the solid. Bands 0 and 1 are the underside and the outer wall, 2 and 3 the
  // beach, 4 and 5 the grass.
  std::vector<Vec2> profile = {{0.f, -1.2f},   {14.f, -1.2f}, {14.2f, -0.3f}, {13.4f, 0.f},
                               {12.4f, 0.05f}, {12.f, 0.1f},  {0.f, 0.1f}};
  // The odd and even shades alternate without a double at the seam because the segment count is
  // even.
  b.Lathe(profile, segments, [](int band, int sector) {
    if (band <= 1) return Hex(0xE8C57E);
    if (band <= 3) return sector % 2 ? Hex(0xF6DC9C) : Hex(0xF1D38C);
    return sector % 2 ? Hex(0x6CC04A) : Hex(0x62B544);
  });
  b.Lathe({{3.4f, 0.1f}, {2.8f, 0.9f}, {1.6f, 1.6f}, {0.f, 1.8f}}, 10,
          [](int band, int) { return band == 0 ? Hex(0x58A83F) : Hex(0x4E9C38); });
  for (int i = 0; i < 8; ++i) {  // paths
    b.Push(Rotate({0.f, 45.f * i, 0.f}));
    // Each path runs from radius 3.4, the foot of the hill, out to 7.0. Its top is at 0.115,
    // slightly above the grass at 0.1, so that the surfaces do not coincide.
    b.Box({0.f, 0.105f, -5.2f}, {0.9f, 0.02f, 3.6f}, Hex(0xE9DCB8));
    b.Pop();
  }
  // The palm and the rock are requested by model name, so renaming either one breaks the island.
  // The result is dereferenced without a check and must exist.
  const tw::MeshPtr palm = Model("PalmTree");
  // The first two stand near the hilltop, hence the heights of 1.7 and 1.6. The others ring the
  // shore with their feet slightly below the ground.
  const Vec3 palms[] = {{0.6f, 1.7f, 0.3f}, {-0.7f, 1.6f, -0.4f}, {11.5f, 0.f, 5.f},  {-11.6f, 0.f, -4.6f},
                        {4.6f, 0.f, 11.6f}, {-5.f, 0.f, 11.4f},   {4.8f, 0.f, -11.5f}};
  int k = 0;
  for (const Vec3& p : palms) {
    // Read from right to left: scale, turn, then move. The turn of 70 degrees per palm gives all
    // seven a different heading, so the copies look less alike.
    b.Push(Translate(p) * Rotate({0.f, 70.f * k++, 0.f}) * Scale(Vec3(2.6f)));
    b.Append(*palm);
    b.Pop();
  }
  for (const Vec3& p : {Vec3(12.8f, 0.f, -2.f), Vec3(-3.f, 0.f, -13.f), Vec3(-12.5f, 0.f, 7.5f)}) {
    b.Push(Translate(p) * Scale(Vec3(1.4f)));
    b.Append(*Model("Rock"));
    b.Pop();
  }
}

}  // namespace art::models
