// Pictures of the skin shop and the settings panel: the entry tiles, the close cross, the in-use
// check, the language arrows, the music and sound icons and the on/off switch.
#include <cmath>

#include "art/MeshBuilder.h"
#include "art/PictureCanvas.h"
#include "art/Pictures.h"

namespace art::pictures {

namespace {

constexpr uint32_t kInk = 0x1B3A5C;

// A rounded tile of the skin lists (nine-slice); the chosen one wears a thick golden frame.
tw::SpritePtr Tile(bool chosen) {
  PictureCanvas c(96, 96);
  if (chosen) {
    c.RoundRect({1.f, 1.f}, {95.f, 95.f}, 26.f, Solid(0xFFB52E));
    c.RoundRect({9.f, 9.f}, {87.f, 87.f}, 19.f, Solid(0xFFF6D8));
  } else {
    c.RoundRect({1.f, 1.f}, {95.f, 95.f}, 26.f, Solid(0x8FB8DA));
    c.RoundRect({4.f, 4.f}, {92.f, 92.f}, 23.f, Solid(0xE3F1FC));
  }
  return c.ToSprite(chosen ? "UI/SkinTileOn" : "UI/SkinTile", Vec4(32.f));
}

tw::SpritePtr Close() {
  PictureCanvas c(kIcon, kIcon);
  const Vec2 o(64.f);
  c.Circle(o, 60.f, Solid(0xFFFFFF));
  c.Circle(o, 52.f, Down(12.f, 0xFF7A6B, 116.f, 0xE53935));
  for (auto [a, b] : {std::pair{Vec2(42.f, 42.f), Vec2(86.f, 86.f)}, {Vec2(86.f, 42.f), Vec2(42.f, 86.f)}})
    c.Line(a, b, 15.f, Solid(0xFFFFFF));
  return c.ToSprite("UI/CloseRed");
}

tw::SpritePtr Check() {
  PictureCanvas c(kIcon, kIcon);
  const Vec2 o(64.f);
  c.Circle(o, 60.f, Solid(0xFFFFFF));
  c.Circle(o, 52.f, Down(12.f, 0x86E97A, 116.f, 0x2E8B35));
  c.Polyline({{36.f, 66.f}, {56.f, 86.f}, {94.f, 44.f}}, 15.f, Solid(0xFFFFFF));
  return c.ToSprite("UI/Check");
}

// A chunky arrowhead in a round button, pointing left or right.
tw::SpritePtr Arrow(bool right) {
  PictureCanvas c(kIcon, kIcon);
  const Vec2 o(64.f);
  c.Circle(o, 60.f, Solid(kInk));
  c.Circle(o, 54.f, Down(10.f, 0xFFD36B, 118.f, 0xFF9A1F));
  const float s = right ? 1.f : -1.f;
  c.Polygon({{64.f - 16.f * s, 34.f}, {64.f + 22.f * s, 64.f}, {64.f - 16.f * s, 94.f}}, Solid(0xFFFFFF),
            6.f);
  return c.ToSprite(right ? "UI/ArrowRight" : "UI/ArrowLeft");
}

// Two eighth notes on a beam.
tw::SpritePtr Music() {
  PictureCanvas c(kIcon, kIcon);
  const Color ink = Hex(kInk);
  c.Polygon({{48.f, 30.f}, {104.f, 18.f}, {104.f, 34.f}, {48.f, 46.f}}, Paint::Solid(ink), 2.f);
  c.Line({50.f, 36.f}, {50.f, 92.f}, 8.f, Paint::Solid(ink));
  c.Line({102.f, 26.f}, {102.f, 82.f}, 8.f, Paint::Solid(ink));
  c.Ellipse({38.f, 94.f}, {16.f, 12.f}, Paint::Solid(ink));
  c.Ellipse({90.f, 84.f}, {16.f, 12.f}, Paint::Solid(ink));
  return c.ToSprite("UI/Music");
}

// A loudspeaker with two sound waves.
tw::SpritePtr Sound() {
  PictureCanvas c(kIcon, kIcon);
  const Color ink = Hex(kInk);
  c.Polygon({{18.f, 48.f}, {40.f, 48.f}, {66.f, 24.f}, {66.f, 104.f}, {40.f, 80.f}, {18.f, 80.f}},
            Paint::Solid(ink), 3.f);
  c.Arc({66.f, 64.f}, 22.f, 8.f, -50.f, 50.f, Paint::Solid(ink));
  c.Arc({66.f, 64.f}, 42.f, 8.f, -50.f, 50.f, Paint::Solid(ink));
  return c.ToSprite("UI/Sound");
}

// A globe for the language row.
tw::SpritePtr Globe() {
  PictureCanvas c(kIcon, kIcon);
  const Vec2 o(64.f);
  const Color ink = Hex(kInk);
  c.Circle(o, 50.f, Down(14.f, 0x7FD3FF, 114.f, 0x1E88E5));
  c.Ring(o, 50.f, 7.f, Paint::Solid(ink));
  c.Fill(
      [&](const Vec2& p) {
        const Vec2 d = (p - o) / Vec2(24.f, 50.f);
        return std::abs(std::sqrt(d.x * d.x + d.y * d.y) - 1.f) * 22.f - 3.f;
      },
      Paint::Solid(ink), {0.f, 0.f}, {128.f, 128.f});
  c.Line({14.f, 64.f}, {114.f, 64.f}, 6.f, Paint::Solid(ink));
  c.Line({64.f, 14.f}, {64.f, 114.f}, 6.f, Paint::Solid(ink));
  c.Line({24.f, 40.f}, {104.f, 40.f}, 5.f, Paint::Solid(ink));
  c.Line({24.f, 88.f}, {104.f, 88.f}, 5.f, Paint::Solid(ink));
  return c.ToSprite("UI/Globe");
}

// The on/off switch: a pill track with the knob at one end.
tw::SpritePtr Switch(bool on) {
  PictureCanvas c(192, 96);
  c.RoundRect({2.f, 6.f}, {190.f, 90.f}, 42.f, Solid(on ? 0x2E8B35 : 0x7F8C99));
  c.RoundRect({6.f, 10.f}, {186.f, 86.f}, 38.f, on ? Down(10.f, 0x86E97A, 86.f, 0x4CC247) : Solid(0xB8C3CE));
  const Vec2 knob(on ? 144.f : 48.f, 48.f);
  c.Circle(knob + Vec2(0.f, 3.f), 34.f, Paint::Solid(Color(0.f, 0.f, 0.f, 0.25f)), 5.f);
  c.Circle(knob, 33.f, Paint::Radial(knob - Vec2(8.f), 40.f, Hex(0xFFFFFF), Hex(0xDCE4EC)));
  return c.ToSprite(on ? "UI/SwitchOn" : "UI/SwitchOff");
}

}  // namespace

std::vector<Entry> Shop() {
  std::vector<Entry> out;
  auto add = [&out](const tw::SpritePtr& s) { out.emplace_back(s->name, s); };
  add(Tile(false));
  add(Tile(true));
  add(Close());
  add(Check());
  add(Arrow(false));
  add(Arrow(true));
  add(Music());
  add(Sound());
  add(Globe());
  add(Switch(false));
  add(Switch(true));
  return out;
}

}  // namespace art::pictures
