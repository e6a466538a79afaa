// Interface pictures: panels, buttons and rows (nine-slice), the joystick, and bright icons with
// dark outlines so they read on any background.
#include <algorithm>
#include <cmath>

#include "art/MeshBuilder.h"
#include "art/PictureCanvas.h"
#include "art/Pictures.h"

namespace art::pictures {

namespace {

// Draws the interface sprites in code: nine-slice panels, buttons and rows, the joystick, icons
// and match marks. Each drawer paints shapes onto a PictureCanvas of its own and ends by turning
// it into a named sprite; later shapes cover earlier ones, so the order of calls inside a drawer
// is part of the picture. InterfaceRecipes pairs resource paths with drawers without running them,
// and Interface runs the whole list at once. A path is written both in the recipe and in the
// drawer's result, and the two must agree.
void Sparkle(PictureCanvas& c, const Vec2& at, float size) {
  c.Star(at, size, size * 0.28f, 4, 0.f, Paint::Solid(Hex(0xFFFFFF)));
}

// ---------------------------------------------------------------------------------------------
// Nine-slice pieces

tw::SpritePtr Panel(bool dark) {
  // The 36 pixel border must hold the whole corner: the outer curve starts at 1 and has radius 30,
  // so it ends at 31. Between the borders 96 - 72 = 24 pixels are left to stretch, and these are
  // even in colour. A larger radius needs a larger border, or the curve is stretched with the
  // middle.
  PictureCanvas c(96, 96);
  if (dark) {
    c.RoundRect({1.f, 1.f}, {95.f, 95.f}, 30.f, Solid(0xFFFFFF, 0.22f));
    c.RoundRect({4.f, 4.f}, {92.f, 92.f}, 27.f, Solid(0x102040, 0.86f));
  } else {
    c.RoundRect({1.f, 1.f}, {95.f, 95.f}, 30.f, Solid(0xFFFFFF));
  }
  return c.ToSprite(dark ? "UI/PanelDark" : "UI/Panel", Vec4(36.f));
}

// A chunky pill: the face sits on a darker lip; the face's light top stays in the top border so
// the stretched middle is even.
tw::SpritePtr Button(const std::string& name, uint32_t top, uint32_t face, uint32_t lip, float gloss) {
  PictureCanvas c(128, 96);
  // Lip and face share their top and sides, but the face stops at 84 and the lip at 94, so 10
  // pixels of lip show below. The lip has to be painted first.
  c.RoundRect({2.f, 2.f}, {126.f, 94.f}, 36.f, Solid(lip));
  // The gradient ends at y 38, short of the smallest border of 40, and the curve at the sides also
  // ends at 2 + 36 = 38. Moving either past 40 could bring it into the stretched part.
  c.RoundRect({2.f, 2.f}, {126.f, 84.f}, 36.f, Down(6.f, top, 38.f, face));
  c.RoundRect({16.f, 8.f}, {112.f, 26.f}, 9.f, Paint::Solid(Color(1.f, 1.f, 1.f, gloss)));
  return c.ToSprite(name, Vec4(40.f, 48.f, 40.f, 40.f));
}

tw::SpritePtr Row(bool self) {
  PictureCanvas c(96, 48);
  if (self) {
    c.RoundRect({1.f, 1.f}, {95.f, 47.f}, 14.f, Solid(0xFFFFFF));
    c.RoundRect({4.f, 4.f}, {92.f, 44.f}, 11.f, Solid(0xFFC23A));
  } else {
    // Nearly opaque: ships, rocks and bright water behind a row must not show through its text.
    c.RoundRect({1.f, 1.f}, {95.f, 47.f}, 14.f, Solid(0xFFFFFF, 0.3f));
    c.RoundRect({3.f, 3.f}, {93.f, 45.f}, 12.f, Solid(0x0A1E3C, 0.94f));
  }
  return c.ToSprite(self ? "UI/RowSelf" : "UI/RowNormal", Vec4(18.f));
}

// ---------------------------------------------------------------------------------------------
// Plain shapes

tw::SpritePtr Plain(const std::string& name) {
  if (name == "UI/White") {
    PictureCanvas c(4, 4);
    c.Shade([](const Vec2&) { return Color(1.f); });
    return c.ToSprite(name);
  }
  if (name == "UI/Shadow") {
    PictureCanvas c(64, 64);
    c.Circle({32.f, 32.f}, 31.f, Paint::Radial({32.f, 32.f}, 31.f, Color(0.f, 0.f, 0.f, 0.55f), Color(0.f)));
    return c.ToSprite(name);
  }
  // Whatever is not matched above comes here, and whatever is not the ring becomes a filled disc,
  // so an unknown name gives a disc under that name and no error. UI/Circle relies on this.
  PictureCanvas c(64, 64);
  if (name == "UI/Ring")
    c.Ring({32.f, 32.f}, 28.f, 6.f, Solid(0xFFFFFF));
  else
    c.Circle({32.f, 32.f}, 31.f, Solid(0xFFFFFF));
  return c.ToSprite(name);
}

tw::SpritePtr JoystickBase() {
  PictureCanvas c(256, 256);
  const Vec2 o(128.f);
  c.Circle(o, 116.f, Solid(0xFFFFFF, 0.12f));
  c.Ring(o, 111.f, 10.f, Solid(0xFFFFFF, 0.6f));
  for (int k = 0; k < 4; ++k) {
    const float a = kPi * 0.5f * static_cast<float>(k);
    // The side vector is d turned by a quarter, so one formula draws all four arrowheads. For k =
    // 0, d is (1, 0) and side is (0, 1): the tip lies at (226, 128) and the base corners at (212,
    // 140) and (212, 116).
    const Vec2 d(std::cos(a), std::sin(a)), side(-d.y, d.x);
    c.Polygon({o + d * 98.f, o + d * 84.f + side * 12.f, o + d * 84.f - side * 12.f}, Solid(0xFFFFFF, 0.55f),
              2.f);
  }
  return c.ToSprite("UI/JoystickBase");
}

tw::SpritePtr JoystickKnob() {
  PictureCanvas c(kIcon, kIcon);
  c.Circle({64.f, 68.f}, 50.f, Paint::Solid(Color(0.f, 0.f, 0.f, 0.25f)), 8.f);
  c.Circle({64.f, 62.f}, 50.f, Paint::Radial({54.f, 48.f}, 60.f, Hex(0xFFFFFF), Hex(0xD6E2EE)));
  c.Ring({64.f, 62.f}, 47.f, 3.f, Solid(0xFFFFFF, 0.9f));
  return c.ToSprite("UI/JoystickKnob");
}

// ---------------------------------------------------------------------------------------------
// Icons

tw::SpritePtr Coin() {
  PictureCanvas c(kIcon, kIcon);
  const Vec2 o(64.f);
  c.Circle(o, 60.f, Solid(0xB8730A));
  c.Circle(o, 56.f, Down(8.f, 0xFFD54A, 120.f, 0xF0A000));
  c.Circle(o, 44.f, Paint::Radial({56.f, 52.f}, 50.f, Hex(0xFFEC8F), Hex(0xFFC21A)));
  c.Ring(o, 44.f, 3.f, Solid(0xE09A00));
  c.Star({64.f, 67.f}, 25.f, 10.f, 5, 0.f, Solid(0xF2A600), 2.f);
  c.Arc(o, 50.f, 5.f, 195.f, 250.f, Solid(0xFFFFFF, 0.75f));
  return c.ToSprite("UI/Coin");
}

tw::SpritePtr Shell() {
  PictureCanvas c(kIcon, kIcon);
  const Vec2 hinge(64.f, 104.f);
  // A distance-like field, negative inside the shell and positive outside. It is the larger of two
  // terms, so a point must be inside both the scalloped rim and the wedge to be filled.
  auto fan = [hinge](const Vec2& p) {
    const Vec2 v = p - hinge;
    const float d = glm::length(v);
    const float rel = std::atan2(v.y, v.x) * 180.f / kPi + 90.f;  // 0 is straight up
    // The rim swings between 68 and 74 pixels from the hinge, with a peak every 17 degrees. At rel
    // 0 or 17 the cosine is 1 or -1 and gives 74; at 8.5 it is 0 and gives 68. The ribs below use
    // the same 17 degree step, so each one runs towards a peak.
    const float edge = 68.f + 6.f * std::fabs(std::cos(rel * kPi / 17.f));
    // The angle past 54 degrees is turned into an arc length so that it compares with pixels: at
    // rel 64 and d 60 it is 10 degrees, about 10.5 pixels outside. The floor of 6 keeps the term
    // from shrinking to zero at the hinge, where all directions meet.
    const float side = (std::fabs(rel) - 54.f) * kPi / 180.f * std::max(d, 6.f);
    return std::max(d - edge, side);
  };
  OutlinedRect(c, {46.f, 96.f}, {82.f, 114.f}, Vec4(6.f), Solid(0xF48484), Hex(0xC2474F), 4.f);
  // Taking 4 from the field grows the shape by about 4 pixels. Painted first, it is left as an
  // outline once the true shape covers it.
  c.Fill([&](const Vec2& p) { return fan(p) - 4.f; }, Solid(0xC2474F), {0.f, 0.f}, {128.f, 128.f});
  c.Fill(fan, Down(22.f, 0xFFE0D0, 104.f, 0xFF8A80), {0.f, 0.f}, {128.f, 128.f});
  for (int k = -3; k <= 3; ++k) {
    const float a = (-90.f + 17.f * static_cast<float>(k)) * kPi / 180.f;
    const Vec2 d(std::cos(a), std::sin(a));
    c.Line(hinge + d * 16.f, hinge + d * 62.f, 3.f, Solid(0xE0646A, 0.65f));
  }
  Sparkle(c, {44.f, 50.f}, 7.f);
  return c.ToSprite("UI/Shell");
}

tw::SpritePtr CrownIcon() {
  PictureCanvas c(kIcon, kIcon);
  const Color outline = Hex(0xB36B00);
  const std::vector<Vec2> body = {{18.f, 98.f}, {14.f, 42.f},  {40.f, 66.f}, {64.f, 26.f},
                                  {88.f, 66.f}, {114.f, 42.f}, {110.f, 98.f}};
  OutlinedPolygon(c, body, Down(30.f, 0xFFE066, 98.f, 0xFFB300), outline, 5.f, 2.f);
  for (const Vec2& tip : {Vec2(14.f, 40.f), Vec2(64.f, 24.f), Vec2(114.f, 40.f)})
    OutlinedCircle(c, tip, 7.f, Solid(0xFFE57F), outline, 4.f);
  c.RoundRect({20.f, 80.f}, {108.f, 98.f}, 3.f, Solid(0xF5A300));
  c.Circle({64.f, 89.f}, 6.f, Solid(0xE53935));
  c.Circle({40.f, 89.f}, 4.5f, Solid(0x1E88E5));
  c.Circle({88.f, 89.f}, 4.5f, Solid(0x1E88E5));
  Sparkle(c, {38.f, 50.f}, 6.f);
  return c.ToSprite("UI/Crown");
}

// Medals with their place drawn as a thick stroke figure.
tw::SpritePtr Medal(int place) {
  PictureCanvas c(kIcon, kIcon);
  struct Metal {
    uint32_t light, main, dark;
  };
  const Metal metals[] = {
      {0xFFE680, 0xFFC629, 0xB8730A}, {0xF4F6F9, 0xC9D0D9, 0x6B7785}, {0xF5B07A, 0xD9823F, 0x7A3F12}};
  // Only the metal is clamped; the figure and the sprite name use place as given. So 4 would give
  // a bronze medal with the figure 3, named UI/Rank4. The recipes pass 1 to 3.
  const Metal& m = metals[std::clamp(place, 1, 3) - 1];
  c.Polygon({{32.f, 0.f}, {58.f, 0.f}, {76.f, 46.f}, {50.f, 46.f}}, Solid(0xE53935));
  c.Polygon({{70.f, 0.f}, {96.f, 0.f}, {78.f, 46.f}, {52.f, 46.f}}, Solid(0x1E88E5));
  c.Polygon({{58.f, 0.f}, {70.f, 0.f}, {64.f, 16.f}}, Solid(0x1565C0));
  const Vec2 o(64.f, 80.f);
  OutlinedCircle(c, o, 38.f, Down(44.f, m.light, 118.f, m.main), Hex(m.dark), 4.f);
  c.Ring(o, 29.f, 3.f, Paint::Solid(Hex(m.dark, 0.45f)));
  const Paint ink = Paint::Solid(Hex(m.dark));
  const float w = 9.f;
  if (place == 1) {
    c.Polyline({{55.f, 68.f}, {66.f, 61.f}, {66.f, 98.f}}, w, ink);
  } else if (place == 2) {
    // Angles are in degrees, with 270 pointing up because y grows downward. This arc runs from the
    // left over the top to 380, the same as 20, and ends at (64 + 10 cos 20, 71 + 10 sin 20) =
    // (73.4, 74.4). That is the first point of the polyline, so the stroke has no gap; move both
    // together.
    c.Arc({64.f, 71.f}, 10.f, w, 190.f, 380.f, ink);
    c.Polyline({{73.4f, 74.4f}, {54.f, 97.f}, {75.f, 97.f}}, w, ink);
  } else {
    c.Arc({63.f, 70.f}, 8.5f, w, 200.f, 450.f, ink);
    c.Arc({63.f, 87.f}, 10.f, w, 270.f, 520.f, ink);
  }
  c.Arc(o, 33.f, 4.f, 200.f, 250.f, Solid(0xFFFFFF, 0.7f));
  return c.ToSprite("UI/Rank" + std::to_string(place));
}

void ChestBody(PictureCanvas& c, const Color& outline) {
  const Vec2 lo(14.f, 60.f), hi(114.f, 112.f);
  const Vec4 radii(4.f, 4.f, 12.f, 12.f);
  OutlinedRect(c, lo, hi, radii, Down(60.f, 0xC06A30, 112.f, 0x8E4A1E), outline, 5.f);
  for (float x : {30.f, 86.f})
    c.Fill(
        [&](const Vec2& p) {
          return std::max(PictureCanvas::RoundRectField(p, lo, hi, radii),
                          PictureCanvas::RoundRectField(p, {x, 0.f}, {x + 12.f, 128.f}, Vec4(0.f)));
        },
        Solid(0xFFC61A), lo, hi);
}

tw::SpritePtr ChestIcon(bool open) {
  PictureCanvas c(kIcon, kIcon);
  const Color outline = Hex(0x5A2E12);
  if (open) {
    c.Circle({64.f, 58.f}, 60.f, Paint::Radial({64.f, 58.f}, 60.f, Hex(0xFFF59D, 0.95f), Hex(0xFFF59D, 0.f)));
    OutlinedRect(c, {20.f, 20.f}, {108.f, 46.f}, Vec4(10.f, 10.f, 3.f, 3.f), Solid(0x6E3517), outline, 5.f);
    c.RoundRect({20.f, 40.f}, {108.f, 46.f}, 2.f, Solid(0xFFC61A));
    OutlinedRect(c, {18.f, 48.f}, {110.f, 64.f}, Vec4(3.f), Solid(0x3E1C0A), outline, 3.f);
    // The coins reach down to y 64 + 9 = 73 and the body starts at 60, so the body must be painted
    // after them for the coins to look as if they lie inside.
    const Vec2 coins[] = {{38.f, 58.f}, {54.f, 50.f}, {72.f, 52.f}, {90.f, 58.f},
                          {63.f, 61.f}, {46.f, 63.f}, {81.f, 64.f}};
    for (const Vec2& p : coins) {
      OutlinedCircle(c, p, 9.f, Down(p.y - 9.f, 0xFFE066, p.y + 9.f, 0xF5A300), Hex(0xB8730A), 2.5f);
    }
    ChestBody(c, outline);
    OutlinedRect(c, {54.f, 62.f}, {74.f, 84.f}, Vec4(4.f), Solid(0xFFC61A), outline, 3.f);
    Sparkle(c, {28.f, 30.f}, 8.f);
    Sparkle(c, {102.f, 24.f}, 6.f);
    Sparkle(c, {66.f, 12.f}, 9.f);
  } else {
    OutlinedRect(c, {14.f, 26.f}, {114.f, 62.f}, Vec4(26.f, 26.f, 3.f, 3.f),
                 Down(26.f, 0xD07C40, 62.f, 0xA85A2A), outline, 5.f);
    for (float x : {30.f, 86.f})
      c.Fill(
          [&](const Vec2& p) {
            // The larger of two fields keeps only their overlap, so the strap is cut to the lid.
            // The lid's corner of radius 26 curves until x 14 + 26 = 40 and the left strap spans
            // 30 to 42; uncut, its top would stick out past the curve.
            return std::max(
                PictureCanvas::RoundRectField(p, {14.f, 26.f}, {114.f, 62.f}, Vec4(26.f, 26.f, 3.f, 3.f)),
                PictureCanvas::RoundRectField(p, {x, 0.f}, {x + 12.f, 128.f}, Vec4(0.f)));
          },
          Solid(0xFFC61A), {14.f, 26.f}, {114.f, 62.f});
    ChestBody(c, outline);
    // The lid ends at 62 and the body starts at 60; this band from 56 to 64 covers the joint. The
    // lock goes over the band, and the keyhole over the lock.
    OutlinedRect(c, {12.f, 56.f}, {116.f, 64.f}, Vec4(2.f), Solid(0xFFC61A), outline, 3.f);
    OutlinedRect(c, {54.f, 54.f}, {74.f, 80.f}, Vec4(4.f), Solid(0xFFD54A), outline, 3.f);
    c.Circle({64.f, 64.f}, 3.5f, Paint::Solid(outline));
    c.RoundRect({62.5f, 64.f}, {65.5f, 72.f}, 1.f, Paint::Solid(outline));
    c.Arc({64.f, 60.f}, 40.f, 4.f, 215.f, 250.f, Solid(0xFFFFFF, 0.35f));
  }
  return c.ToSprite(open ? "UI/ChestOpen" : "UI/Chest");
}

tw::SpritePtr Timer() {
  PictureCanvas c(kIcon, kIcon);
  const Color outline = Hex(0x1B3A5C);
  const Vec2 o(64.f, 72.f);
  OutlinedRect(c, {52.f, 6.f}, {76.f, 18.f}, Vec4(4.f), Solid(0xFF7043), outline, 4.f);
  OutlinedRect(c, {59.f, 16.f}, {69.f, 26.f}, Vec4(1.f), Solid(0x90A4AE), outline, 3.f);
  c.Polygon({{98.f, 26.f}, {108.f, 36.f}, {100.f, 44.f}, {90.f, 34.f}}, Paint::Solid(outline), 3.f);
  OutlinedCircle(c, o, 48.f, Down(24.f, 0x4FC3F7, 120.f, 0x0288D1), outline, 5.f);
  c.Circle(o, 38.f, Solid(0xFFFFFF));
  for (int k = 0; k < 12; ++k) {
    const float a = kPi / 6.f * static_cast<float>(k);
    const Vec2 d(std::cos(a), std::sin(a));
    const float inner = k % 3 == 0 ? 26.f : 30.f;
    c.Line(o + d * inner, o + d * 33.f, k % 3 == 0 ? 4.f : 2.5f, Solid(0x90A4AE));
  }
  c.Fill(
      [&](const Vec2& p) {
        const Vec2 q = p - o;
        const float r = glm::length(q) - 24.f;
        const float a = std::atan2(q.y, q.x) * 180.f / kPi;  // the last quarter, top to right
        // Outside the quarter the large value wins and the point stays empty; inside, the result
        // is the radius term, but at least -0.5. At (10, -10) from the centre the angle is -45 and
        // the result -0.5, filled; at (-10, -10) the angle is -135 and the result 99.5, empty. The
        // straight sides get no distance of their own, and the two hands painted later lie along
        // them.
        const float wedge = (a >= -90.f && a <= 0.f) ? 0.f : 100.f;
        return std::max(r, wedge - 0.5f);
      },
      Solid(0xFF7043, 0.35f), o - Vec2(26.f), o + Vec2(26.f));
  c.Line(o, o + Vec2(0.f, -26.f), 6.f, Paint::Solid(outline));
  c.Line(o, o + Vec2(18.f, 0.f), 6.f, Solid(0xE53935));
  c.Circle(o, 5.f, Paint::Solid(outline));
  return c.ToSprite("UI/Timer");
}

tw::SpritePtr Skull() {
  PictureCanvas c(kIcon, kIcon);
  const Color ink = Hex(0x2B2B3A);
  const Vec2 head(64.f, 54.f);
  const Vec2 jawLo(40.f, 70.f), jawHi(88.f, 110.f);
  // The smaller of two fields is their union, so skull and jaw become one shape. The outline then
  // follows the outer edge only, with no line where the jaw, from y 70, runs into the head, which
  // reaches down to 96.
  auto shape = [&](const Vec2& p) {
    return std::min(PictureCanvas::CircleField(p, head, 42.f),
                    PictureCanvas::RoundRectField(p, jawLo, jawHi, Vec4(12.f)));
  };
  c.Fill([&](const Vec2& p) { return shape(p) - 5.f; }, Paint::Solid(ink), {0.f, 0.f}, {128.f, 128.f});
  c.Fill(shape, Down(20.f, 0xFFFFFF, 110.f, 0xD5DBE3), {0.f, 0.f}, {128.f, 128.f});
  c.Ellipse({47.f, 60.f}, {12.f, 13.f}, Paint::Solid(ink));
  c.Ellipse({81.f, 60.f}, {12.f, 13.f}, Paint::Solid(ink));
  c.Polygon({{64.f, 74.f}, {58.f, 85.f}, {70.f, 85.f}}, Paint::Solid(ink), 1.f);
  c.Line({46.f, 94.f}, {82.f, 94.f}, 3.f, Paint::Solid(ink));
  for (float x : {54.f, 64.f, 74.f}) c.Line({x, 94.f}, {x, 108.f}, 3.f, Paint::Solid(ink));
  c.Arc(head, 34.f, 5.f, 205.f, 245.f, Solid(0xFFFFFF, 0.9f));
  return c.ToSprite("UI/Skull");
}

tw::SpritePtr Speed() {
  PictureCanvas c(kIcon, kIcon);
  const std::vector<Vec2> bolt = {{76.f, 8.f},   {32.f, 72.f}, {60.f, 72.f}, {48.f, 120.f},
                                  {100.f, 50.f}, {71.f, 50.f}, {88.f, 8.f}};
  OutlinedPolygon(c, bolt, Down(8.f, 0xFFF59D, 120.f, 0xFFB300), Hex(0xE65100), 5.f);
  // Only the first pair is spelled out: the list takes its element type from it, and the bare
  // braces after it convert to that type. Without it the loop would not compile.
  for (auto [a, b] : {std::pair{Vec2(12.f, 44.f), Vec2(28.f, 44.f)},
                      {Vec2(6.f, 64.f), Vec2(24.f, 64.f)},
                      {Vec2(12.f, 84.f), Vec2(26.f, 84.f)}})
    c.Line(a, b, 6.f, Solid(0x4FC3F7));
  c.Polygon({{76.f, 18.f}, {58.f, 46.f}, {64.f, 46.f}}, Solid(0xFFFFFF, 0.7f));
  return c.ToSprite("UI/Speed");
}

tw::SpritePtr Gem() {
  PictureCanvas c(kIcon, kIcon);
  const Vec2 a(14.f, 50.f), b(40.f, 22.f), cc(88.f, 22.f), d(114.f, 50.f), t(64.f, 22.f);
  const Vec2 m1(50.f, 50.f), m2(78.f, 50.f), p(64.f, 114.f);
  OutlinedPolygon(c, {b, cc, d, p, a}, Solid(0x9B4DFF), Hex(0x4A148C), 5.f, 1.f);
  c.Polygon({a, b, m1}, Solid(0xC48BFF));
  c.Polygon({b, t, m1}, Solid(0xDDB8FF));
  c.Polygon({t, m2, m1}, Solid(0xEBD6FF));
  c.Polygon({t, cc, m2}, Solid(0xC48BFF));
  c.Polygon({cc, d, m2}, Solid(0xA865FF));
  c.Polygon({a, m1, p}, Solid(0x8E3BF5));
  c.Polygon({m1, m2, p}, Solid(0xA45BFF));
  c.Polygon({m2, d, p}, Solid(0x7B2FE0));
  Sparkle(c, {42.f, 36.f}, 8.f);
  return c.ToSprite("UI/Gem");
}

tw::SpritePtr AdIcon() {
  PictureCanvas c(kIcon, kIcon);
  OutlinedRect(c, {14.f, 28.f}, {114.f, 100.f}, Vec4(18.f), Down(28.f, 0xFFFFFF, 100.f, 0xDCEBF7),
               Hex(0x1B3A5C), 5.f);
  c.Polygon({{54.f, 46.f}, {54.f, 82.f}, {84.f, 64.f}}, Solid(0xFF5252), 4.f);
  return c.ToSprite("UI/AdIcon");
}

// ---------------------------------------------------------------------------------------------
// Match cues: each mark has its own shape (circle, triangle, diamond), so that it reads without
// telling colours apart.

tw::SpritePtr PauseIcon() {
  PictureCanvas c(kIcon, kIcon);
  OutlinedCircle(c, {64.f, 64.f}, 54.f, Solid(0x102040, 0.9f), Hex(0xFFFFFF, 0.85f), 5.f);
  c.RoundRect({42.f, 36.f}, {58.f, 92.f}, 4.f, Solid(0xFFFFFF));
  c.RoundRect({70.f, 36.f}, {86.f, 92.f}, 4.f, Solid(0xFFFFFF));
  return c.ToSprite("UI/Pause");
}

// Can be swallowed: a green disc with a downward chevron (into the whirlpool).
tw::SpritePtr MarkPrey() {
  PictureCanvas c(kIcon, kIcon);
  OutlinedCircle(c, {64.f, 64.f}, 50.f, Solid(0x43C64A), Hex(0x14451A), 6.f);
  c.Polyline({{40.f, 50.f}, {64.f, 78.f}, {88.f, 50.f}}, 12.f, Solid(0xFFFFFF));
  return c.ToSprite("UI/MarkPrey");
}

// Swallows the player: a red warning triangle with an exclamation mark.
tw::SpritePtr MarkThreat() {
  PictureCanvas c(kIcon, kIcon);
  OutlinedPolygon(c, {{64.f, 10.f}, {120.f, 112.f}, {8.f, 112.f}}, Solid(0xF03A2E), Hex(0x5A0D08), 6.f, 2.f);
  c.RoundRect({57.f, 40.f}, {71.f, 82.f}, 5.f, Solid(0xFFFFFF));
  c.Circle({64.f, 96.f}, 8.f, Solid(0xFFFFFF));
  return c.ToSprite("UI/MarkThreat");
}

// Neither swallows the other: a grey diamond with an equals sign.
tw::SpritePtr MarkEven() {
  PictureCanvas c(kIcon, kIcon);
  OutlinedPolygon(c, {{64.f, 8.f}, {120.f, 64.f}, {64.f, 120.f}, {8.f, 64.f}}, Solid(0x9AA6B2), Hex(0x2B3440),
                  6.f, 1.f);
  c.RoundRect({40.f, 48.f}, {88.f, 58.f}, 3.f, Solid(0xFFFFFF));
  c.RoundRect({40.f, 70.f}, {88.f, 80.f}, 3.f, Solid(0xFFFFFF));
  return c.ToSprite("UI/MarkEven");
}

// Too big to swallow: a ring with a bar across.
tw::SpritePtr MarkTooBig() {
  PictureCanvas c(kIcon, kIcon);
  c.Circle({64.f, 64.f}, 58.f, Solid(0x3A1010));
  c.Circle({64.f, 64.f}, 52.f, Solid(0xFFFFFF));
  c.Ring({64.f, 64.f}, 44.f, 12.f, Solid(0xE53935));
  // Each end of the bar is 30 x 1.414 = 42.4 pixels from the centre, close to the ring's radius of
  // 44, so bar and ring join into one sign.
  c.Line({34.f, 34.f}, {94.f, 94.f}, 12.f, Solid(0xE53935));
  return c.ToSprite("UI/MarkTooBig");
}

// An arrow pointing right, turned to point at what lies off screen.
tw::SpritePtr EdgeArrow() {
  PictureCanvas c(kIcon, kIcon);
  OutlinedPolygon(c, {{20.f, 24.f}, {116.f, 64.f}, {20.f, 104.f}, {40.f, 64.f}}, Solid(0xFFFFFF),
                  Hex(0x102040), 6.f, 1.f);
  return c.ToSprite("UI/EdgeArrow");
}

}  // namespace

std::vector<Recipe> InterfaceRecipes() {
  std::vector<Recipe> out;
  auto add = [&out](const char* path, std::function<tw::SpritePtr()> draw) {
    out.push_back({path, std::move(draw)});
  };
  add("UI/Panel", [] { return Panel(false); });
  add("UI/PanelDark", [] { return Panel(true); });
  add("UI/Button", [] { return Button("UI/Button", 0xFFFFFF, 0xF2F5F8, 0xC5CED8, 0.f); });
  add("UI/ButtonGreen", [] { return Button("UI/ButtonGreen", 0x86E97A, 0x4CC247, 0x2E8B35, 0.3f); });
  add("UI/ButtonOrange", [] { return Button("UI/ButtonOrange", 0xFFC65C, 0xFF9A1F, 0xD9660A, 0.3f); });
  add("UI/ButtonRed", [] { return Button("UI/ButtonRed", 0xFF8A80, 0xE53935, 0xA61B1B, 0.25f); });
  add("UI/RowNormal", [] { return Row(false); });
  add("UI/RowSelf", [] { return Row(true); });
  // The lambda copies the pointer rather than referring to the loop variable, and the pointer
  // leads to a string literal, which lives as long as the program. So the recipe stays valid after
  // this function returns.
  for (const char* name : {"UI/Circle", "UI/Ring", "UI/White", "UI/Shadow"})
    add(name, [name] { return Plain(name); });
  add("UI/JoystickBase", JoystickBase);
  add("UI/JoystickKnob", JoystickKnob);
  add("UI/Coin", Coin);
  add("UI/Shell", Shell);
  add("UI/Crown", CrownIcon);
  add("UI/Rank1", [] { return Medal(1); });
  add("UI/Rank2", [] { return Medal(2); });
  add("UI/Rank3", [] { return Medal(3); });
  add("UI/Chest", [] { return ChestIcon(false); });
  add("UI/ChestOpen", [] { return ChestIcon(true); });
  add("UI/Timer", Timer);
  add("UI/Skull", Skull);
  add("UI/Speed", Speed);
  add("UI/Gem", Gem);
  add("UI/AdIcon", AdIcon);
  add("UI/Pause", PauseIcon);
  add("UI/MarkPrey", MarkPrey);
  add("UI/MarkThreat", MarkThreat);
  add("UI/MarkEven", MarkEven);
  add("UI/MarkTooBig", MarkTooBig);
  add("UI/EdgeArrow", EdgeArrow);
  return out;
}

// Draws everything in one go, in recipe order. Use the recipes directly where the work has to be
// spread out. No result is kept here, so a second call runs all the drawers again.
std::vector<Entry> Interface() {
  std::vector<Entry> out;
  for (const Recipe& r : InterfaceRecipes()) out.emplace_back(r.path, r.draw());
  return out;
}

}  // namespace art::pictures
