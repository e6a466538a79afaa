// Pictures of the boot and home screens: the title banner, the home sea, the map cards (drawn by
// PicturesMaps.cpp, one for each map the home screen lists), the map list's rows, the upgrade rows'
// icons, the side buttons' icons and small marks (lock, tick, close, plus, arrow). Made one at a
// time on request, so a background load can spread them over frames.
#include "art/PicturesHome.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "art/MeshBuilder.h"
#include "art/PictureCanvas.h"
#include "art/Pictures.h"
#include "platform/assets/Assets.h"
#include "platform/device/Log.h"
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

tw::SpritePtr FieldFocus() {
  // The name field's focus: a bright frame round the pill, clear inside so the field shows.
  PictureCanvas c(112, 80);
  auto frame = [](const Vec2& p) {
    float out = PictureCanvas::RoundRectField(p, {1.f, 1.f}, {111.f, 79.f}, Vec4(34.f));
    float in = PictureCanvas::RoundRectField(p, {8.f, 8.f}, {104.f, 72.f}, Vec4(27.f));
    return std::max(out, -in);
  };
  c.Fill(frame, Solid(0x2FA8F0), {0.f, 0.f}, {112.f, 80.f});
  return c.ToSprite("UI/Home/FieldFocus", Vec4(38.f));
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

tw::SpritePtr RowNormal() {
  return MapRow(false);
}
tw::SpritePtr RowCurrent() {
  return MapRow(true);
}

const Maker kMakers[] = {
    {"UI/Home/Logo", Logo},
    {"UI/Home/Sea", Sea},
    {"UI/Home/Glow", Glow},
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
    {"UI/Home/FieldFocus", FieldFocus},
    {"UI/Home/Pencil", Pencil},
};

// A load makes the map cards right after the backgrounds, before the rows and icons.
constexpr const char* kLastBeforeMapCards = "UI/Home/Glow";

struct MapCardMaker {
  std::string path;
  std::function<tw::SpritePtr()> draw;
};

std::vector<MapCardMaker>& MapCardMakers() {
  static std::vector<MapCardMaker> makers;
  return makers;
}

std::vector<std::string>& Paths() {
  static std::vector<std::string> paths;
  return paths;
}

void ListPaths() {
  std::vector<std::string>& p = Paths();
  p.clear();
  for (const Maker& m : kMakers) {
    p.emplace_back(m.path);
    if (p.back() == kLastBeforeMapCards)
      for (const MapCardMaker& card : MapCardMakers()) p.push_back(card.path);
  }
}

// Drawn now (or read from the art cache) where it will be shown, so that a loading screen does the
// work; a run that shows nothing only learns its size.
void Make(const std::string& path, const std::function<tw::SpritePtr()>& draw) {
  tw::SpritePtr sprite = pictures::Deferred(draw);
  if (!sprite) return;
  if (tw::Presentation::Shown()) sprite->image.Get();
  tw::Assets::Register<tw::Sprite>(path, sprite);
}

}  // namespace

void SetMapCards(const std::vector<MapCard>& cards) {
  std::vector<MapCardMaker>& makers = MapCardMakers();
  makers.clear();
  for (const MapCard& card : cards) {
    std::function<tw::SpritePtr()> draw = pictures::MapCardRecipe(card.sea, card.path);
    if (!draw) {
      tw::Log::Warn("Art: no map card is drawn for the sea \"" + card.sea + "\"; " + card.path +
                    " is left out");
      continue;
    }
    makers.push_back({card.path, std::move(draw)});
  }
  ListPaths();
}

const std::vector<std::string>& HomePicturePaths() {
  if (Paths().empty()) ListPaths();
  return Paths();
}

void MakeHomePicture(const std::string& path) {
  if (tw::Assets::Has<tw::Sprite>(path)) return;
  for (const Maker& m : kMakers)
    if (path == m.path) return Make(path, m.make);
  for (const MapCardMaker& m : MapCardMakers())
    if (path == m.path) return Make(path, m.draw);
}

// Makes the whole set in one call. Pictures made earlier through MakeHomePicture are skipped, so
// it can also complete a partly finished load.
void MakeHomePictures() {
  for (const std::string& path : HomePicturePaths()) MakeHomePicture(path);
}

}  // namespace art
