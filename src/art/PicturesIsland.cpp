// The island screen's pictures: one 256 x 256 card per building kind (the pager's pages and the
// plot panel's icon), and the home, arrow and close icons of its buttons.
#include <cmath>
#include <string>

#include "art/MeshBuilder.h"
#include "art/PictureCanvas.h"
#include "art/Pictures.h"

namespace art::pictures {

namespace {

// Draws the island screen's sprites: a square card for each building kind, then three button
// icons. Every kind's drawer starts from Card, which gives it a canvas with the sky disc and the
// grass already painted, and adds the building on top, mostly with the ink-outlined helpers.
// Island walks kKinds, builds each path from the shared prefix and the kind's name, and hands it
// to the drawer, which names its sprite with it. Later shapes cover earlier ones, so the order of
// calls within a drawer matters.
constexpr int kCard = 256;
const Color kInk = Hex(0x1B3A5C);

// An outlined shape: the outline first, then the fill inside it.
void Box(PictureCanvas& c, Vec2 lo, Vec2 hi, float r, const Paint& fill) {
  OutlinedRect(c, lo, hi, Vec4(r), fill, kInk, 5.f);
}
void Disc(PictureCanvas& c, Vec2 at, float r, const Paint& fill) {
  OutlinedCircle(c, at, r, fill, kInk, 5.f);
}
void Shape(PictureCanvas& c, const std::vector<Vec2>& pts, const Paint& fill) {
  OutlinedPolygon(c, pts, fill, kInk, 5.f);
}

// The card behind every kind: a soft sky disc over a grass mound.
PictureCanvas Card(uint32_t sky) {
  // Returned by value, so each drawer owns its canvas. The grass spans y 188 to 240; the Bank's
  // base ends at 202 and the Cafe's walls at 204, inside it, which makes them stand on the mound
  // instead of floating.
  PictureCanvas c(kCard, kCard);
  c.Circle({128.f, 128.f}, 120.f, Paint::Radial({128.f, 100.f}, 140.f, Hex(0xFFFFFF), Hex(sky)));
  c.Ellipse({128.f, 214.f}, {104.f, 26.f}, Solid(0x62B544));
  c.Ellipse({128.f, 208.f}, {96.f, 20.f}, Solid(0x7ACB58));
  return c;
}

void Windows(PictureCanvas& c, float x0, float x1, float y, int n, float s) {
  // The span is split into n equal cells with a pane in the middle of each. For 72 to 184 and n =
  // 3 the step is 37.3 and the centres are 90.7, 128 and 165.3. A pane size s above the step would
  // make panes overlap; with n = 0 the loop draws nothing.
  const float step = (x1 - x0) / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    const float x = x0 + step * (static_cast<float>(i) + 0.5f);
    c.RoundRect({x - s / 2.f, y - s / 2.f}, {x + s / 2.f, y + s / 2.f}, 3.f,
                Down(y - s / 2.f, 0xB3E5FC, y + s / 2.f, 0x4FA3D9));
  }
}

tw::SpritePtr Hamburger(const std::string& path) {
  PictureCanvas c = Card(0xFFE0B2);
  Box(c, {62.f, 120.f}, {194.f, 206.f}, 8.f, Down(120.f, 0xEF5350, 206.f, 0xC62828));
  Windows(c, 72.f, 184.f, 160.f, 3, 24.f);
  c.RoundRect({110.f, 176.f}, {146.f, 206.f}, 4.f, Solid(0x37474F));
  // The giant burger on the roof.
  c.Ellipse({128.f, 112.f}, {64.f, 12.f}, Paint::Solid(kInk));
  c.RoundRect({66.f, 100.f}, {190.f, 118.f}, 8.f, Solid(0xE0A050));
  c.RoundRect({62.f, 90.f}, {194.f, 102.f}, 6.f, Solid(0x4CAF50));
  c.RoundRect({66.f, 78.f}, {190.f, 94.f}, 7.f, Solid(0x6D3B1F));
  c.Polygon({{70.f, 80.f}, {186.f, 80.f}, {176.f, 90.f}, {80.f, 90.f}}, Solid(0xFFD54F));
  c.Ellipse({128.f, 74.f}, {66.f, 40.f}, Paint::Solid(kInk));
  c.Ellipse({128.f, 74.f}, {61.f, 35.f}, Down(40.f, 0xFFCC80, 80.f, 0xF0A94A));
  c.RoundRect({60.f, 74.f}, {196.f, 82.f}, 2.f, Solid(0x6D3B1F));
  for (Vec2 p :
       {Vec2(104.f, 56.f), Vec2(130.f, 50.f), Vec2(154.f, 58.f), Vec2(118.f, 64.f), Vec2(142.f, 66.f)})
    c.Ellipse(p, {4.f, 2.5f}, Solid(0xFFFDE7));
  return c.ToSprite(path);
}

tw::SpritePtr Rocket(const std::string& path) {
  PictureCanvas c = Card(0xBBDEFB);
  // The fins go first: their inner corners at x 108 and 148 reach under the body, which spans 96
  // to 160 and hides them.
  Shape(c, {{96.f, 170.f}, {80.f, 204.f}, {108.f, 190.f}}, Solid(0x1E88E5));
  Shape(c, {{160.f, 170.f}, {176.f, 204.f}, {148.f, 190.f}}, Solid(0x1E88E5));
  Shape(c, {{128.f, 22.f}, {160.f, 80.f}, {160.f, 190.f}, {96.f, 190.f}, {96.f, 80.f}},
        Paint::Linear({96.f, 0.f}, Hex(0xFFFFFF), {160.f, 0.f}, Hex(0xCFD8DC)));
  c.Polygon({{128.f, 26.f}, {157.f, 78.f}, {99.f, 78.f}}, Solid(0xE53935), 1.f);
  Disc(c, {128.f, 118.f}, 16.f, Down(100.f, 0xB3E5FC, 134.f, 0x1E88E5));
  c.Polygon({{108.f, 192.f}, {148.f, 192.f}, {138.f, 222.f}, {128.f, 240.f}, {118.f, 222.f}},
            Down(192.f, 0xFFEB3B, 240.f, 0xFF5722));
  return c.ToSprite(path);
}

tw::SpritePtr Bank(const std::string& path) {
  PictureCanvas c = Card(0xE1F5FE);
  Shape(c, {{50.f, 96.f}, {128.f, 44.f}, {206.f, 96.f}}, Down(44.f, 0xB0BEC5, 96.f, 0x78909C));
  Disc(c, {128.f, 78.f}, 13.f, Down(64.f, 0xFFF176, 92.f, 0xFFB300));
  Box(c, {56.f, 100.f}, {200.f, 112.f}, 3.f, Solid(0xEDE6D6));
  for (int i = 0; i < 5; ++i) {
    // Five columns 29 apart, from 70 to 186, are centred on 128. Ink 14 wide under white 8 wide
    // leaves a 3 pixel edge on each side.
    const float x = 70.f + 29.f * static_cast<float>(i);
    c.RoundRect({x - 7.f, 116.f}, {x + 7.f, 186.f}, 3.f, Paint::Solid(kInk));
    c.RoundRect({x - 4.f, 116.f}, {x + 4.f, 186.f}, 2.f, Solid(0xFFFFFF));
  }
  Box(c, {48.f, 188.f}, {208.f, 202.f}, 3.f, Solid(0xCFC7B5));
  return c.ToSprite(path);
}

tw::SpritePtr Cafe(const std::string& path) {
  PictureCanvas c = Card(0xFFF9C4);
  Box(c, {66.f, 110.f}, {190.f, 204.f}, 6.f, Down(110.f, 0xFFF3E0, 204.f, 0xFFE0B2));
  Shape(c, {{56.f, 112.f}, {128.f, 70.f}, {200.f, 112.f}}, Solid(0x6D4C41));
  for (int i = 0; i < 6; ++i) {
    const float x0 = 62.f + 22.f * static_cast<float>(i);
    // Each stripe is 22 wide at the top and 2 wider on each side at the bottom, so the awning
    // flares. Neighbours overlap by 4 there, and the later stripe wins.
    c.Polygon({{x0, 128.f}, {x0 + 22.f, 128.f}, {x0 + 24.f, 148.f}, {x0 - 2.f, 148.f}},
              Solid(i % 2 ? 0xFFFFFF : 0x2E7D32));
  }
  Windows(c, 76.f, 180.f, 172.f, 3, 22.f);
  // The cup sign.
  c.Polygon({{104.f, 24.f}, {152.f, 24.f}, {146.f, 66.f}, {110.f, 66.f}}, Paint::Solid(kInk), 6.f);
  c.Polygon({{104.f, 24.f}, {152.f, 24.f}, {146.f, 66.f}, {110.f, 66.f}}, Solid(0xFFFFFF), 1.f);
  c.Ring({156.f, 40.f}, 10.f, 5.f, Paint::Solid(kInk));
  c.Ellipse({128.f, 26.f}, {22.f, 5.f}, Solid(0x5D4037));
  c.Arc({118.f, 10.f}, 8.f, 3.f, 90.f, 270.f, Solid(0xB0BEC5));
  return c.ToSprite(path);
}

tw::SpritePtr Tower(const std::string& path) {
  PictureCanvas c = Card(0xD1C4E9);
  Box(c, {84.f, 40.f}, {172.f, 206.f}, 6.f, Down(40.f, 0x78909C, 206.f, 0x455A64));
  // The last row is centred on 56 + 126 = 182 and its panes reach 189, while the door starts at
  // 186, so the door is painted afterwards to cover the overlap.
  for (int row = 0; row < 7; ++row) Windows(c, 90.f, 166.f, 56.f + 21.f * row, 3, 14.f);
  c.RoundRect({116.f, 186.f}, {140.f, 206.f}, 3.f, Solid(0x263238));
  c.Line({128.f, 40.f}, {128.f, 14.f}, 4.f, Paint::Solid(kInk));
  c.Circle({128.f, 12.f}, 6.f, Solid(0xFF5252));
  return c.ToSprite(path);
}

tw::SpritePtr DrinkShop(const std::string& path) {
  PictureCanvas c = Card(0xF8BBD0);
  Box(c, {60.f, 140.f}, {196.f, 206.f}, 10.f, Down(140.f, 0x80DEEA, 206.f, 0x26C6DA));
  Box(c, {66.f, 150.f}, {190.f, 160.f}, 3.f, Solid(0xFF80AB));
  // The giant cup with its straw.
  c.Line({138.f, 70.f}, {160.f, 14.f}, 8.f, Paint::Solid(kInk));
  c.Line({138.f, 70.f}, {160.f, 14.f}, 4.f, Solid(0xE53935));
  // The cup follows the straw so that it hides the straw's lower end at y 70, below the cup's top
  // at 56.
  Shape(c, {{92.f, 56.f}, {164.f, 56.f}, {154.f, 136.f}, {102.f, 136.f}}, Solid(0xFFF8E1));
  c.Polygon({{97.f, 84.f}, {159.f, 84.f}, {156.f, 110.f}, {100.f, 110.f}}, Solid(0xFF80AB));
  Box(c, {86.f, 48.f}, {170.f, 58.f}, 4.f, Solid(0xFFFFFF));
  for (Vec2 p : {Vec2(116.f, 124.f), Vec2(132.f, 128.f), Vec2(144.f, 120.f)})
    c.Circle(p, 5.f, Solid(0x4E342E));
  return c.ToSprite(path);
}

tw::SpritePtr Home() {
  PictureCanvas c(kIcon, kIcon);
  Shape(
      c,
      {{64.f, 16.f}, {114.f, 60.f}, {100.f, 60.f}, {100.f, 108.f}, {28.f, 108.f}, {28.f, 60.f}, {14.f, 60.f}},
      Down(16.f, 0xFFFFFF, 108.f, 0xDCEBF7));
  c.RoundRect({54.f, 74.f}, {74.f, 108.f}, 4.f, Solid(0xFF9A1F));
  return c.ToSprite("UI/Home");
}

tw::SpritePtr Arrow() {
  PictureCanvas c(kIcon, kIcon);
  Shape(c,
        {{40.f, 20.f}, {100.f, 64.f}, {40.f, 108.f}, {40.f, 84.f}, {22.f, 84.f}, {22.f, 44.f}, {40.f, 44.f}},
        Down(20.f, 0xFFFFFF, 108.f, 0xDCEBF7));
  return c.ToSprite("UI/Arrow");
}

tw::SpritePtr Close() {
  PictureCanvas c(kIcon, kIcon);
  c.Circle({64.f, 64.f}, 56.f, Paint::Solid(kInk));
  c.Circle({64.f, 64.f}, 50.f, Down(14.f, 0xFF8A80, 114.f, 0xE53935));
  c.Line({42.f, 42.f}, {86.f, 86.f}, 14.f, Solid(0xFFFFFF));
  c.Line({86.f, 42.f}, {42.f, 86.f}, 14.f, Solid(0xFFFFFF));
  return c.ToSprite("UI/Close");
}

// One card a kind, keyed by the kind's name in the island's kinds table and in its order.
struct Kind {
  // Appended to kIslandIconPrefix to form the resource path, so it must match the kinds table even
  // where the drawer is called otherwise, as Building is drawn by Tower.
  const char* name;
  tw::SpritePtr (*draw)(const std::string& path);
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

std::vector<Entry> Island() {
  std::vector<Entry> out;
  for (const Kind& k : kKinds) {
    const std::string path = std::string(kIslandIconPrefix) + k.name;
    out.emplace_back(path, k.draw(path));
  }
  // Each icon sets its own name in its drawer, and the path is read back from the sprite, so a
  // name is written only once. These entries follow the cards, in the order of the list.
  for (const tw::SpritePtr& s : {Home(), Arrow(), Close()}) out.emplace_back(s->name, s);
  return out;
}

}  // namespace art::pictures
