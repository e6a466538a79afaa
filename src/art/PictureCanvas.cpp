/*
 * Paints anti-aliased shapes into a float RGBA buffer and turns the result into 8-bit images and
 * sprites. Shape calls end in Fill, which turns a distance into coverage and passes it to
 * Composite; Shade uses Composite at full coverage, and Draw blends a finished layer itself. These
 * steps update a running hash before touching pixels, so the order of calls shapes both the
 * picture and the hash. A canvas created while a DryRun is alive holds no pixels and gathers only
 * the hash, which ToSprite reports to the innermost DryRun.
 */
#include "art/PictureCanvas.h"

#include <algorithm>
#include <cmath>

#include "art/MeshBuilder.h"

namespace art {

using tw::Color;
using tw::Vec2;
using tw::Vec4;

namespace {
// Multiplier applied after each byte in Mix; changing it changes the recipe hashes.
constexpr uint64_t kHashPrime = 1099511628211ull;

// Innermost live DryRun, or null when drawing is real. The canvas constructor reads it to choose
// its mode, and ToSprite reads it again to know where to report.
PictureCanvas::DryRun* g_dryRun = nullptr;

void Bounds(const std::vector<Vec2>& points, Vec2& lo, Vec2& hi) {
  // Starting at the first point rather than at zero keeps the box of a far-off shape from
  // stretching back to (0, 0). An empty list gives a zero box.
  lo = hi = points.empty() ? Vec2(0.f) : points[0];
  for (const Vec2& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Paint

Paint Solid(uint32_t rgb, float alpha) {
  return Paint::Solid(Hex(rgb, alpha));
}

// Both ramp points share x = 0, so the colour is constant along a row; above `top` and below
// `bottom` the end colours hold.
Paint Down(float top, uint32_t a, float bottom, uint32_t b) {
  return Paint::Linear({0.f, top}, Hex(a), {0.f, bottom}, Hex(b));
}

Paint Down(float top, const Color& a, float bottom, const Color& b) {
  return Paint::Linear({0.f, top}, a, {0.f, bottom}, b);
}

Paint Paint::Solid(const Color& color) {
  Paint p;
  // At never reads b for this kind, but Mix hashes it whatever the kind, so it follows the colour
  // too.
  p.a = p.b = color;
  return p;
}

Paint Paint::Linear(const Vec2& from, const Color& a, const Vec2& to, const Color& b) {
  Paint p;
  p.kind = Kind::Linear;
  p.a = a;
  p.b = b;
  p.from = from;
  p.to = to;
  return p;
}

Paint Paint::Radial(const Vec2& center, float radius, const Color& inner, const Color& outer) {
  Paint p;
  p.kind = Kind::Radial;
  p.a = inner;
  p.b = outer;
  p.from = center;
  p.to = Vec2(radius, 0.f);
  return p;
}

// Reduces the position to t in 0..1 and blends all four channels, alpha included, as straight
// colour. On a Down ramp from 26 to 214, the height y = 120 gives t = 94 / 188 = 0.5.
Color Paint::At(const Vec2& p) const {
  if (kind == Kind::Solid) return a;
  float t = 0.f;
  if (kind == Kind::Linear) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float len2 = dx * dx + dy * dy;
    // Projection on the ramp's axis. Coinciding end points would divide by zero, so they yield t =
    // 0 and thus colour a everywhere.
    t = len2 > 0.f ? ((p.x - from.x) * dx + (p.y - from.y) * dy) / len2 : 0.f;
  } else {
    const float dx = p.x - from.x, dy = p.y - from.y;
    // A radius of zero or less likewise gives the inner colour everywhere.
    t = to.x > 0.f ? std::sqrt(dx * dx + dy * dy) / to.x : 0.f;
  }
  t = std::clamp(t, 0.f, 1.f);
  const float* ca = &a.x;
  const float* cb = &b.x;
  return {ca[0] + (cb[0] - ca[0]) * t, ca[1] + (cb[1] - ca[1]) * t, ca[2] + (cb[2] - ca[2]) * t,
          ca[3] + (cb[3] - ca[3]) * t};
}

// ---------------------------------------------------------------------------------------------
// Canvas

PictureCanvas::DryRun::DryRun() : _outer(g_dryRun) {
  // Dry runs nest: the enclosing one waits in _outer and the destructor puts it back, so they must
  // end in the reverse order of their start, as scoped locals do.
  g_dryRun = this;
}

PictureCanvas::DryRun::~DryRun() {
  g_dryRun = _outer;
}

PictureCanvas::PictureCanvas(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _dry(g_dryRun != nullptr) {
  // The mode is fixed here for the canvas's life. Sides below 1 were raised to 1, and the product
  // is taken in size_t so that it cannot overflow int.
  if (!_dry) _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0.f);
  // The size opens the hash, so equal shapes on canvases of different size do not start from the
  // same value.
  Mix(&_width, sizeof _width);
  Mix(&_height, sizeof _height);
}

// Folds raw bytes in order, wrapping at 64 bits. Each byte acts on the result of those before it,
// so the sequence of steps matters as well as their content.
void PictureCanvas::Mix(const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) _recipe = (_recipe ^ bytes[i]) * kHashPrime;
}

// Fields go in one by one, which keeps any padding in the struct, whose bytes have no defined
// value, out of the hash.
void PictureCanvas::Mix(const Paint& paint) {
  Mix(&paint.kind, sizeof paint.kind);
  Mix(&paint.a, sizeof paint.a);
  Mix(&paint.b, sizeof paint.b);
  Mix(&paint.from, sizeof paint.from);
  Mix(&paint.to, sizeof paint.to);
}

// Source-over blend of a straight colour on a premultiplied pixel: the colour is multiplied by its
// alpha here, so callers must not do it first. Opaque white at coverage 0.5 on a clear pixel
// stores 0.5 in all channels; the same again gives 0.75.
void PictureCanvas::Composite(int x, int y, const Color& color, float coverage) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  const float* c = &color.x;
  const float a = std::clamp(c[3] * coverage, 0.f, 1.f);
  if (a <= 0.f) return;
  float* d = &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
  const float keep = 1.f - a;
  d[0] = c[0] * a + d[0] * keep;
  d[1] = c[1] * a + d[1] * keep;
  d[2] = c[2] * a + d[2] * keep;
  d[3] = a + d[3] * keep;
}

void PictureCanvas::Fill(const Field& field, const Paint& paint, const Vec2& lo, const Vec2& hi,
                         float softness) {
  // Hashing comes before the dry exit, so that a dry run and a real one reach the same value.
  Mix(paint);
  Mix(&lo, sizeof lo);
  Mix(&hi, sizeof hi);
  Mix(&softness, sizeof softness);
  if (_dry) return;
  // The floor keeps the division below finite; softness 0 then gives a nearly hard edge.
  const float s = std::max(softness, 0.01f);
  // Blur reaches s / 2 beyond the edge, so this margin covers it and callers need only pass the
  // box of the shape itself.
  const float pad = s + 1.f;
  // Clipped to the canvas. A box wholly outside leaves the start beyond the end, and the loops do
  // not run.
  const int x0 = std::max(0, static_cast<int>(std::floor(lo.x - pad)));
  const int y0 = std::max(0, static_cast<int>(std::floor(lo.y - pad)));
  const int x1 = std::min(_width - 1, static_cast<int>(std::ceil(hi.x + pad)));
  const int y1 = std::min(_height - 1, static_cast<int>(std::ceil(hi.y + pad)));
  const bool solid = paint.kind == Paint::Kind::Solid;
  Vec2 p;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      p.x = static_cast<float>(x) + 0.5f;
      p.y = static_cast<float>(y) + 0.5f;
      // Coverage is 0.5 on the edge, 1 from s / 2 inside and 0 from s / 2 outside. With s = 1, a
      // pixel centre 0.25 outside gets 0.25.
      const float coverage = std::clamp(0.5f - field(p) / s, 0.f, 1.f);
      if (coverage > 0.f) Composite(x, y, solid ? paint.a : paint.At(p), coverage);
    }
}

