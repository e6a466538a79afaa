// The map cards of the home screen's map list: sky, horizon and water in the map's colours with its
// landmark shapes, one card for each sea (the titles the map table and the match's recipes use).
#include <cmath>
#include <cstdint>

#include "art/MeshBuilder.h"
#include "art/PictureCanvas.h"
#include "art/Pictures.h"

namespace art::pictures {

namespace {

constexpr int kW = 256, kH = 256;
constexpr float kHorizon = 118.f;

// Draws a leaning palm whose crown sits 0.18 h right of the base and h above it, since y grows
// downwards. Widths and frond lengths scale with h too, so one number sets the size.
void Palm(PictureCanvas& c, Vec2 base, float h, const Color& trunk, const Color& leaf) {
  c.Line(base, base + Vec2(h * 0.18f, -h), h * 0.09f, Paint::Solid(trunk));
  const Vec2 top = base + Vec2(h * 0.18f, -h);
  for (int i = 0; i < 5; ++i) {
    // The five fronds point at 200, 235, 270, 305 and 340 degrees. Flattening by 0.6 and adding
    // 0.25 makes them droop: the middle one rises 0.35 of the frond length, while the outer tips
    // end slightly below the crown.
    float a = (200.f + 35.f * static_cast<float>(i)) * kPi / 180.f;
    c.Line(top, top + Vec2(std::cos(a), std::sin(a) * 0.6f + 0.25f) * h * 0.55f, h * 0.1f,
           Paint::Solid(leaf));
  }
}

// Each sea's shapes on the sky `c`; each lays the water `sea` over it where its shapes need.

void SunnyBay(PictureCanvas& c, const PictureCanvas& sea) {
  // Sun, a sandy island with a palm.
  c.Circle({196.f, 46.f}, 22.f, Solid(0xFFE36B));
  // The water covers what is already drawn below the horizon, so the island and palm come after
  // it.
  c.Draw(sea);
  c.Ellipse({100.f, 126.f}, {70.f, 22.f}, Solid(0xF6E3A8));
  c.Ellipse({100.f, 118.f}, {46.f, 16.f}, Solid(0x6CC35A));
  Palm(c, {96.f, 116.f}, 56.f, Hex(0x8A5A2B), Hex(0x2F9E44));
}

void CoralReef(PictureCanvas& c, const PictureCanvas& sea) {
  // Coral rocks under the surface, small fish.
  c.Draw(sea);
  for (int i = 0; i < 3; ++i) {
    float x = 50.f + 74.f * static_cast<float>(i);
    c.Ellipse({x, 218.f}, {30.f, 16.f}, Solid(i == 1 ? 0xFF7A8A : 0xFF9F5A, 0.9f));
    c.Circle({x - 10.f, 204.f}, 9.f, Solid(0xFFC0CB, 0.9f));
  }
  for (int i = 0; i < 3; ++i) {
    Vec2 f(70.f + 60.f * static_cast<float>(i), 160.f + 12.f * static_cast<float>(i % 2));
    c.Ellipse(f, {13.f, 7.f}, Solid(0xFFD43B));
    c.Polygon({f + Vec2(11.f, 0.f), f + Vec2(22.f, -7.f), f + Vec2(22.f, 7.f)}, Solid(0xFFD43B));
  }
}

void Harbour(PictureCanvas& c, const PictureCanvas& sea) {
  // Cranes and a cargo ship on grey water.
  c.RoundRect({20.f, 70.f}, {30.f, kHorizon}, 0.f, Solid(0xE8590C));
  c.RoundRect({20.f, 66.f}, {88.f, 74.f}, 0.f, Solid(0xE8590C));
  // The quay runs four pixels past the horizon and the water drawn next hides the excess, so no
  // sky shows between them.
  c.RoundRect({0.f, 104.f}, {120.f, kHorizon + 4.f}, 0.f, Solid(0x6B5B4B));
  c.Draw(sea);
  c.Polygon({{110.f, 150.f}, {236.f, 150.f}, {224.f, 178.f}, {122.f, 178.f}}, Solid(0x343A40));
  for (int i = 0; i < 4; ++i) {
    // Containers start at x 126, 150, 174 and 198, each 20 wide with a gap of 4. The last ends at
    // 218, inside the deck's 110 to 236.
    float x = 126.f + 24.f * static_cast<float>(i);
    c.RoundRect({x, 132.f}, {x + 20.f, 150.f}, 2.f, Solid(i % 2 ? 0xE03131 : 0x1C7ED6));
  }
}

void TropicalLagoon(PictureCanvas& c, const PictureCanvas& sea) {
  // Two palm islands, a beach ball.
  c.Draw(sea);
  c.Ellipse({62.f, 128.f}, {52.f, 16.f}, Solid(0xFFE8A3));
  c.Ellipse({190.f, 132.f}, {44.f, 14.f}, Solid(0xFFE8A3));
  Palm(c, {56.f, 126.f}, 60.f, Hex(0x8A5A2B), Hex(0x37B24D));
  Palm(c, {188.f, 130.f}, 50.f, Hex(0x8A5A2B), Hex(0x37B24D));
  c.Circle({128.f, 196.f}, 14.f, Solid(0xFFFFFF));
  // The two arcs each span 120 degrees on opposite sides, leaving 60 degrees of white between
  // them.
  c.Arc({128.f, 196.f}, 9.f, 6.f, 0.f, 120.f, Solid(0xFA5252));
  c.Arc({128.f, 196.f}, 9.f, 6.f, 180.f, 300.f, Solid(0x228BE6));
}

void ArcticSea(PictureCanvas& c, const PictureCanvas& sea) {
  // Icebergs and floes.
  c.Draw(sea);
  c.Polygon({{40.f, kHorizon + 6.f}, {78.f, 62.f}, {104.f, 86.f}, {128.f, kHorizon + 6.f}}, Solid(0xFFFFFF));
  // The shaded face reuses the peak and shoulder points of the white berg, so the two must be
  // moved together.
  c.Polygon({{78.f, 62.f}, {104.f, 86.f}, {90.f, kHorizon + 6.f}}, Solid(0xCFE6F7));
  c.Polygon({{150.f, kHorizon + 4.f}, {184.f, 84.f}, {222.f, kHorizon + 4.f}}, Solid(0xF1F8FD));
  c.Ellipse({80.f, 190.f}, {34.f, 9.f}, Solid(0xFFFFFF, 0.95f));
  c.Ellipse({186.f, 214.f}, {26.f, 7.f}, Solid(0xFFFFFF, 0.95f));
}

void SunsetOcean(PictureCanvas& c, const PictureCanvas& sea) {
  // Low sun, dark island silhouettes.
  c.Circle({128.f, kHorizon}, 40.f, Solid(0xFFE066));
  c.Draw(sea);
  c.RoundRect({88.f, kHorizon + 10.f}, {168.f, kHorizon + 16.f}, 3.f, Solid(0xFFE066, 0.6f));
  c.Ellipse({44.f, kHorizon + 2.f}, {50.f, 18.f}, Solid(0x2B1E3A));
  c.Ellipse({214.f, kHorizon + 4.f}, {40.f, 14.f}, Solid(0x2B1E3A));
  Palm(c, {40.f, kHorizon - 4.f}, 48.f, Hex(0x2B1E3A), Hex(0x2B1E3A));
}

struct Card {
  // Compared exactly, case and spaces included, when a recipe is looked up.
  const char* sea;
  uint32_t skyTop, skyLow, waterTop, waterLow;
  // Has to draw `sea` itself at the right depth; the caller never lays the water down.
  void (*shapes)(PictureCanvas& c, const PictureCanvas& sea);
};

// Recipes keep pointers into this table, which is fine because it lives as long as the program.
const Card kCards[] = {
    {"Sunny Bay", 0x63B8F2, 0xC9EBFF, 0x1BC3CF, 0x0E7E9C, SunnyBay},
    {"Coral Reef", 0x5CB3E6, 0xBDE6F4, 0x0E9EBF, 0x07597A, CoralReef},
    {"Harbour", 0x8D9CAA, 0xC9D2DA, 0x2E6B8C, 0x163B55, Harbour},
    {"Tropical Lagoon", 0x4FC4FF, 0xC8F1FF, 0x26D9B3, 0x0F8F86, TropicalLagoon},
    {"Arctic Sea", 0xB4CFE6, 0xEAF3FA, 0x7AB4DE, 0x3C78A8, ArcticSea},
    {"Sunset Ocean", 0xFF8A3C, 0xFFD089, 0x5A4F86, 0x2C2A55, SunsetOcean},
};

tw::SpritePtr Draw(const Card& m, const std::string& path) {
  PictureCanvas c(kW, kH);
  c.RoundRect({0.f, 0.f}, {256.f, 256.f}, 26.f, Down(0.f, Hex(m.skyTop), kHorizon, Hex(m.skyLow)));
  PictureCanvas sea(kW, kH);
  sea.RoundRect({0.f, kHorizon}, {256.f, 256.f}, Vec4(0.f, 0.f, 26.f, 26.f),
                Down(kHorizon, Hex(m.waterTop), 256.f, Hex(m.waterLow)));
  for (int i = 0; i < 4; ++i) {
    float y = kHorizon + 22.f + 30.f * static_cast<float>(i);
    // The multiplier staggers the wave streaks: x is 30, 180, 130 and 80 going down. The rightmost
    // ends at 250, still inside the card.
    float x = 30.f + 50.f * static_cast<float>((i * 3) % 4);
    sea.RoundRect({x, y}, {x + 70.f, y + 5.f}, 2.5f, Paint::Solid(Color(1.f, 1.f, 1.f, 0.3f)));
  }
  m.shapes(c, sea);
  // The pale top edge goes on last so that no landmark covers it.
  c.RoundRect({0.f, 0.f}, {256.f, 6.f}, Vec4(26.f, 26.f, 0.f, 0.f),
              Paint::Solid(Color(1.f, 1.f, 1.f, 0.35f)));
  return c.ToSprite(path);
}

}  // namespace

// Finds the card now but draws it only when the returned function is called. An unknown sea gives
// an empty function, which the caller must test before calling.
std::function<tw::SpritePtr()> MapCardRecipe(const std::string& sea, const std::string& path) {
  for (const Card& card : kCards)
    if (sea == card.sea) {
      const Card* m = &card;
      // The path is copied into the closure because the caller's string may be gone by the time it
      // runs.
      return [m, path] { return Draw(*m, path); };
    }
  return nullptr;
}

}  // namespace art::pictures
