// Pictures of the boot and home screens: the title banner, the home sea, the six map cards (each
// in its map's colours), the map list's rows, the upgrade rows' icons, the side buttons' icons and
// small marks (lock, tick, close, plus, arrow). Made one at a time on request, so a background load
// can spread them over frames.
#include "art/PicturesHome.h"

#include <algorithm>
#include <cmath>

#include "art/MeshBuilder.h"
#include "art/PictureCanvas.h"
#include "art/Pictures.h"
#include "platform/assets/Assets.h"
#include "platform/render/Renderer.h"

namespace art {

using tw::Color;
using tw::Vec2;
using tw::Vec4;

namespace {

using pictures::kIcon;
// Rim colour shared by Badge and most of the outlined icons, so that they change together.
const Color kOutline = Hex(0x14305A);

// ---------------------------------------------------------------------------------------------
// Boot and home backgrounds

tw::SpritePtr Logo() {
  // A wide banner (the logo's aspect is 1 : 0.2256) with a swirl at the left; the title text is
  // laid over it by the boot screen so it shows in every language's script.
  PictureCanvas c(1024, 231);
  // Dark plate under a lighter face. The face is inset 8 pixels at the sides, 6 at the top and 11
  // at the bottom, so the rim looks heavier below.
  c.RoundRect({6.f, 20.f}, {1018.f, 225.f}, 100.f, Solid(0x0B2A55));
  // Radius 94 is half the face's height of 188, which makes both ends full half circles. The ramp
  // covers the same 26 to 214.
  c.RoundRect({14.f, 26.f}, {1010.f, 214.f}, 94.f, Down(26.f, Hex(0x39C6F0), 214.f, Hex(0x1273C8)));
  // Translucent white gloss over the upper part of the face; it must follow the face to lighten
  // it.
  c.RoundRect({60.f, 34.f}, {964.f, 80.f}, 22.f, Paint::Solid(Color(1.f, 1.f, 1.f, 0.28f)));
  const Vec2 swirl(122.f, 120.f);
  c.Circle(swirl, 82.f, Solid(0x0B2A55));
  // The ramp shares the disc's centre and radius, so the outer colour is reached just at the
  // disc's edge.
  c.Circle(swirl, 74.f, Paint::Radial(swirl, 74.f, Hex(0xE8FBFF), Hex(0x39A8E8)));
  // Three strokes at radii 22, 38 and 54, each spanning 230 degrees and starting 120 after the one
  // before. The last runs from 240 to 470, which Arc accepts because it measures angles from the
  // start.
  for (int arm = 0; arm < 3; ++arm)
    c.Arc(swirl, 22.f + 16.f * static_cast<float>(arm), 9.f, 120.f * static_cast<float>(arm),
          120.f * static_cast<float>(arm) + 230.f, Solid(0x1466B8));
  c.Circle(swirl, 10.f, Solid(0x0B2A55));
  return c.ToSprite("UI/Home/Logo");
}

tw::SpritePtr Sea() {
  // Tall sea: bright at the top, deep below, with soft wave bands.
  PictureCanvas c(64, 256);
  // The box equals the canvas, so the outermost pixel centres lie half a pixel inside it and get
  // full coverage: the picture is opaque right up to its border.
  c.RoundRect({0.f, 0.f}, {64.f, 256.f}, 0.f, Down(0.f, Hex(0x63D9F5), 256.f, Hex(0x0C4E9A)));
  for (int i = 0; i < 7; ++i) {
    // Bands start at 24, 58 and so on to 228; the last ends at 233, still on the canvas.
    float y = 24.f + 34.f * static_cast<float>(i);
    // Running 8 pixels past both sides puts the rounded ends off the canvas, so the bands cross
    // the full width.
    c.RoundRect({-8.f, y}, {72.f, y + 5.f}, 2.5f, Paint::Solid(Color(1.f, 1.f, 1.f, 0.07f)));
  }
  return c.ToSprite("UI/Home/Sea");
}

tw::SpritePtr Glow() {
  PictureCanvas c(128, 128);
  // Both ramp colours are white and only alpha falls. Paint blends straight colour, so a dark
  // clear outer colour would grey the halo. Alpha reaches 0 at radius 62, the circle's own edge,
  // so no rim shows.
  c.Circle({64.f, 64.f}, 62.f,
           Paint::Radial({64.f, 64.f}, 62.f, Color(1.f, 1.f, 1.f, 0.55f), Color(1.f, 1.f, 1.f, 0.f)));
  return c.ToSprite("UI/Home/Glow");
}

// ---------------------------------------------------------------------------------------------
// Map cards: sky, horizon and water in the map's colours with its landmark shapes.

struct MapCard {
  // Codes are 0xRRGGBB. The sky runs from skyTop at the picture's top to skyLow at the horizon,
  // the water from waterTop there to waterLow at the bottom.
  uint32_t skyTop, skyLow, waterTop, waterLow;
  int kind;  // 0 island, 1 reef, 2 harbour, 3 lagoon, 4 arctic, 5 sunset
};

// The position is the map's index: entry 0 becomes UI/Home/Map1 and entry 5 UI/Home/Map6. A new
// entry also needs a wrapper function and a row in kMakers.
constexpr MapCard kCards[] = {
    {0x63B8F2, 0xC9EBFF, 0x1BC3CF, 0x0E7E9C, 0}, {0x5CB3E6, 0xBDE6F4, 0x0E9EBF, 0x07597A, 1},
    {0x8D9CAA, 0xC9D2DA, 0x2E6B8C, 0x163B55, 2}, {0x4FC4FF, 0xC8F1FF, 0x26D9B3, 0x0F8F86, 3},
    {0xB4CFE6, 0xEAF3FA, 0x7AB4DE, 0x3C78A8, 4}, {0xFF8A3C, 0xFFD089, 0x5A4F86, 0x2C2A55, 5},
};

// `base` is the foot of the trunk and all sizes scale with h. With h = 50 the trunk is 4.5 wide
// and its top lies 9 right of and 50 above the foot. The leaves come last, covering the trunk's
// end.
void Palm(PictureCanvas& c, Vec2 base, float h, const Color& trunk, const Color& leaf) {
  c.Line(base, base + Vec2(h * 0.18f, -h), h * 0.09f, Paint::Solid(trunk));
  const Vec2 top = base + Vec2(h * 0.18f, -h);
  for (int i = 0; i < 5; ++i) {
    // Angles 200 to 340 fan over the upper half, since y points down.
    float a = (200.f + 35.f * static_cast<float>(i)) * kPi / 180.f;
    // Scaling the sine by 0.6 flattens the fan and adding 0.25 makes it droop: the middle leaf at
    // 270 degrees rises by 0.35 of the leaf length factor, while the outer ones at 200 and 340 dip
    // by about 0.045.
    c.Line(top, top + Vec2(std::cos(a), std::sin(a) * 0.6f + 0.25f) * h * 0.55f, h * 0.1f,
           Paint::Solid(leaf));
  }
}

tw::SpritePtr MapPicture(int index) {
  // The index goes straight into the table, so it must be 0 to 5, as the wrappers below pass.
  const MapCard& m = kCards[index];
  constexpr int kW = 256, kH = 256;
  constexpr float kHorizon = 118.f;
  PictureCanvas c(kW, kH);
  // The sky fills the whole rounded card; below the horizon the ramp simply holds skyLow until the
  // water covers it.
  c.RoundRect({0.f, 0.f}, {256.f, 256.f}, 26.f, Down(0.f, Hex(m.skyTop), kHorizon, Hex(m.skyLow)));
  // Water is painted on a layer of its own so that each case can choose what lies behind it, drawn
  // before c.Draw(sea), and what stands in front, drawn after. A case that left that call out
  // would show sky down to the bottom.
  PictureCanvas sea(kW, kH);
  // Square corners at the horizon, and 26 at the bottom to follow the card's own corners.
  sea.RoundRect({0.f, kHorizon}, {256.f, 256.f}, Vec4(0.f, 0.f, 26.f, 26.f),
                Down(kHorizon, Hex(m.waterTop), 256.f, Hex(m.waterLow)));
  for (int i = 0; i < 4; ++i) {
    float y = kHorizon + 22.f + 30.f * static_cast<float>(i);
    // The factor (i * 3) % 4 runs 0, 3, 2, 1, so the glints start at x = 30, 180, 130 and 80
    // instead of forming a slanted line. The farthest ends at 250, inside the card.
    float x = 30.f + 50.f * static_cast<float>((i * 3) % 4);
    sea.RoundRect({x, y}, {x + 70.f, y + 5.f}, 2.5f, Paint::Solid(Color(1.f, 1.f, 1.f, 0.3f)));
  }
  switch (m.kind) {
    case 0:  // sunny bay: sun, a sandy island with a palm
      c.Circle({196.f, 46.f}, 22.f, Solid(0xFFE36B));
      c.Draw(sea);
      // Sand spans y = 104 to 148, across the horizon at 118, so it is drawn after the water.
      // Grass covers its middle, and the palm stands on the grass.
      c.Ellipse({100.f, 126.f}, {70.f, 22.f}, Solid(0xF6E3A8));
      c.Ellipse({100.f, 118.f}, {46.f, 16.f}, Solid(0x6CC35A));
      Palm(c, {96.f, 116.f}, 56.f, Hex(0x8A5A2B), Hex(0x2F9E44));
      break;
    case 1:  // coral reef: coral rocks under the surface, small fish
      c.Draw(sea);
      for (int i = 0; i < 3; ++i) {
        float x = 50.f + 74.f * static_cast<float>(i);
        // Alpha 0.9 lets a little water colour through, so the rocks look submerged.
        c.Ellipse({x, 218.f}, {30.f, 16.f}, Solid(i == 1 ? 0xFF7A8A : 0xFF9F5A, 0.9f));
        c.Circle({x - 10.f, 204.f}, 9.f, Solid(0xFFC0CB, 0.9f));
      }
      for (int i = 0; i < 3; ++i) {
        Vec2 f(70.f + 60.f * static_cast<float>(i), 160.f + 12.f * static_cast<float>(i % 2));
        c.Ellipse(f, {13.f, 7.f}, Solid(0xFFD43B));
        // The tail starts 11 pixels from the centre, inside the body's half length of 13, so no
        // gap opens between them. Tails point right, so the fish face left.
        c.Polygon({f + Vec2(11.f, 0.f), f + Vec2(22.f, -7.f), f + Vec2(22.f, 7.f)}, Solid(0xFFD43B));
      }
      break;
    case 2:  // harbour: cranes and a cargo ship on grey water
      // Crane and quay stand behind the water. The quay reaches 4 pixels below the horizon and the
      // water covers that strip, so no sky shows at the waterline.
      c.RoundRect({20.f, 70.f}, {30.f, kHorizon}, 0.f, Solid(0xE8590C));
      c.RoundRect({20.f, 66.f}, {88.f, 74.f}, 0.f, Solid(0xE8590C));
      c.RoundRect({0.f, 104.f}, {120.f, kHorizon + 4.f}, 0.f, Solid(0x6B5B4B));
      c.Draw(sea);
      // The deck lies at y = 150, where the containers below end. They start at x = 126, 150, 174
      // and 198, each 20 wide, which keeps them within the deck's 110 to 236.
      c.Polygon({{110.f, 150.f}, {236.f, 150.f}, {224.f, 178.f}, {122.f, 178.f}}, Solid(0x343A40));
      for (int i = 0; i < 4; ++i) {
        float x = 126.f + 24.f * static_cast<float>(i);
        c.RoundRect({x, 132.f}, {x + 20.f, 150.f}, 2.f, Solid(i % 2 ? 0xE03131 : 0x1C7ED6));
      }
      break;
    case 3:  // tropical lagoon: two palm islands, a beach ball
      c.Draw(sea);
      c.Ellipse({62.f, 128.f}, {52.f, 16.f}, Solid(0xFFE8A3));
      c.Ellipse({190.f, 132.f}, {44.f, 14.f}, Solid(0xFFE8A3));
      // Each palm's foot lies within its sand ellipse, and the palm is drawn after it.
      Palm(c, {56.f, 126.f}, 60.f, Hex(0x8A5A2B), Hex(0x37B24D));
      Palm(c, {188.f, 130.f}, 50.f, Hex(0x8A5A2B), Hex(0x37B24D));
      c.Circle({128.f, 196.f}, 14.f, Solid(0xFFFFFF));
      // The two strokes cover radii 6 to 12 of a ball of radius 14. Their sweeps of 120 degrees
      // face each other, leaving white between the colours.
      c.Arc({128.f, 196.f}, 9.f, 6.f, 0.f, 120.f, Solid(0xFA5252));
      c.Arc({128.f, 196.f}, 9.f, 6.f, 180.f, 300.f, Solid(0x228BE6));
      break;
    case 4:  // arctic sea: icebergs and floes
      c.Draw(sea);
      // The icebergs' bases lie just below the horizon and are drawn over the water, so they seem
      // to float in it.
      c.Polygon({{40.f, kHorizon + 6.f}, {78.f, 62.f}, {104.f, 86.f}, {128.f, kHorizon + 6.f}},
                Solid(0xFFFFFF));
      // The shaded face reuses the iceberg's two upper corners, so its right slope lines up with
      // the silhouette. Move these points together.
      c.Polygon({{78.f, 62.f}, {104.f, 86.f}, {90.f, kHorizon + 6.f}}, Solid(0xCFE6F7));
      c.Polygon({{150.f, kHorizon + 4.f}, {184.f, 84.f}, {222.f, kHorizon + 4.f}}, Solid(0xF1F8FD));
      c.Ellipse({80.f, 190.f}, {34.f, 9.f}, Solid(0xFFFFFF, 0.95f));
      c.Ellipse({186.f, 214.f}, {26.f, 7.f}, Solid(0xFFFFFF, 0.95f));
      break;
    default:  // sunset ocean: low sun, dark island silhouettes
      // The sun is centred on the horizon and painted before the water, which hides its lower
      // half; the strip below serves as its reflection.
      c.Circle({128.f, kHorizon}, 40.f, Solid(0xFFE066));
      c.Draw(sea);
      c.RoundRect({88.f, kHorizon + 10.f}, {168.f, kHorizon + 16.f}, 3.f, Solid(0xFFE066, 0.6f));
      c.Ellipse({44.f, kHorizon + 2.f}, {50.f, 18.f}, Solid(0x2B1E3A));
      c.Ellipse({214.f, kHorizon + 4.f}, {40.f, 14.f}, Solid(0x2B1E3A));
      Palm(c, {40.f, kHorizon - 4.f}, 48.f, Hex(0x2B1E3A), Hex(0x2B1E3A));
      break;
  }
  c.RoundRect({0.f, 0.f}, {256.f, 6.f}, Vec4(26.f, 26.f, 0.f, 0.f),
              Paint::Solid(Color(1.f, 1.f, 1.f, 0.35f)));
  // The index counts from 0 and the path from 1. The name must match the path this picture has in
  // kMakers.
  return c.ToSprite("UI/Home/Map" + std::to_string(index + 1));
}

// ---------------------------------------------------------------------------------------------
// Map list rows

tw::SpritePtr MapRow(bool current) {
  // Nine-slice row of the map list: the current map's row glows gold.
  PictureCanvas c(96, 96);
  // The face is inset by 4 pixels and its radius is 4 smaller, 24 against 28, which keeps the rim
  // equally wide round the corners.
  c.RoundRect({1.f, 1.f}, {95.f, 95.f}, 28.f, Solid(current ? 0xFFB020 : 0x0B2A55));
  c.RoundRect({5.f, 5.f}, {91.f, 91.f}, 24.f,
              current ? Down(5.f, Hex(0xFFE38A), 91.f, Hex(0xFFC23A))
                      : Down(5.f, Hex(0x2C7FCF), 91.f, Hex(0x1A5AA6)));
  // The border of 34 holds the whole rounded corner, which ends 29 pixels in, so only straight
  // edges stretch. The middle left to stretch is 28 pixels each way.
  return c.ToSprite(current ? "UI/Home/MapRowCurrent" : "UI/Home/MapRow", Vec4(34.f));
}

tw::SpritePtr LockShade() {
  PictureCanvas c(96, 96);
  c.RoundRect({0.f, 0.f}, {96.f, 96.f}, 22.f, Solid(0x061A33, 0.62f));
  // The border exceeds the corner radius of 22, so the corners keep their shape when the shade is
  // stretched.
  return c.ToSprite("UI/Home/LockShade", Vec4(30.f));
}

// ---------------------------------------------------------------------------------------------
// Icons (128 x 128, dark outlines)

tw::SpritePtr Lock() {
  PictureCanvas c(kIcon, kIcon);
  // Both rings share the radius 28; widths of 22 and 12 leave a dark rim of 5 pixels on either
  // side of the metal.
  c.Ring({64.f, 50.f}, 28.f, 22.f, Paint::Solid(kOutline));
  c.Ring({64.f, 50.f}, 28.f, 12.f, Solid(0xC9D3DD));
  // The body is painted after the shackle and hides the ring's lower part, leaving an arch.
  c.RoundRect({22.f, 52.f}, {106.f, 118.f}, 16.f, Paint::Solid(kOutline));
  c.RoundRect({28.f, 58.f}, {100.f, 112.f}, 12.f, Down(58.f, Hex(0xFFD45A), 112.f, Hex(0xF08C00)));
  c.Circle({64.f, 80.f}, 9.f, Paint::Solid(kOutline));
  c.RoundRect({60.f, 82.f}, {68.f, 100.f}, 3.f, Paint::Solid(kOutline));
  return c.ToSprite("UI/Home/Lock");
}

tw::SpritePtr Tick() {
  PictureCanvas c(kIcon, kIcon);
  c.Circle({64.f, 64.f}, 58.f, Paint::Solid(kOutline));
  // The ramp from 13 to 115 matches the disc exactly, 64 less and plus 51, so both end colours are
  // used in full. The other round marks follow the same rule.
  c.Circle({64.f, 64.f}, 51.f, Down(13.f, Hex(0x8CE99A), 115.f, Hex(0x2F9E44)));
  // A single polyline gives the bend a round joint.
  c.Polyline({{36.f, 66.f}, {56.f, 86.f}, {94.f, 44.f}}, 14.f, Solid(0xFFFFFF));
  return c.ToSprite("UI/Home/Tick");
}

tw::SpritePtr Close() {
  PictureCanvas c(kIcon, kIcon);
  c.Circle({64.f, 64.f}, 58.f, Paint::Solid(kOutline));
  c.Circle({64.f, 64.f}, 51.f, Down(13.f, Hex(0xFF8787), 115.f, Hex(0xE03131)));
  // The strokes are opaque and of one colour, so their crossing does not show.
  c.Line({44.f, 44.f}, {84.f, 84.f}, 14.f, Solid(0xFFFFFF));
  c.Line({84.f, 44.f}, {44.f, 84.f}, 14.f, Solid(0xFFFFFF));
  return c.ToSprite("UI/Home/Close");
}

tw::SpritePtr Plus() {
  PictureCanvas c(kIcon, kIcon);
  c.Circle({64.f, 64.f}, 58.f, Paint::Solid(kOutline));
  c.Circle({64.f, 64.f}, 51.f, Down(13.f, Hex(0x8CE99A), 115.f, Hex(0x2F9E44)));
  c.Line({64.f, 38.f}, {64.f, 90.f}, 15.f, Solid(0xFFFFFF));
  c.Line({38.f, 64.f}, {90.f, 64.f}, 15.f, Solid(0xFFFFFF));
  return c.ToSprite("UI/Home/Plus");
}

tw::SpritePtr Info() {
  PictureCanvas c(kIcon, kIcon);
  c.Circle({64.f, 64.f}, 58.f, Paint::Solid(kOutline));
  c.Circle({64.f, 64.f}, 51.f, Down(13.f, Hex(0x74C0FC), 115.f, Hex(0x1C7ED6)));
  c.Circle({64.f, 38.f}, 8.f, Solid(0xFFFFFF));
  c.RoundRect({57.f, 54.f}, {71.f, 94.f}, 5.f, Solid(0xFFFFFF));
  return c.ToSprite("UI/Home/Info");
}

tw::SpritePtr ArrowUp() {
  PictureCanvas c(kIcon, kIcon);
  std::vector<Vec2> arrow = {{64.f, 12.f},  {112.f, 62.f}, {82.f, 62.f}, {82.f, 116.f},
                             {46.f, 116.f}, {46.f, 62.f},  {16.f, 62.f}};
  // The same points are drawn twice, first grown by 6 and then not at all, which leaves a rim of 6
  // pixels. Grown, the shape spans y = 6 to 122 and stays on the canvas.
  c.Polygon(arrow, Paint::Solid(kOutline), 6.f);
  c.Polygon(arrow, Down(12.f, Hex(0xB2F2BB), 116.f, Hex(0x2F9E44)), 0.f);
  return c.ToSprite("UI/Home/ArrowUp");
}

// Side buttons: a round badge with a symbol.
void Badge(PictureCanvas& c, uint32_t top, uint32_t bottom) {
  // The rim disc sits 4 pixels lower than the face and is 5 larger in radius: 1 pixel shows at the
  // top and 9 at the bottom, like a raised button. Badge covers the middle of the canvas, so
  // callers draw their symbol after it.
  c.Circle({64.f, 66.f}, 60.f, Paint::Solid(kOutline));
  c.Circle({64.f, 62.f}, 55.f, Down(7.f, Hex(top), 117.f, Hex(bottom)));
  c.Ellipse({64.f, 30.f}, {36.f, 14.f}, Paint::Solid(Color(1.f, 1.f, 1.f, 0.3f)));
}

tw::SpritePtr Gear() {
  PictureCanvas c(kIcon, kIcon);
  Badge(c, 0xA5D8FF, 0x4C6EF5);
  // Growth of 3 rounds the eight teeth and takes the tips from radius 36 to about 39.
  c.Star({64.f, 64.f}, 36.f, 27.f, 8, 0.f, Solid(0xFFFFFF), 3.f);
  // The hub takes the badge's lower colour, so it looks like a hole in the gear.
  c.Circle({64.f, 64.f}, 12.f, Solid(0x4C6EF5));
  return c.ToSprite("UI/Home/Settings");
}

tw::SpritePtr SkinsIcon() {
  PictureCanvas c(kIcon, kIcon);
  Badge(c, 0xFFC9F0, 0xC2255C);
  // A T-shirt.
  std::vector<Vec2> shirt = {{40.f, 38.f}, {54.f, 32.f},  {64.f, 40.f}, {74.f, 32.f},
                             {88.f, 38.f}, {100.f, 56.f}, {88.f, 62.f}, {86.f, 94.f},
                             {42.f, 94.f}, {40.f, 62.f},  {28.f, 56.f}};
  // Growing by 2 softens the corners. The hollow at the collar is no trouble, since the polygon's
  // inside test does not need a convex outline.
  c.Polygon(shirt, Solid(0xFFFFFF), 2.f);
  return c.ToSprite("UI/Home/Skins");
}

tw::SpritePtr UpgradeIcon() {
  PictureCanvas c(kIcon, kIcon);
  Badge(c, 0xB2F2BB, 0x2B8A3E);
  std::vector<Vec2> arrow = {{64.f, 24.f}, {96.f, 60.f}, {76.f, 60.f}, {76.f, 98.f},
                             {52.f, 98.f}, {52.f, 60.f}, {32.f, 60.f}};
  c.Polygon(arrow, Solid(0xFFFFFF), 2.f);
  return c.ToSprite("UI/Home/Upgrade");
}

tw::SpritePtr IslandIcon() {
  PictureCanvas c(kIcon, kIcon);
  Badge(c, 0xFFE8A3, 0xF08C00);
  c.Ellipse({64.f, 88.f}, {40.f, 13.f}, Solid(0xFFF3BF));
  c.RoundRect({50.f, 52.f}, {78.f, 84.f}, 3.f, Solid(0xFFFFFF));
  // The roof overhangs the walls by 6 pixels a side before growth, and its base lies 2 pixels
  // below their top, so it is drawn later to cover the join.
  c.Polygon({{44.f, 54.f}, {64.f, 34.f}, {84.f, 54.f}}, Solid(0xE03131), 2.f);
  c.RoundRect({60.f, 68.f}, {68.f, 84.f}, 2.f, Solid(0x8A5A2B));
  return c.ToSprite("UI/Home/Island");
}

tw::SpritePtr MapIcon() {
  PictureCanvas c(kIcon, kIcon);
  Badge(c, 0x99E9F2, 0x0C8599);
  std::vector<Vec2> map = {{30.f, 40.f}, {52.f, 32.f}, {76.f, 40.f}, {98.f, 32.f},
                           {98.f, 88.f}, {76.f, 96.f}, {52.f, 88.f}, {30.f, 96.f}};
  c.Polygon(map, Solid(0xFFFFFF), 2.f);
  // The fold lines sit at x = 52 and 76, where the sheet's upper and lower edges change direction,
  // and use the badge's lower colour.
  c.Line({52.f, 34.f}, {52.f, 88.f}, 3.f, Solid(0x0C8599));
  c.Line({76.f, 40.f}, {76.f, 94.f}, 3.f, Solid(0x0C8599));
  c.Circle({64.f, 60.f}, 7.f, Solid(0xE03131));
  return c.ToSprite("UI/Home/Maps");
}

// Upgrade rows: size (rings growing), growth rate (bars rising), move speed (a fast wave).
tw::SpritePtr SizeIcon() {
  PictureCanvas c(kIcon, kIcon);
  Badge(c, 0x91E4FF, 0x1971C2);
  // The rings cover radii 30.5 to 37.5 and 17 to 23, so badge colour separates them from each
  // other and from the dot.
  c.Ring({64.f, 64.f}, 34.f, 7.f, Solid(0xFFFFFF));
  c.Ring({64.f, 64.f}, 20.f, 6.f, Solid(0xFFFFFF, 0.8f));
  c.Circle({64.f, 64.f}, 7.f, Solid(0xFFFFFF));
  return c.ToSprite("UI/Home/SizeIcon");
}

tw::SpritePtr GrowthIcon() {
  PictureCanvas c(kIcon, kIcon);
  Badge(c, 0xB2F2BB, 0x2B8A3E);
  for (int i = 0; i < 3; ++i) {
    float x = 34.f + 22.f * static_cast<float>(i);
    // Tops at 76, 58 and 40 over a shared base at 94 give bars 18, 36 and 54 high.
    float top = 76.f - 18.f * static_cast<float>(i);
    c.RoundRect({x, top}, {x + 16.f, 94.f}, 4.f, Solid(0xFFFFFF));
  }
  return c.ToSprite("UI/Home/GrowthIcon");
}

tw::SpritePtr SpeedIcon() {
  PictureCanvas c(kIcon, kIcon);
  Badge(c, 0xFFD8A8, 0xE8590C);
  // One six-point zigzag, drawn as a single bolt-shaped polygon so that growth rounds its whole
  // outline.
  c.Polygon({{70.f, 24.f}, {40.f, 70.f}, {62.f, 70.f}, {54.f, 104.f}, {90.f, 54.f}, {68.f, 54.f}},
            Solid(0xFFFFFF), 2.f);
  return c.ToSprite("UI/Home/SpeedIcon");
}

tw::SpritePtr UpgradeRow() {
  PictureCanvas c(96, 96);
  c.RoundRect({1.f, 1.f}, {95.f, 95.f}, 26.f, Solid(0x1A5AA6));
  c.RoundRect({4.f, 4.f}, {92.f, 92.f}, 23.f, Down(4.f, Hex(0xEAF6FF), 92.f, Hex(0xC5E3FA)));
  return c.ToSprite("UI/Home/UpgradeRow", Vec4(32.f));
}

tw::SpritePtr Marker() {
  // The marker box around the row to be upgraded: a gold frame, clear inside so the row shows.
  PictureCanvas c(96, 96);
  const Vec4 outer(28.f), inner(20.f);
  // Subtracts the inner box from the outer: max(out, -in) is negative only inside one and outside
  // the other. Halfway up at x = 6 both terms are -4, so it is painted; at the centre -in is 38,
  // so it stays clear.
  auto frame = [outer, inner](const Vec2& p) {
    float out = PictureCanvas::RoundRectField(p, {2.f, 2.f}, {94.f, 94.f}, outer);
    float in = PictureCanvas::RoundRectField(p, {10.f, 10.f}, {86.f, 86.f}, inner);
    return std::max(out, -in);
  };
  c.Fill(frame, Paint::Solid(Hex(0xB86E00)), {0.f, 0.f}, {96.f, 96.f});
  // The gold band runs from 4 to 8 within the dark one from 2 to 10, leaving a dark line of 2
  // pixels on both sides. The radii shift by the same 2 to keep the curves parallel.
  auto face = [outer, inner](const Vec2& p) {
    float out = PictureCanvas::RoundRectField(p, {4.f, 4.f}, {92.f, 92.f}, outer - Vec4(2.f));
    float in = PictureCanvas::RoundRectField(p, {8.f, 8.f}, {88.f, 88.f}, inner + Vec4(2.f));
    return std::max(out, -in);
  };
  c.Fill(face, Down(4.f, Hex(0xFFE066), 92.f, Hex(0xFFA41B)), {0.f, 0.f}, {96.f, 96.f});
  // The corners end 30 pixels in at most, inside the border, so stretching leaves them round.
  return c.ToSprite("UI/Home/Marker", Vec4(34.f));
}

tw::SpritePtr Field() {
  // The name field: a white pill with a soft inner edge.
  PictureCanvas c(96, 64);
  // The translucent plate shows only as a rim of 4 pixels, because the opaque white pill covers
  // the rest.
  c.RoundRect({1.f, 1.f}, {95.f, 63.f}, 26.f, Solid(0x0B2A55, 0.8f));
  c.RoundRect({5.f, 5.f}, {91.f, 59.f}, 22.f, Solid(0xFFFFFF));
  // Borders of 30 leave 4 of the 64 rows and 36 of the 96 columns to stretch.
  return c.ToSprite("UI/Home/Field", Vec4(30.f, 30.f, 30.f, 30.f));
}

tw::SpritePtr Pencil() {
  PictureCanvas c(kIcon, kIcon);
  std::vector<Vec2> body = {{30.f, 86.f}, {86.f, 30.f}, {102.f, 46.f}, {46.f, 102.f}};
  // The rim is drawn round the body alone. Tip and eraser follow, each sharing one short side with
  // the body, and paint over the rim there.
  c.Polygon(body, Paint::Solid(kOutline), 6.f);
  c.Polygon(body, Solid(0xFFC23A));
  c.Polygon({{30.f, 86.f}, {46.f, 102.f}, {22.f, 110.f}}, Solid(0xFFE8CC));
  c.Polygon({{86.f, 30.f}, {102.f, 46.f}, {110.f, 38.f}, {94.f, 22.f}}, Solid(0xFF8787));
  return c.ToSprite("UI/Home/Pencil");
}

// Ties a resource path to the function that draws it. A plain function pointer carries no
// arguments, so each row needs a function of its own.
struct Maker {
  const char* path;
  tw::SpritePtr (*make)();
};

// These wrappers fix the card's index for the table, as RowNormal and RowCurrent fix MapRow's
// flag.
tw::SpritePtr Map1() {
  return MapPicture(0);
}
tw::SpritePtr Map2() {
  return MapPicture(1);
}
tw::SpritePtr Map3() {
  return MapPicture(2);
}
tw::SpritePtr Map4() {
  return MapPicture(3);
}
tw::SpritePtr Map5() {
  return MapPicture(4);
}
tw::SpritePtr Map6() {
  return MapPicture(5);
}
tw::SpritePtr RowNormal() {
  return MapRow(false);
}
tw::SpritePtr RowCurrent() {
  return MapRow(true);
}

// The paths are the keys for lookup and registration, and each equals the name its function gives
// ToSprite. MakeHomePicture takes the first match, so paths must be unique. The order here is the
// order in which MakeHomePictures works.
const Maker kMakers[] = {
    {"UI/Home/Logo", Logo},
    {"UI/Home/Sea", Sea},
    {"UI/Home/Glow", Glow},
    {"UI/Home/Map1", Map1},
    {"UI/Home/Map2", Map2},
    {"UI/Home/Map3", Map3},
    {"UI/Home/Map4", Map4},
    {"UI/Home/Map5", Map5},
    {"UI/Home/Map6", Map6},
    {"UI/Home/MapRow", RowNormal},
    {"UI/Home/MapRowCurrent", RowCurrent},
    {"UI/Home/LockShade", LockShade},
    {"UI/Home/Lock", Lock},
    {"UI/Home/Tick", Tick},
    {"UI/Home/Close", Close},
    {"UI/Home/Plus", Plus},
    {"UI/Home/Info", Info},
    {"UI/Home/ArrowUp", ArrowUp},
    {"UI/Home/Settings", Gear},
    {"UI/Home/Skins", SkinsIcon},
    {"UI/Home/Upgrade", UpgradeIcon},
    {"UI/Home/Island", IslandIcon},
    {"UI/Home/Maps", MapIcon},
    {"UI/Home/SizeIcon", SizeIcon},
    {"UI/Home/GrowthIcon", GrowthIcon},
    {"UI/Home/SpeedIcon", SpeedIcon},
    {"UI/Home/UpgradeRow", UpgradeRow},
    {"UI/Home/Marker", Marker},
    {"UI/Home/Field", Field},
    {"UI/Home/Pencil", Pencil},
};

}  // namespace

// Built from the table on the first call and kept for the program's life, so the returned
// reference stays valid and callers can step through it over several frames.
const std::vector<std::string>& HomePicturePaths() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> p;
    for (const Maker& m : kMakers) p.emplace_back(m.path);
    return p;
  }();
  return paths;
}

void MakeHomePicture(const std::string& path) {
  // A picture already registered is left alone, which makes repeated calls cheap. A path that is
  // not in the table runs through the loop and registers nothing.
  if (tw::Assets::Has<tw::Sprite>(path)) return;
  for (const Maker& m : kMakers)
    if (path == m.path) {
      // Drawn now (or read from the art cache) where it will be shown, so that a loading screen
      // does the work; a run that shows nothing only learns its size.
      tw::SpritePtr sprite = pictures::Deferred(m.make);
      // Pixels are requested before the sprite is registered, so in a run that shows them, code
      // that finds the sprite does not have to wait for the drawing.
      if (tw::Presentation::Shown()) sprite->image.Get();
      tw::Assets::Register<tw::Sprite>(path, sprite);
      return;
    }
}

// Makes the whole set in one call. Pictures made earlier through MakeHomePicture are skipped, so
// it can also complete a partly finished load.
void MakeHomePictures() {
  for (const std::string& path : HomePicturePaths()) MakeHomePicture(path);
}

}  // namespace art
