// Whirlpool skins (swirl discs seen from above) and the direction arrows drawn in front of them.
#include <algorithm>
#include <cmath>

#include "art/MeshBuilder.h"
#include "art/PictureCanvas.h"
#include "art/Pictures.h"

namespace art::pictures {

namespace {

constexpr int kSkinSize = 256;
constexpr int kArrowSize = 128;

// Cubic ease from 0 at e0 to 1 at e1, flat at both ends. The edges must differ, since their gap is
// the divisor. Smooth(0.05, 1, 0.525) gives t = 0.5 and returns 0.5.
float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

// Hue is counted in turns and wrapped first, so the negative angles that atan2 gives are fine.
// Each channel is the same trapezoid shifted round the wheel: for h = 0 the t values are 5, 3 and
// 1, which leaves red at v and drops green and blue to v - v * s.
Color Hsv(float h, float s, float v) {
  h = h - std::floor(h);
  const float k[3] = {5.f, 3.f, 1.f};
  Color c(0.f, 0.f, 0.f, 1.f);
  for (int i = 0; i < 3; ++i) {
    const float t = std::fmod(k[i] + h * 6.f, 6.f);
    c[i] = v - v * s * std::clamp(std::min(t, 4.f - t), 0.f, 1.f);
  }
  return c;
}

// Turns an integer into a repeatable value from 0 to 1, so bubbles and stars land in the same
// places on each run. The maths is unsigned because it relies on wrapping overflow.
float Hash(int seed) {
  uint32_t h = static_cast<uint32_t>(seed) * 747796405u + 2891336453u;
  h = ((h >> ((h >> 28) + 4)) ^ h) * 277803737u;
  return static_cast<float>((h >> 22) ^ h) / 4294967295.f;
}

// Colours are 0xRRGGBB. The arm count has to be whole, or the pattern would not close round the
// circle; twist is how many phase cycles the spiral gains each time the radius grows by a factor
// of e.
struct Swirl {
  const char* name;
  uint32_t deep, mid, arm, crest, rim, eye;
  int arms;
  float twist;
  bool rainbow;
  bool stars;
};

// Shop order: the first is the default.
const Swirl kSwirls[] = {
    {"skin_blue", 0x0A3A8C, 0x1E88E5, 0x6EC6FF, 0xE8F8FF, 0xF4FBFF, 0x06245C, 5, 1.6f, false, false},
    {"skin_green", 0x0B5A3A, 0x27AE60, 0x8BE28B, 0xF0FFF0, 0xF4FFF4, 0x053A24, 4, 1.8f, false, false},
    {"skin_red", 0x7A0E1C, 0xE53935, 0xFF8A80, 0xFFF0EE, 0xFFF5F4, 0x4A0610, 6, 1.4f, false, false},
    {"skin_purple", 0x34106B, 0x7E3FD1, 0xC59CFF, 0xF6EEFF, 0xFAF5FF, 0x1E0742, 5, 2.2f, false, false},
    {"skin_gold", 0x8A4B00, 0xF2A900, 0xFFE066, 0xFFFBE6, 0xFFFBEA, 0x5A2E00, 6, 1.6f, false, true},
    {"skin_pink", 0x8E1F5E, 0xF06292, 0xFFB8D6, 0xFFF2F8, 0xFFF6FA, 0x5A0D38, 4, 1.5f, false, false},
    {"skin_ocean", 0x00404D, 0x0A9396, 0x7FDCD0, 0xE9FFFB, 0xF0FFFC, 0x002A33, 3, 2.0f, false, false},
    {"skin_rainbow", 0x2A1B6E, 0x5B3FC4, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x160C40, 6, 1.8f, true, true},
    {"skin_lava", 0x3A0A00, 0xC2410C, 0xFFB020, 0xFFF1B0, 0xFFE08A, 0x1A0500, 5, 1.7f, false, false},
    {"skin_night", 0x070B2A, 0x1A237E, 0x5C6BC0, 0xC5CAE9, 0xE8EAF6, 0x02030F, 4, 2.0f, false, true},
};

// A swirl disc: dark deep middle, spiral arms with a bright crest on their leading edge, a foam
// rim with a wobbly inner edge, bubbles, and transparent outside.
struct Rgb {
  float r, g, b;
};
Rgb ToRgb(uint32_t hex) {
  return {((hex >> 16) & 255u) / 255.f, ((hex >> 8) & 255u) / 255.f, (hex & 255u) / 255.f};
}
// Does not clamp t: the callers pass coverages that are already within 0 to 1.
Rgb Mix(const Rgb& x, const Rgb& y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t};
}
Rgb Rainbow(float h) {
  const Color c = Hsv(h, 0.7f, 1.f);
  return {c.x, c.y, c.z};
}

// Paints from the bottom up: the shader settles each pixel's base, arms, crest, shadow, rim and
// eye in that order, then bubbles and stars go over it. The index only picks the random seed.
tw::SpritePtr DrawSwirl(const Swirl& s, int index) {
  PictureCanvas c(kSkinSize, kSkinSize);
  const Vec2 center(kSkinSize * 0.5f);
  const float radius = 118.f, eye = 15.f;
  const Rgb deep = ToRgb(s.deep), mid = ToRgb(s.mid), arm = ToRgb(s.arm), crest = ToRgb(s.crest);
  const Rgb rim = ToRgb(s.rim), eyeColor = ToRgb(s.eye);
  const float arms = static_cast<float>(s.arms);
  // Length of the phase gradient at radius 1: arms / 2π along the circle and twist along the
  // radius. For 5 arms and a twist of 1.6 it is about 1.79; dividing by r later gives phase per
  // pixel.
  const float gradScale = std::sqrt(arms * arms / (4.f * kPi * kPi) + s.twist * s.twist);
  // Plain float maths: this runs for every pixel of every skin at start-up.
  c.Shade([&](const Vec2& p) {
    const float qx = p.x - center.x, qy = p.y - center.y;
    const float r = std::sqrt(qx * qx + qy * qy);
    // Skips the costly maths outside the disc. The margin of 2 lies beyond the soft edge, whose
    // alpha reaches zero at radius + 0.5.
    if (r > radius + 2.f) return Color(0.f);
    const float theta = std::atan2(qy, qx);
    const float t = r / radius;
    Rgb col = Mix(deep, mid, Smooth(0.05f, 1.f, t));
    // Arms: a logarithmic spiral, antialiased through the phase gradient (1/r).
    const float rr = std::max(r, 1.f);
    // atan2 jumps by a full turn on the left side, which moves u by exactly the arm count, a whole
    // number, so the fraction taken below shows no seam. Keeping rr at 1 or more holds the
    // logarithm finite at the centre.
    const float u = arms * theta / (2.f * kPi) + s.twist * std::log(rr / radius);
    const float g = gradScale / rr;
    const float f = u - std::floor(u);
    const float half = 0.15f + 0.17f * t;
    const float fade = Smooth(eye * 0.8f, eye * 2.6f, r);
    // The arm is centred on f = 0.5. Dividing the phase distance by g turns it into pixels, so the
    // edge stays about one pixel soft at each radius; the fade hides the arms near the eye, where
    // they crowd together.
    const float armCover = std::clamp(0.5f - (std::fabs(f - 0.5f) - half) / g, 0.f, 1.f) * fade;
    const Rgb armColor =
        s.rainbow ? Rainbow(theta / (2.f * kPi) + 0.35f * t) : Mix(mid, arm, Smooth(0.1f, 0.9f, t));
    col = Mix(col, armColor, armCover);
    // Sits just inside one edge of the arm. At the rim half is 0.32, so the crest is centred on
    // 0.78 and ends near 0.81, clear of the jump from 1 back to 0.
    const float crestAt = 0.5f + half - 0.04f;
    const float crestCover = std::clamp(0.5f - (std::fabs(f - crestAt) - 0.028f) / g, 0.f, 1.f) *
                             Smooth(eye * 1.5f, radius * 0.55f, r);
    col = Mix(col, crest, crestCover * 0.9f);
    // Depth: a shadow under the foam rim.
    col = Mix(col, deep, Smooth(radius - 30.f, radius - 10.f, r) * 0.35f);
    // The foam's inner edge wavers between radius - 14.5 and radius - 3.5. The multipliers 14 and
    // 23 are whole so that the wave meets itself where theta wraps.
    const float inner = radius - 9.f - 3.5f * std::sin(theta * 14.f + 1.3f) - 2.f * std::sin(theta * 23.f);
    col = Mix(col, rim, std::clamp(0.5f + (r - inner), 0.f, 1.f));
    col = Mix(col, eyeColor, std::clamp(0.5f - (r - eye) / 1.5f, 0.f, 1.f));
    col = Mix(col, deep, std::clamp(0.5f - (r - eye * 0.55f) / 3.f, 0.f, 1.f) * 0.6f);
    return Color(col.r, col.g, col.b, std::clamp(0.5f - (r - radius), 0.f, 1.f));
  });
  // Bubbles along the rim, and a few caught in the arms.
  const int seed = 1000 * (index + 1);
  // One bubble per slot of 1/26 turn, moved by at most 0.6 of a slot, so they stay spread out yet
  // look irregular. The offsets added to the seed keep position, size and radius independent of
  // each other.
  for (int k = 0; k < 26; ++k) {
    const float a = 2.f * kPi * (static_cast<float>(k) + Hash(seed + k) * 0.6f) / 26.f;
    const float size = 2.f + Hash(seed + 100 + k) * 2.5f;
    // The bubble's outer edge falls between radius - 5 and radius - 1 whatever its size, so it
    // does not stick out of the disc.
    const float rr = radius - 5.f - size + Hash(seed + 50 + k) * 4.f;
    c.Circle(center + rr * Vec2(std::cos(a), std::sin(a)), size, Paint::Solid(Hex(s.rim)));
  }
  for (int k = 0; k < 14; ++k) {
    const float a = 2.f * kPi * Hash(seed + 200 + k);
    const float rr = 35.f + Hash(seed + 300 + k) * 60.f;
    c.Circle(center + rr * Vec2(std::cos(a), std::sin(a)), 1.5f + Hash(seed + 400 + k) * 1.5f,
             Paint::Solid(Color(tw::Vec3(Hex(s.crest)), 0.7f)));
  }
  if (s.stars) {
    for (int k = 0; k < 9; ++k) {
      const float a = 2.f * kPi * Hash(seed + 500 + k);
      const float rr = 30.f + Hash(seed + 600 + k) * 72.f;
      const float size = 4.f + Hash(seed + 700 + k) * 4.f;
      c.Star(center + rr * Vec2(std::cos(a), std::sin(a)), size, size * 0.3f, 4, 0.f,
             Paint::Solid(Hex(0xFFFFFF)));
    }
  }
  return c.ToSprite(s.name);
}

// Arrows lie flat on the water in front of the whirlpool and point to the top of the picture.
tw::SpritePtr DrawArrow(int index, const std::string& name) {
  // The index matches the position in ArrowNames; case 3 is the default branch, which an index
  // past the end would also get.
  PictureCanvas c(kArrowSize, kArrowSize);
  switch (index) {
    case 0: {
      const std::vector<Vec2> head = {{64.f, 16.f}, {104.f, 96.f}, {64.f, 76.f}, {24.f, 96.f}};
      c.Polygon(head, Paint::Solid(Color(0.04f, 0.2f, 0.45f, 0.35f)), 9.f);
      c.Polygon(head, Paint::Linear({64.f, 16.f}, Hex(0xFFFFFF), {64.f, 96.f}, Hex(0xDDEFFC)), 4.f);
      break;
    }
    case 1: {
      // Three chevrons fading away from the tip.
      const float alpha[] = {1.f, 0.75f, 0.5f};
      // Runs backwards so that the tip chevron, at y = 18 and full strength, is painted last, over
      // the ones at y = 50 and 82.
      for (int k = 2; k >= 0; --k) {
        // Both strokes are drawn opaque on their own layer and faded together. Fading each stroke
        // by itself would let the orange show through the yellow.
        PictureCanvas layer(kArrowSize, kArrowSize);
        const float y = 18.f + 32.f * static_cast<float>(k);
        const std::vector<Vec2> chevron = {{26.f, y + 30.f}, {64.f, y}, {102.f, y + 30.f}};
        layer.Polyline(chevron, 24.f, Paint::Solid(Hex(0xF57C00)));
        layer.Polyline(chevron, 14.f, Paint::Solid(Hex(0xFFD23F)));
        c.Draw(layer, alpha[k]);
      }
      break;
    }
    case 2: {
      const std::vector<Vec2> arrow = {{64.f, 12.f},  {108.f, 60.f}, {82.f, 60.f}, {82.f, 114.f},
                                       {46.f, 114.f}, {46.f, 60.f},  {20.f, 60.f}};
      c.Polygon(arrow, Paint::Solid(Hex(0xFFFFFF)), 7.f);
      c.Polygon(arrow, Paint::Linear({64.f, 12.f}, Hex(0xFFCA28), {64.f, 114.f}, Hex(0xFF5722)), 2.f);
      break;
    }
    default: {
      const std::vector<Vec2> head = {{64.f, 14.f}, {102.f, 90.f}, {64.f, 72.f}, {26.f, 90.f}};
      // The box leaves 16 pixels round the head on the left, right and bottom for the glow, and
      // stops at the picture's edge on top.
      c.Fill([&](const Vec2& p) { return PictureCanvas::PolygonField(p, head) - 6.f; },
             Paint::Solid(Color(tw::Vec3(Hex(0x40E0FF)), 0.55f)), {10.f, 0.f}, {118.f, 106.f}, 12.f);
      c.Polygon(head, Paint::Linear({64.f, 14.f}, Hex(0x6FF7FF), {64.f, 90.f}, Hex(0xE040FB)), 3.f);
      c.Polygon({{64.f, 34.f}, {82.f, 70.f}, {64.f, 62.f}, {46.f, 70.f}},
                Paint::Solid(Color(1.f, 1.f, 1.f, 0.6f)));
      c.Circle({64.f, 100.f}, 6.f, Paint::Solid(Hex(0xE040FB)));
      c.Circle({64.f, 116.f}, 4.f, Paint::Solid(Color(tw::Vec3(Hex(0xE040FB)), 0.7f)));
      break;
    }
  }
  return c.ToSprite(name);
}

}  // namespace