void PictureCanvas::Shade(const Shader& shader) {
  const char kind = 'S';
  // The hash takes one marker byte for this step, not the shader's colours.
  Mix(&kind, 1);
  if (_dry) return;
  Vec2 p;
  for (int y = 0; y < _height; ++y)
    for (int x = 0; x < _width; ++x) {
      p.x = static_cast<float>(x) + 0.5f;
      p.y = static_cast<float>(y) + 0.5f;
      Composite(x, y, shader(p), 1.f);
    }
}

void PictureCanvas::Draw(const PictureCanvas& layer, float opacity) {
  // The layer's hash stands for everything drawn on it so far, so the layer must be finished
  // before this call.
  Mix(&layer._recipe, sizeof layer._recipe);
  Mix(&opacity, sizeof opacity);
  // A dry canvas on either side has no pixel buffer to index.
  if (_dry || layer._dry) return;
  const float o = std::clamp(opacity, 0.f, 1.f);
  for (int y = 0; y < std::min(_height, layer._height); ++y)
    for (int x = 0; x < std::min(_width, layer._width); ++x) {
      const float* s = &layer._pixels[(static_cast<size_t>(y) * static_cast<size_t>(layer._width) +
                                       static_cast<size_t>(x)) *
                                      4];
      float* d =
          &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
      // Layer pixels are already premultiplied, so opacity scales all four channels alike and,
      // unlike in Composite, colour is not multiplied by alpha again.
      const float keep = 1.f - s[3] * o;
      for (int k = 0; k < 4; ++k) d[k] = s[k] * o + d[k] * keep;
    }
}

