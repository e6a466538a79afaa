#include "art/PictureCanvas.h"

#include <algorithm>
#include <cmath>

namespace art {

using tw::Color;
using tw::Vec2;
using tw::Vec4;

namespace {
constexpr float kPi = 3.14159265358979f;

void Bounds(const std::vector<Vec2>& points, Vec2& lo, Vec2& hi) {
  lo = hi = points.empty() ? Vec2(0.f) : points[0];
  for (const Vec2& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Paint

Paint Paint::Solid(const Color& color) {
  Paint p;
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

Color Paint::At(const Vec2& p) const {
  float t = 0.f;
  if (kind == Kind::Linear) {
    const Vec2 d = to - from;
    const float len2 = glm::dot(d, d);
    t = len2 > 0.f ? glm::dot(p - from, d) / len2 : 0.f;
  } else if (kind == Kind::Radial) {
    t = to.x > 0.f ? glm::length(p - from) / to.x : 0.f;
  } else {
    return a;
  }
  return glm::mix(a, b, std::clamp(t, 0.f, 1.f));
}

// ---------------------------------------------------------------------------------------------
// Canvas

PictureCanvas::PictureCanvas(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height), Vec4(0.f)) {}

void PictureCanvas::Composite(int x, int y, const Color& color, float coverage) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  const float a = std::clamp(color.w * coverage, 0.f, 1.f);
  if (a <= 0.f) return;
  Vec4& d = _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
  const Vec4 s(tw::Vec3(color) * a, a);
  d = s + d * (1.f - a);
}

void PictureCanvas::Fill(const Field& field, const Paint& paint, const Vec2& lo, const Vec2& hi, float softness) {
  const float s = std::max(softness, 0.01f);
  const float pad = s + 1.f;
  const int x0 = std::max(0, static_cast<int>(std::floor(lo.x - pad)));
  const int y0 = std::max(0, static_cast<int>(std::floor(lo.y - pad)));
  const int x1 = std::min(_width - 1, static_cast<int>(std::ceil(hi.x + pad)));
  const int y1 = std::min(_height - 1, static_cast<int>(std::ceil(hi.y + pad)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float coverage = std::clamp(0.5f - field(p) / s, 0.f, 1.f);
      if (coverage > 0.f) Composite(x, y, paint.At(p), coverage);
    }
}

void PictureCanvas::Shade(const Shader& shader) {
  for (int y = 0; y < _height; ++y)
    for (int x = 0; x < _width; ++x)
      Composite(x, y, shader({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), 1.f);
}

void PictureCanvas::Draw(const PictureCanvas& layer, float opacity) {
  const float o = std::clamp(opacity, 0.f, 1.f);
  for (int y = 0; y < std::min(_height, layer._height); ++y)
    for (int x = 0; x < std::min(_width, layer._width); ++x) {
      const Vec4 s = layer._pixels[static_cast<size_t>(y) * static_cast<size_t>(layer._width) + static_cast<size_t>(x)] * o;
      Vec4& d = _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
      d = s + d * (1.f - s.w);
    }
}

void PictureCanvas::Circle(const Vec2& center, float radius, const Paint& paint, float softness) {
  Fill([&](const Vec2& p) { return CircleField(p, center, radius); }, paint, center - Vec2(radius),
       center + Vec2(radius), softness);
}

void PictureCanvas::Ring(const Vec2& center, float radius, float width, const Paint& paint) {
  const float outer = radius + width * 0.5f;
  Fill([&](const Vec2& p) { return std::fabs(glm::length(p - center) - radius) - width * 0.5f; }, paint,
       center - Vec2(outer), center + Vec2(outer));
}

void PictureCanvas::Ellipse(const Vec2& center, const Vec2& radii, const Paint& paint) {
  Fill(
      [&](const Vec2& p) {
        const Vec2 q = p - center;
        const float k0 = glm::length(q / radii);
        const float k1 = glm::length(q / (radii * radii));
        return k1 > 0.f ? k0 * (k0 - 1.f) / k1 : -std::min(radii.x, radii.y);
      },
      paint, center - radii, center + radii);
}

void PictureCanvas::RoundRect(const Vec2& lo, const Vec2& hi, float radius, const Paint& paint, float softness) {
  const Vec4 radii(radius);
  Fill([&](const Vec2& p) { return RoundRectField(p, lo, hi, radii); }, paint, lo, hi, softness);
}

void PictureCanvas::RoundRect(const Vec2& lo, const Vec2& hi, const Vec4& radii, const Paint& paint) {
  Fill([&](const Vec2& p) { return RoundRectField(p, lo, hi, radii); }, paint, lo, hi);
}

void PictureCanvas::Polygon(const std::vector<Vec2>& points, const Paint& paint, float grow) {
  if (points.size() < 3) return;
  Vec2 lo, hi;
  Bounds(points, lo, hi);
  Fill([&](const Vec2& p) { return PolygonField(p, points) - grow; }, paint, lo - Vec2(grow), hi + Vec2(grow));
}

void PictureCanvas::Line(const Vec2& a, const Vec2& b, float width, const Paint& paint) {
  const float h = width * 0.5f;
  Fill([&](const Vec2& p) { return SegmentField(p, a, b) - h; }, paint, glm::min(a, b) - Vec2(h),
       glm::max(a, b) + Vec2(h));
}

void PictureCanvas::Polyline(const std::vector<Vec2>& points, float width, const Paint& paint) {
  if (points.size() < 2) return;
  Vec2 lo, hi;
  Bounds(points, lo, hi);
  const float h = width * 0.5f;
  Fill(
      [&](const Vec2& p) {
        float d = 1e9f;
        for (size_t i = 0; i + 1 < points.size(); ++i) d = std::min(d, SegmentField(p, points[i], points[i + 1]));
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
  const float span = std::clamp(endDegrees - startDegrees, 0.f, 360.f);
  const float h = width * 0.5f;
  const float a0 = startDegrees * kPi / 180.f, a1 = endDegrees * kPi / 180.f;
  const Vec2 e0 = center + radius * Vec2(std::cos(a0), std::sin(a0));
  const Vec2 e1 = center + radius * Vec2(std::cos(a1), std::sin(a1));
  Fill(
      [&](const Vec2& p) {
        const Vec2 q = p - center;
        float rel = std::atan2(q.y, q.x) * 180.f / kPi - startDegrees;
        rel = std::fmod(rel, 360.f);
        if (rel < 0.f) rel += 360.f;
        if (rel <= span) return std::fabs(glm::length(q) - radius) - h;
        return std::min(glm::length(p - e0), glm::length(p - e1)) - h;
      },
      paint, center - Vec2(radius + h), center + Vec2(radius + h));
}

Color PictureCanvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return Color(0.f);
  const Vec4& p = _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
  if (p.w <= 0.f) return Color(0.f);
  return {p.x / p.w, p.y / p.w, p.z / p.w, p.w};
}

std::shared_ptr<tw::Image32> PictureCanvas::ToImage() const {
  auto image = std::make_shared<tw::Image32>();
  image->width = _width;
  image->height = _height;
  image->rgba.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0);
  std::vector<Color> straight(static_cast<size_t>(_width) * static_cast<size_t>(_height));
  for (int y = 0; y < _height; ++y)
    for (int x = 0; x < _width; ++x) straight[static_cast<size_t>(y * _width + x)] = At(x, y);
  // Clear pixels borrow the colour of their neighbours so that filtering never pulls in black fringes.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<Color> next = straight;
    for (int y = 0; y < _height; ++y)
      for (int x = 0; x < _width; ++x) {
        Color& c = next[static_cast<size_t>(y * _width + x)];
        if (c.w > 0.f || (c.x + c.y + c.z) > 0.f) continue;
        tw::Vec3 sum(0.f);
        float n = 0.f;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= _width || ny >= _height) continue;
            const Color& o = straight[static_cast<size_t>(ny * _width + nx)];
            if (o.w > 0.f || (o.x + o.y + o.z) > 0.f) {
              sum += tw::Vec3(o);
              n += 1.f;
            }
          }
        if (n > 0.f) c = Color(sum / n, 0.f);
      }
    straight.swap(next);
  }
  for (size_t i = 0; i < straight.size(); ++i)
    for (int k = 0; k < 4; ++k)
      image->rgba[i * 4 + static_cast<size_t>(k)] =
          static_cast<uint8_t>(std::lround(std::clamp(straight[i][k], 0.f, 1.f) * 255.f));
  return image;
}

tw::SpritePtr PictureCanvas::ToSprite(const std::string& name, const Vec4& border) const {
  auto sprite = std::make_shared<tw::Sprite>();
  sprite->name = name;
  sprite->image = ToImage();
  sprite->border = border;
  return sprite;
}

// ---------------------------------------------------------------------------------------------
// Fields

float PictureCanvas::CircleField(const Vec2& p, const Vec2& center, float radius) {
  return glm::length(p - center) - radius;
}

float PictureCanvas::RoundRectField(const Vec2& p, const Vec2& lo, const Vec2& hi, const Vec4& radii) {
  const Vec2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
  const Vec2 q = p - c;
  float r = q.y < 0.f ? (q.x < 0.f ? radii.x : radii.y) : (q.x < 0.f ? radii.w : radii.z);
  r = std::clamp(r, 0.f, std::min(half.x, half.y));
  const Vec2 d = glm::abs(q) - half + Vec2(r);
  return glm::length(glm::max(d, Vec2(0.f))) + std::min(std::max(d.x, d.y), 0.f) - r;
}

float PictureCanvas::SegmentField(const Vec2& p, const Vec2& a, const Vec2& b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  return glm::length(p - (a + ab * t));
}

float PictureCanvas::PolygonField(const Vec2& p, const std::vector<Vec2>& points) {
  float d = 1e9f;
  bool inside = false;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2& a = points[j];
    const Vec2& b = points[i];
    d = std::min(d, SegmentField(p, a, b));
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside ? -d : d;
}

std::vector<Vec2> PictureCanvas::StarPoints(const Vec2& center, float outer, float inner, int points,
                                            float rotationDegrees) {
  std::vector<Vec2> out;
  const int n = std::max(points, 2) * 2;
  for (int k = 0; k < n; ++k) {
    const float a = (rotationDegrees - 90.f + 180.f * static_cast<float>(k) / static_cast<float>(n / 2)) * kPi / 180.f;
    const float r = k % 2 ? inner : outer;
    out.push_back(center + r * Vec2(std::cos(a), std::sin(a)));
  }
  return out;
}

}  // namespace art