const std::vector<std::string>& SkinNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Swirl& s : kSwirls) n.emplace_back(s.name);
    return n;
  }();
  return names;
}

// The length of this list sets how many recipes ArrowRecipes makes, and each position selects a
// case in DrawArrow, so the two must change together.
const std::vector<std::string>& ArrowNames() {
  static const std::vector<std::string> names = {"arrow_0", "arrow_1", "arrow_2", "arrow_3"};
  return names;
}

// Nothing is drawn here; each recipe draws when called. The index feeds the bubble seed, so
// reordering the table also moves the bubbles of the skins.
std::vector<Recipe> SkinRecipes() {
  std::vector<Recipe> out;
  int index = 0;
  for (const Swirl& s : kSwirls) {
    const int i = index++;
    // Holding the table row by reference is fine because kSwirls lives as long as the program; the
    // index is copied because the loop variable does not.
    out.push_back({std::string("Skin/") + s.name, [&s, i] { return DrawSwirl(s, i); }});
  }
  return out;
}

std::vector<Recipe> ArrowRecipes() {
  std::vector<Recipe> out;
  for (size_t i = 0; i < ArrowNames().size(); ++i) {
    const int k = static_cast<int>(i);
    out.push_back(
        {"Skin/" + ArrowNames()[i], [k] { return DrawArrow(k, ArrowNames()[static_cast<size_t>(k)]); }});
  }
  return out;
}

namespace {
// Draws at once, in recipe order, so Skins and Arrows pay for their whole set in a single call.
std::vector<Entry> DrawAll(const std::vector<Recipe>& recipes) {
  std::vector<Entry> out;
  for (const Recipe& r : recipes) out.emplace_back(r.path, r.draw());
  return out;
}
}  // namespace

std::vector<Entry> Skins() {
  return DrawAll(SkinRecipes());
}

std::vector<Entry> Arrows() {
  return DrawAll(ArrowRecipes());
}

}  // namespace art::pictures