void PictureCanvas::Circle(const Vec2& center, float radius, const Paint& paint, float softness) {
  Fill([&](const Vec2& p) { return CircleField(p, center, radius); }, paint, center - Vec2(radius),
       center + Vec2(radius), softness);
}

void PictureCanvas::Ring(const Vec2& center, float radius, float width, const Paint& paint) {
  const float outer = radius + width * 0.5f;
  // The absolute distance to the circle line less half the width makes a band on both sides of it:
  // radius 28 and width 22 cover 17 to 39.
  Fill([&](const Vec2& p) { return std::fabs(CircleField(p, center, radius)) - width * 0.5f; }, paint,
       center - Vec2(outer), center + Vec2(outer));
}

void PictureCanvas::Ellipse(const Vec2& center, const Vec2& radii, const Paint& paint) {
  Fill(
      [&](const Vec2& p) {
        const Vec2 q = p - center;
        // Approximate distance: k0 is 1 on the edge and k1 scales the result to pixels. With equal
        // radii r it is exact, as k0 = d / r and k1 = d / r² give d - r. Both radii must be above
        // zero.
        const float k0 = glm::length(q / radii);
        const float k1 = glm::length(q / (radii * radii));
        // At the centre k1 is 0, so the depth is given directly as the shorter radius.
        return k1 > 0.f ? k0 * (k0 - 1.f) / k1 : -std::min(radii.x, radii.y);
      },
      paint, center - radii, center + radii);
}

void PictureCanvas::RoundRect(const Vec2& lo, const Vec2& hi, float radius, const Paint& paint,
                              float softness) {
  const Vec4 radii(radius);
  Fill([&](const Vec2& p) { return RoundRectField(p, lo, hi, radii); }, paint, lo, hi, softness);
}

void PictureCanvas::RoundRect(const Vec2& lo, const Vec2& hi, const Vec4& radii, const Paint& paint) {
  Fill([&](const Vec2& p) { return RoundRectField(p, lo, hi, radii); }, paint, lo, hi);
}

void PictureCanvas::Polygon(const std::vector<Vec2>& points, const Paint& paint, float grow) {
  // Fewer than three points enclose no area; such a call changes neither pixels nor hash.
  if (points.size() < 3) return;
  // Different outlines can share one bounding box, so the points themselves are hashed too.
  Mix(points.data(), points.size() * sizeof(Vec2));
  Vec2 lo, hi;
  Bounds(points, lo, hi);
  // Subtracting `grow` moves the edge outwards, and the box is widened by the same amount so that
  // the added rim is not cut off.
  Fill([&](const Vec2& p) { return PolygonField(p, points) - grow; }, paint, lo - Vec2(grow),
       hi + Vec2(grow));
}

void PictureCanvas::Line(const Vec2& a, const Vec2& b, float width, const Paint& paint) {
  const float h = width * 0.5f;
  // Distance to a segment gives round ends that reach half the width past a and b.
  Fill([&](const Vec2& p) { return SegmentField(p, a, b) - h; }, paint, glm::min(a, b) - Vec2(h),
       glm::max(a, b) + Vec2(h));
}

void PictureCanvas::Polyline(const std::vector<Vec2>& points, float width, const Paint& paint) {
  if (points.size() < 2) return;
  Mix(points.data(), points.size() * sizeof(Vec2));
  Vec2 lo, hi;
  Bounds(points, lo, hi);
  const float h = width * 0.5f;
  Fill(
      [&](const Vec2& p) {
        // One field for the whole path: taking the nearest segment rounds the joints and keeps
        // translucent paint from blending twice where segments meet.
        float d = 1e9f;
        for (size_t i = 0; i + 1 < points.size(); ++i)
          d = std::min(d, SegmentField(p, points[i], points[i + 1]));
        return d - h;
      },
      paint, lo - Vec2(h), hi + Vec2(h));
}

void PictureCanvas::Star(const Vec2& center, float outer, float inner, int points, float rotationDegrees,
                         const Paint& paint, float grow) {
  Polygon(StarPoints(center, outer, inner, points, rotationDegrees), paint, grow);
}

void PictureCanvas::Arc(const Vec2& center, float radius, float width, float startDegrees, float endDegrees,
                        const Paint& paint) {
  // The box below is that of the full circle whatever the sweep, so the angles are hashed
  // separately.
  Mix(&startDegrees, sizeof startDegrees);
  Mix(&endDegrees, sizeof endDegrees);
  // An end before the start gives a zero sweep; more than a full turn counts as one.
  const float span = std::clamp(endDegrees - startDegrees, 0.f, 360.f);
  const float h = width * 0.5f;
  const float a0 = startDegrees * kPi / 180.f, a1 = endDegrees * kPi / 180.f;
  const Vec2 e0 = center + radius * Vec2(std::cos(a0), std::sin(a0));
  const Vec2 e1 = center + radius * Vec2(std::cos(a1), std::sin(a1));
  Fill(
      [&](const Vec2& p) {
        const Vec2 q = p - center;
        float rel = std::atan2(q.y, q.x) * 180.f / kPi - startDegrees;
        // Measures the angle from the start and wraps it into 0..360. With start 240, a point at
        // 10 degrees gives -230, then 130, so sweeps across the zero angle work.
        rel = std::fmod(rel, 360.f);
        if (rel < 0.f) rel += 360.f;
        if (rel <= span) return std::fabs(glm::length(q) - radius) - h;
        // Outside the sweep the nearer end point rules, which forms the round caps.
        return std::min(glm::length(p - e0), glm::length(p - e1)) - h;
      },
      paint, center - Vec2(radius + h), center + Vec2(radius + h));
}

Color PictureCanvas::At(int x, int y) const {
  if (_dry || x < 0 || y < 0 || x >= _width || y >= _height) return Color(0.f);
  const float* p =
      &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
  // Clear pixels leave before the division by alpha.
  if (p[3] <= 0.f) return Color(0.f);
  return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

std::shared_ptr<tw::Image32> PictureCanvas::ToImage() const {
  auto image = std::make_shared<tw::Image32>();
  image->width = _width;
  image->height = _height;
  // A dry canvas yields an image with its size but no pixel data.
  if (_dry) return image;
  const size_t count = static_cast<size_t>(_width) * static_cast<size_t>(_height);
  image->rgba.assign(count * 4, 0);
  uint8_t* out = image->rgba.data();
  for (size_t i = 0; i < count; ++i) {
    const float* p = &_pixels[i * 4];
    if (p[3] <= 0.f) continue;
    const float inv = 1.f / p[3];
    // Undoes the premultiplication; adding 0.5 before the cast rounds to nearest, so 0.5 becomes
    // 128.
    for (int k = 0; k < 3; ++k)
      out[i * 4 + k] = static_cast<uint8_t>(std::clamp(p[k] * inv, 0.f, 1.f) * 255.f + 0.5f);
    out[i * 4 + 3] = static_cast<uint8_t>(std::clamp(p[3], 0.f, 1.f) * 255.f + 0.5f);
  }
  // Clear pixels next to painted ones borrow their colour (alpha stays 0), so that filtering
  // never pulls dark fringes in from the transparent surround. Two rings cover bilinear footprints.
  std::vector<uint8_t> filled(count, 0);
  // Tests the 8-bit alpha, so paint too faint to reach 1 after rounding counts as clear and may
  // take a neighbour's colour.
  for (size_t i = 0; i < count; ++i) filled[i] = out[i * 4 + 3] > 0;
  for (int pass = 0; pass < 2; ++pass) {
    // New pixels are marked in `next` while sources are read from `filled`, so a pass spreads by
    // one pixel at most, whatever the scan order.
    std::vector<uint8_t> next = filled;
    for (int y = 0; y < _height; ++y)
      for (int x = 0; x < _width; ++x) {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x);
        if (filled[i]) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= _width || ny >= _height) continue;
            const size_t j = static_cast<size_t>(ny) * static_cast<size_t>(_width) + static_cast<size_t>(nx);
            if (!filled[j]) continue;
            for (int k = 0; k < 3; ++k) sum[k] += out[j * 4 + k];
            ++n;
          }
        if (n == 0) continue;
        for (int k = 0; k < 3; ++k) out[i * 4 + k] = static_cast<uint8_t>(sum[k] / n);
        next[i] = 1;
      }
    filled.swap(next);
  }
  return image;
}

tw::SpritePtr PictureCanvas::ToSprite(const std::string& name, const Vec4& border) const {
  auto sprite = std::make_shared<tw::Sprite>();
  sprite->name = name;
  sprite->border = border;
  if (_dry) {
    // Only the size: the pixels are drawn by running the recipe for real.
    sprite->image = tw::LazyImage(_width, _height, nullptr);
    // A dry canvas may outlive its DryRun; with none alive the sprite is returned but not
    // recorded.
    if (g_dryRun) {
      // Name and border are hashed on a copy, leaving this const canvas's own hash as it was. The
      // copy is cheap, since a dry canvas has no pixels.
      PictureCanvas self = *this;
      self.Mix(name.data(), name.size());
      self.Mix(&border, sizeof border);
      g_dryRun->_made.push_back({name, self._recipe});
    }
    return sprite;
  }
  sprite->image = ToImage();
  return sprite;
}

// ---------------------------------------------------------------------------------------------
// Fields

float PictureCanvas::CircleField(const Vec2& p, const Vec2& center, float radius) {
  const float dx = p.x - center.x, dy = p.y - center.y;
  return std::sqrt(dx * dx + dy * dy) - radius;
}

// Folds the box around its centre so one corner formula serves all four: outside, the length of
// the overshoot; inside, the nearer side's distance.
float PictureCanvas::RoundRectField(const Vec2& p, const Vec2& lo, const Vec2& hi, const Vec4& radii) {
  const float hx = (hi.x - lo.x) * 0.5f, hy = (hi.y - lo.y) * 0.5f;
  const float qx = p.x - (lo.x + hx), qy = p.y - (lo.y + hy);
  // With y downwards, qy < 0 is the upper half, so x, y, z, w run clockwise from the top left.
  float r = qy < 0.f ? (qx < 0.f ? radii.x : radii.y) : (qx < 0.f ? radii.w : radii.z);
  // Limited to half the shorter side: a box 40 high with radius 30 uses 20.
  r = std::clamp(r, 0.f, std::min(hx, hy));
  const float dx = std::fabs(qx) - hx + r, dy = std::fabs(qy) - hy + r;
  const float ox = std::max(dx, 0.f), oy = std::max(dy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(dx, dy), 0.f) - r;
}

float PictureCanvas::SegmentField(const Vec2& p, const Vec2& a, const Vec2& b) {
  const float abx = b.x - a.x, aby = b.y - a.y, apx = p.x - a.x, apy = p.y - a.y;
  const float len2 = abx * abx + aby * aby;
  // Clamping t picks an end point when the projection falls beyond the segment; a zero-length
  // segment acts as a point.
  const float t = len2 > 0.f ? std::clamp((apx * abx + apy * aby) / len2, 0.f, 1.f) : 0.f;
  const float dx = apx - abx * t, dy = apy - aby * t;
  return std::sqrt(dx * dx + dy * dy);
}

// Size comes from the nearest edge, sign from even-odd crossings of a ray to the right, so the
// winding direction does not matter.
float PictureCanvas::PolygonField(const Vec2& p, const std::vector<Vec2>& points) {
  float d = 1e9f;
  bool inside = false;
  // j trails i and starts at the last point, which includes the closing edge.
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2& a = points[j];
    const Vec2& b = points[i];
    d = std::min(d, SegmentField(p, a, b));
    // An edge counts only when its ends lie on different sides of p.y, so the division never meets
    // a horizontal edge.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside ? -d : d;
}

std::vector<Vec2> PictureCanvas::StarPoints(const Vec2& center, float outer, float inner, int points,
                                            float rotationDegrees) {
  std::vector<Vec2> out;
  const int n = std::max(points, 2) * 2;
  for (int k = 0; k < n; ++k) {
    // The -90 puts the first tip straight up, as y points down. Tips and notches alternate: 5
    // points make 10 vertices, 36 degrees apart.
    const float a =
        (rotationDegrees - 90.f + 180.f * static_cast<float>(k) / static_cast<float>(n / 2)) * kPi / 180.f;
    const float r = k % 2 ? inner : outer;
    out.push_back(center + r * Vec2(std::cos(a), std::sin(a)));
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Outlined shapes

void OutlinedRect(PictureCanvas& c, const Vec2& lo, const Vec2& hi, const Vec4& radii, const Paint& fill,
                  const Color& outline, float width) {
  // The outline is a full larger shape, not a band, so a translucent fill lets it show through.
  // Radii grow with the box to keep the rim even round the corners.
  c.RoundRect(lo - Vec2(width), hi + Vec2(width), radii + Vec4(width), Paint::Solid(outline));
  c.RoundRect(lo, hi, radii, fill);
}

void OutlinedCircle(PictureCanvas& c, const Vec2& center, float radius, const Paint& fill,
                    const Color& outline, float width) {
  c.Circle(center, radius + width, Paint::Solid(outline));
  c.Circle(center, radius, fill);
}

void OutlinedPolygon(PictureCanvas& c, const std::vector<Vec2>& points, const Paint& fill,
                     const Color& outline, float width, float grow) {
  // Both passes use the same points; only the growth differs, by the rim's width.
  c.Polygon(points, Paint::Solid(outline), grow + width);
  c.Polygon(points, fill, grow);
}

}  // namespace art
