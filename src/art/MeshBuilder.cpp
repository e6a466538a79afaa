/*
 * Turns simple shapes into an indexed triangle mesh with vertex colours. The solids work out
 * points in local space and pass them to Polygon or SmoothTriangle, which apply the current frame
 * and mend the winding when that frame mirrors. Flat faces then get one normal and are cut into
 * triangles, while smooth ones bring their own normals. All vertices go through a weld table, so
 * equal ones are shared. Push and Pop nest frames around the shapes; Fit, if wanted, comes after
 * the shapes, and Build hands over the mesh and leaves the builder empty for the next.
 */
#include "art/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "platform/device/Log.h"

namespace art {

using tw::Color;
using tw::Mat4;
using tw::Vec2;
using tw::Vec3;

namespace {

constexpr float kDeg = kPi / 180.f;

// Sums over the edges, so it also works for concave outlines and ones that are not quite flat. The
// result points to the side from which the points run counter-clockwise, and its length is twice
// the area: the unit square (0,0), (1,0), (1,1), (0,1) at z = 0 gives (0, 0, 2). It is left
// unnormalised so that EmitPolygon can spot an empty face by its length.
Vec3 NewellNormal(const std::vector<Vec3>& p) {
  Vec3 n(0.f);
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec3& a = p[i];
    const Vec3& b = p[(i + 1) % p.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return n;
}

// Positive when `b` lies counter-clockwise of `a`, negative when clockwise, zero when they are
// parallel.
float Cross2(const Vec2& a, const Vec2& b) {
  return a.x * b.y - a.y * b.x;
}

// The shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one, zero
// for an empty list.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0.f;
  for (size_t i = 0; i < p.size(); ++i) a += Cross2(p[i], p[(i + 1) % p.size()]);
  return 0.5f * a;
}

// Expects a counter-clockwise triangle. The slightly negative limit counts points on an edge as
// inside, so a corner is not cut off along a line that another vertex touches.
bool InTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  const float eps = -1e-7f;
  return Cross2(b - a, p - a) >= eps && Cross2(c - b, p - b) >= eps && Cross2(a - c, p - c) >= eps;
}

// Ear clipping of a simple counter-clockwise polygon; triangles come out counter-clockwise.
std::vector<int> TriangulateCcw(const std::vector<Vec2>& p) {
  std::vector<int> out;
  std::vector<int> left(p.size());
  for (size_t i = 0; i < p.size(); ++i) left[i] = static_cast<int>(i);
  float scale = 0.f;
  for (const Vec2& q : p) scale = std::max(scale, std::max(std::fabs(q.x), std::fabs(q.y)));
  // A cross product grows with the square of the coordinates, so the limit does too: a largest
  // coordinate of 2 gives 4e-9. The inner floor keeps it above zero for tiny outlines.
  const float flat = 1e-9f * std::max(scale * scale, 1e-12f);
  // Each pass removes one index or returns, so the loop ends. A simple outline of n points with no
  // straight runs gives n - 2 triangles.
  while (left.size() > 3) {
    const size_t m = left.size();
    bool clipped = false;
    for (size_t i = 0; i < m && !clipped; ++i) {
      const int ia = left[(i + m - 1) % m], ib = left[i], ic = left[(i + 1) % m];
      const Vec2 &a = p[ia], &b = p[ib], &c = p[ic];
      const float turn = Cross2(b - a, c - b);
      if (std::fabs(turn) <= flat) {
        // A point on a straight run adds nothing: drop it.
        left.erase(left.begin() + static_cast<long>(i));
        clipped = true;
        break;
      }
      // A corner that turns clockwise is a dent in the outline; its triangle would lie outside the
      // polygon.
      if (turn < 0.f) continue;
      bool empty = true;
      for (size_t j = 0; j < m && empty; ++j) {
        const int k = left[j];
        if (k == ia || k == ib || k == ic) continue;
        // Another vertex at the same place as a corner would pass the inside test through its
        // tolerance and block a good ear, so it is ignored.
        if (p[k] == a || p[k] == b || p[k] == c) continue;
        if (InTriangle(p[k], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      left.erase(left.begin() + static_cast<long>(i));
      clipped = true;
    }
    if (!clipped) {
      // Not simple after all: a fan keeps the part visible instead of losing it.
      for (size_t i = 1; i + 1 < left.size(); ++i) out.insert(out.end(), {left[0], left[i], left[i + 1]});
      return out;
    }
  }
  if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
  return out;
}

// Rounds to the nearest grid step, so 0.7071 with step 0.001 becomes 707. The result must fit 32
// bits: at the position step of 1e-5 that allows coordinates up to about 21,000 units.
int32_t Quantise(float v, float step) {
  return static_cast<int32_t>(std::lround(v / step));
}

// Vertices are the same only when position, normal and colour all match on their grids. Two flat
// faces that meet at an edge have different normals there and keep separate vertices, which holds
// the crease sharp.
void VertexKey(const tw::MeshVertex& v, int32_t key[10]) {
  for (int i = 0; i < 3; ++i) key[i] = Quantise(v.position[i], 1e-5f);
  for (int i = 0; i < 3; ++i) key[3 + i] = Quantise(v.normal[i], 1e-3f);
  for (int i = 0; i < 4; ++i) key[6 + i] = Quantise(v.color[i], 1.f / 1024.f);
}

// Mixes in one 32-bit word per step. Different keys may end in the same bucket, so AddVertex still
// compares the full keys.
uint64_t HashKey(const int32_t key[10]) {
  uint64_t h = 1469598103934665603ull;
  for (int i = 0; i < 10; ++i) {
    h ^= static_cast<uint32_t>(key[i]);
    h *= 1099511628211ull;
  }
  return h;
}

// Drops points that repeat the one before, and end points that repeat the first. This turns a quad
// with two corners on one spot, as at the tip of a cone, into a triangle. Repeats that are not
// neighbours stay.
std::vector<Vec3> Dedup(const std::vector<Vec3>& points) {
  std::vector<Vec3> p;
  p.reserve(points.size());
  for (const Vec3& q : points)
    if (p.empty() || glm::length(q - p.back()) > 1e-6f) p.push_back(q);
  while (p.size() > 1 && glm::length(p.front() - p.back()) <= 1e-6f) p.pop_back();
  return p;
}

Vec3 Centroid(const std::vector<Vec3>& p) {
  Vec3 c(0.f);
  for (const Vec3& q : p) c += q;
  return p.empty() ? c : c / static_cast<float>(p.size());
}

}  // namespace

// Reads the number as 0xRRGGBB: 0xFF00FF gives red 1, green 0, blue 1.
Color Hex(uint32_t rgb, float alpha) {
  return {((rgb >> 16) & 255u) / 255.f, ((rgb >> 8) & 255u) / 255.f, (rgb & 255u) / 255.f, alpha};
}

Mat4 Translate(const Vec3& t) {
  return glm::translate(Mat4(1.f), t);
}
Mat4 Rotate(const Vec3& eulerDegrees) {
  return glm::mat4_cast(tw::QuatFromEuler(eulerDegrees));
}
Mat4 Scale(const Vec3& s) {
  return glm::scale(Mat4(1.f), s);
}
Mat4 Pose(const Vec3& t, const Vec3& eulerDegrees, const Vec3& s) {
  // Acts from right to left on a point: scaled first, then turned, then moved, so the offset `t`
  // is neither scaled nor turned.
  return Translate(t) * Rotate(eulerDegrees) * Scale(s);
}

// ---------------------------------------------------------------------------------------------
// Frame and vertices

void MeshBuilder::Push(const Mat4& m) {
  _stack.push_back(_frame);
  // Multiplying on the right makes `m` act inside the current frame, so a nested part moves with
  // its parent.
  _frame = _frame * m;
}

void MeshBuilder::Pop() {
  if (_stack.empty()) {
    tw::Log::Warn("MeshBuilder: Pop without a matching Push");
    _frame = Mat4(1.f);
    return;
  }
  _frame = _stack.back();
  _stack.pop_back();
}

Vec3 MeshBuilder::Apply(const Vec3& p) const {
  return Vec3(_frame * tw::Vec4(p, 1.f));
}

Vec3 MeshBuilder::ApplyNormal(const Vec3& n) const {
  // The inverse transpose keeps normals square to their surface under uneven scaling: with scale
  // (2, 1, 1) the normal (1, 1, 0) turns towards (0.5, 1, 0). The frame must be invertible, so no
  // axis may have scale 0.
  const glm::mat3 m = glm::transpose(glm::inverse(glm::mat3(_frame)));
  return tw::Normalized(m * n);
}

bool MeshBuilder::Mirrored() const {
  // Negative when an odd number of axes is flipped. Scale (-1, 1, 1) mirrors, while (-1, -1, 1) is
  // only a half turn and keeps the winding.
  return glm::determinant(glm::mat3(_frame)) < 0.f;
}

// Takes a position and normal already in mesh space and returns the index of an equal vertex if
// there is one. The colour is clamped before the key is made, so 1.2 and 1.0 in a channel weld
// together.
uint32_t MeshBuilder::AddVertex(const Vec3& position, const Vec3& normal, const Color& color) {
  tw::MeshVertex v;
  v.position = position;
  v.normal = normal;
  v.color = glm::clamp(color, Color(0.f), Color(1.f));
  int32_t key[10];
  VertexKey(v, key);
  auto& bucket = _weld[HashKey(key)];
  for (uint32_t i : bucket) {
    int32_t other[10];
    VertexKey(_vertices[i], other);
    if (std::equal(key, key + 10, other)) return i;
  }
  const auto index = static_cast<uint32_t>(_vertices.size());
  _vertices.push_back(v);
  bucket.push_back(index);
  return index;
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  // Welding can put two corners of a very small triangle on one index; such a triangle covers
  // nothing and is left out.
  if (a == b || b == c || a == c) return;
  _indices.insert(_indices.end(), {a, b, c});
}

// ---------------------------------------------------------------------------------------------
// Faces

void MeshBuilder::EmitPolygon(const std::vector<Vec3>& raw, const Color& color) {
  // The points arrive here already transformed and wound. Fewer than three distinct points, or a
  // face with almost no area, yield nothing, so shapes may pass collapsed faces without checking
  // them.
  const std::vector<Vec3> p = Dedup(raw);
  if (p.size() < 3) return;
  const Vec3 newell = NewellNormal(p);
  const float len = glm::length(newell);
  if (len < 1e-10f) return;
  const Vec3 n = newell / len;
  std::vector<uint32_t> ids(p.size());
  for (size_t i = 0; i < p.size(); ++i) ids[i] = AddVertex(p[i], n, color);
  if (p.size() == 3) {
    AddTriangle(ids[0], ids[1], ids[2]);
    return;
  }
  // Flatten onto the polygon's plane; (u, v, n) is right-handed, so the points run counter-clockwise.
  const Vec3 helper = std::fabs(n.x) < 0.9f ? Vec3(1.f, 0.f, 0.f) : Vec3(0.f, 1.f, 0.f);
  // The helper axis is kept well away from `n`, or the cross product would be close to zero and
  // could not be normalised. For n = (1, 0, 0) the y axis is used, which gives u = (0, 0, -1) and
  // v = (0, 1, 0).
  const Vec3 u = glm::normalize(glm::cross(helper, n));
  const Vec3 v = glm::cross(n, u);
  std::vector<Vec2> flat(p.size());
  for (size_t i = 0; i < p.size(); ++i) flat[i] = {glm::dot(p[i], u), glm::dot(p[i], v)};
  const std::vector<int> tris = TriangulateCcw(flat);
  for (size_t i = 0; i + 2 < tris.size(); i += 3)
    AddTriangle(ids[tris[i]], ids[tris[i + 1]], ids[tris[i + 2]]);
}

void MeshBuilder::Polygon(const std::vector<Vec3>& points, const Color& color) {
  std::vector<Vec3> p(points.size());
  for (size_t i = 0; i < points.size(); ++i) p[i] = Apply(points[i]);
  // A mirroring frame turns a counter-clockwise face clockwise. Reversing the points restores it,
  // and with it the normal that EmitPolygon derives from their order.
  if (Mirrored()) std::reverse(p.begin(), p.end());
  EmitPolygon(p, color);
}

void MeshBuilder::PolygonFacing(std::vector<Vec3> points, const Vec3& outward, const Color& color) {
  // Both the points and `outward` are in local space here, before the frame is applied. Only the
  // sign of the product matters, so `outward` need not have length 1.
  if (glm::dot(NewellNormal(points), outward) < 0.f) std::reverse(points.begin(), points.end());
  Polygon(points, color);
}

void MeshBuilder::Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color) {
  Polygon({a, b, c}, color);
}

void MeshBuilder::Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Color& color) {
  Polygon({a, b, c, d}, color);
}

void MeshBuilder::SmoothTriangle(const Vec3 p[3], const Vec3 n[3], const Color& color) {
  Vec3 q[3], m[3];
  for (int i = 0; i < 3; ++i) {
    q[i] = Apply(p[i]);
    m[i] = ApplyNormal(n[i]);
  }
  if (Mirrored()) {
    // Each normal moves with its corner, or the shading would land on the wrong points.
    std::swap(q[1], q[2]);
    std::swap(m[1], m[2]);
  }
  // Collapsed triangles are dropped before AddVertex, so they leave no unused vertices behind.
  if (glm::length(glm::cross(q[1] - q[0], q[2] - q[0])) < 1e-12f) return;
  AddTriangle(AddVertex(q[0], m[0], color), AddVertex(q[1], m[1], color), AddVertex(q[2], m[2], color));
}

// ---------------------------------------------------------------------------------------------
// Solids

void MeshBuilder::Box(const Vec3& center, const Vec3& size, const Color& color) {
  const Vec3 h = size * 0.5f;
  for (int a = 0; a < 3; ++a) {
    // `a` is the axis the face looks along, `u` and `v` the other two: for a = 1 (y) they are z
    // and x. The fixed corner order winds correctly for one of the two sides, and PolygonFacing
    // reverses the other.
    const int u = (a + 1) % 3, v = (a + 2) % 3;
    for (float s : {-1.f, 1.f}) {
      std::vector<Vec3> pts;
      for (auto [su, sv] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
        Vec3 p(0.f);
        p[a] = s * h[a];
        p[u] = su * h[u];
        p[v] = sv * h[v];
        pts.push_back(center + p);
      }
      Vec3 out(0.f);
      out[a] = s;
      PolygonFacing(pts, out, color);
    }
  }
}

void MeshBuilder::RoundedBox(const Vec3& center, const Vec3& size, float bevel, const Color& color) {
  const Vec3 h = size * 0.5f;
  // The bevel stays just under half the thinnest side, so the inner box never shrinks to nothing.
  // Size (2, 1, 4) with bevel 0.8 is cut to 0.4995, which leaves inner half sizes of 0.5005,
  // 0.0005 and 1.5005.
  const float b = std::clamp(bevel, 0.f, std::min({h.x, h.y, h.z}) * 0.999f);
  if (b <= 0.f) {
    Box(center, size, color);
    return;
  }
  const Vec3 in = h - Vec3(b);
  const std::pair<float, float> corners[4] = {{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}};
  // Main faces.
  for (int a = 0; a < 3; ++a) {
    const int u = (a + 1) % 3, v = (a + 2) % 3;
    for (float s : {-1.f, 1.f}) {
      std::vector<Vec3> pts;
      for (auto [su, sv] : corners) {
        Vec3 p(0.f);
        p[a] = s * h[a];
        p[u] = su * in[u];
        p[v] = sv * in[v];
        pts.push_back(center + p);
      }
      Vec3 out(0.f);
      out[a] = s;
      PolygonFacing(pts, out, color);
    }
  }
  // Bevels along the twelve edges.
  for (int a = 0; a < 3; ++a) {
    // The edge runs along `k`, between a face on axis `a` and one on axis `c`. `onA` picks the
    // strip's side that touches the first face, otherwise the one that touches the second, so the
    // strip meets both main faces exactly.
    const int c = (a + 1) % 3, k = (a + 2) % 3;
    for (auto [sa, sc] : corners) {
      std::vector<Vec3> pts;
      for (auto [onA, sk] : {std::pair{true, -1.f}, {true, 1.f}, {false, 1.f}, {false, -1.f}}) {
        Vec3 p(0.f);
        p[a] = sa * (onA ? h[a] : in[a]);
        p[c] = sc * (onA ? in[c] : h[c]);
        p[k] = sk * in[k];
        pts.push_back(center + p);
      }
      Vec3 out(0.f);
      out[a] = sa;
      out[c] = sc;
      PolygonFacing(pts, out, color);
    }
  }
  // Corner triangles.
  for (float sx : {-1.f, 1.f})
    for (float sy : {-1.f, 1.f})
      for (float sz : {-1.f, 1.f}) {
        // The signs choose one of the eight corners and also serve as its outward direction. The
        // triangle joins the nearest corner of each of the three main faces there.
        const Vec3 s(sx, sy, sz);
        PolygonFacing({center + s * Vec3(h.x, in.y, in.z), center + s * Vec3(in.x, h.y, in.z),
                       center + s * Vec3(in.x, in.y, h.z)},
                      s, color);
      }
}

void MeshBuilder::Lathe(const std::vector<Vec2>& profile, int segments, const Color& color, Shade shade,
                        float startDegrees) {
  Lathe(
      profile, segments, [color](int, int) { return color; }, shade, startDegrees);
}

void MeshBuilder::Lathe(const std::vector<Vec2>& profile, int segments, const PartColor& color, Shade shade,
                        float startDegrees) {
  // The profile holds (radius, height) points that are turned around the y axis, starting at +z
  // and moving towards +x. Surfaces face away from the axis where the profile climbs, so it should
  // run from bottom to top on the outside. The colour function is asked with the band first and
  // the segment second.
  const int n = static_cast<int>(profile.size());
  if (n < 2 || segments < 3) {
    tw::Log::Warn("MeshBuilder: a lathe needs two profile points and three segments");
    return;
  }
  const int bands = n - 1;
  // A profile that ends where it began, like a torus ring, has no loose ends, so smoothing may
  // wrap from its first band to its last.
  const bool closed = n >= 4 && glm::length(profile.front() - profile.back()) < 1e-6f;
  // The extra column repeats the starting angle, so that `j + 1` needs no wrap at the last
  // segment.
  std::vector<float> sinA(segments + 1), cosA(segments + 1);
  for (int j = 0; j <= segments; ++j) {
    const float a = (startDegrees + 360.f * static_cast<float>(j) / static_cast<float>(segments)) * kDeg;
    sinA[j] = std::sin(a);
    cosA[j] = std::cos(a);
  }
  auto point = [&](int i, int j) {
    return Vec3(profile[i].x * sinA[j], profile[i].y, profile[i].x * cosA[j]);
  };

  if (shade == Shade::Flat) {
    for (int i = 0; i < bands; ++i)
      for (int j = 0; j < segments; ++j)
        Polygon({point(i, j), point(i, j + 1), point(i + 1, j + 1), point(i + 1, j)}, color(i, j));
    return;
  }

  // Smooth: a normal per band end, shared with the neighbouring band where the profile bends gently.
  std::vector<Vec2> bandNormal(bands, Vec2(0.f));
  std::vector<bool> used(bands, false);
  for (int i = 0; i < bands; ++i) {
    const Vec2 d = profile[i + 1] - profile[i];
    if (glm::length(d) < 1e-7f) continue;
    // The profile's direction turned a quarter clockwise: a band going straight up, (0, 1), gets
    // the normal (1, 0), which points away from the axis.
    bandNormal[i] = glm::normalize(Vec2(d.y, -d.x));
    used[i] = true;
  }
  std::vector<Vec2> low(bands), high(bands);
  for (int i = 0; i < bands; ++i) low[i] = high[i] = bandNormal[i];
  // Looks back for the nearest band with some length. At the start of an open profile it gives -1;
  // on a closed one it wraps round, and may come back to `i` itself when no other band is usable.
  auto findPrev = [&](int i) {
    for (int k = 1; k <= bands; ++k) {
      int p = i - k;
      if (p < 0) {
        if (!closed) return -1;
        p += bands;
      }
      if (used[p]) return p;
    }
    return -1;
  };
  for (int i = 0; i < bands; ++i) {
    if (!used[i]) continue;
    const int p = findPrev(i);
    if (p < 0 || p == i) continue;
    // Normals less than 60 degrees apart are averaged and so shade as one curve. A sphere of 8
    // rings bends by 22.5 degrees between bands and looks round, while a cylinder's wall meets its
    // cap at 90 degrees and keeps a hard edge.
    if (glm::dot(bandNormal[i], bandNormal[p]) > 0.5f) {
      const Vec2 avg = tw::Normalized(bandNormal[i] + bandNormal[p]);
      low[i] = avg;
      high[p] = avg;
    }
  }
  auto normal = [&](const Vec2& n2, int j) { return Vec3(n2.x * sinA[j], n2.y, n2.x * cosA[j]); };
  for (int i = 0; i < bands; ++i) {
    if (!used[i]) continue;
    for (int j = 0; j < segments; ++j) {
      const Color c = color(i, j);
      // The quad is split along the diagonal from `a` to `cc`. Where a band touches the axis, one
      // of the two triangles has no area and SmoothTriangle skips it.
      const Vec3 a = point(i, j), b = point(i, j + 1), cc = point(i + 1, j + 1), d = point(i + 1, j);
      const Vec3 na = normal(low[i], j), nb = normal(low[i], j + 1);
      const Vec3 nc = normal(high[i], j + 1), nd = normal(high[i], j);
      const Vec3 p1[3] = {a, b, cc}, n1[3] = {na, nb, nc};
      const Vec3 p2[3] = {a, cc, d}, n2[3] = {na, nc, nd};
      SmoothTriangle(p1, n1, c);
      SmoothTriangle(p2, n2, c);
    }
  }
}

void MeshBuilder::Frustum(const Vec3& base, float bottomRadius, float topRadius, float height, int segments,
                          const Color& color, Shade shade) {
  Push(Translate(base));
  // The profile starts and ends on the axis, so the bottom and top discs come out of the same
  // lathe. With a top radius of 0 the last band has no length and yields no faces, leaving a cone.
  Lathe({{0.f, 0.f}, {bottomRadius, 0.f}, {topRadius, height}, {0.f, height}}, segments, color, shade);
  Pop();
}

void MeshBuilder::Cylinder(const Vec3& base, float radius, float height, int segments, const Color& color,
                           Shade shade) {
  Frustum(base, radius, radius, height, segments, color, shade);
}

void MeshBuilder::Cone(const Vec3& base, float radius, float height, int segments, const Color& color,
                       Shade shade) {
  Frustum(base, radius, 0.f, height, segments, color, shade);
}

void MeshBuilder::Sphere(const Vec3& center, float radius, int segments, int rings, const Color& color,
                         Shade shade) {
  Sphere(
      center, radius, segments, rings, [color](int, int) { return color; }, shade);
}

void MeshBuilder::Sphere(const Vec3& center, float radius, int segments, int rings, const PartColor& color,
                         Shade shade) {
  rings = std::max(rings, 2);
  std::vector<Vec2> profile;
  for (int k = 0; k <= rings; ++k) {
    // Runs from the bottom pole to the top one, the upward order that makes Lathe face the surface
    // outwards. With 4 rings the heights are -1, -0.707, 0, 0.707 and 1 times the radius.
    const float t = kPi * static_cast<float>(k) / static_cast<float>(rings);
    profile.push_back({radius * std::sin(t), -radius * std::cos(t)});
  }
  // The sine of pi is not exactly 0 in floats; without this the top pole would be a tiny ring
  // instead of a point.
  profile.front().x = profile.back().x = 0.f;
  Push(Translate(center));
  Lathe(profile, segments, color, shade);
  Pop();
}

void MeshBuilder::Torus(const Vec3& center, float radius, float tube, int segments, int sides,
                        const PartColor& color, Shade shade) {
  // Three sides give four profile points, the fewest that Lathe accepts as a closed profile.
  sides = std::max(sides, 3);
  std::vector<Vec2> profile;
  for (int k = 0; k <= sides; ++k) {
    // The modulo makes the last point an exact copy of the first, so Lathe sees the ring as closed
    // and smooths across the join. `radius` reaches to the middle of the tube, not to its outer
    // rim.
    const float t = 2.f * kPi * static_cast<float>(k % sides) / static_cast<float>(sides);
    profile.push_back({radius + tube * std::cos(t), tube * std::sin(t)});
  }
  Push(Translate(center));
  Lathe(profile, segments, color, shade);
  Pop();
}

void MeshBuilder::Capsule(const Vec3& base, float radius, float length, int segments, const Color& color,
                          Shade shade) {
  const int half = std::max(2, segments / 4);
  // `length` is the full height with both round ends, and never less than a sphere's. Radius 1 and
  // length 3 give a straight wall from y = 1 to y = 2; at length 2 or less the wall has no height
  // and a sphere remains.
  const float body = std::max(length, 2.f * radius);
  std::vector<Vec2> profile;
  for (int k = 0; k <= half; ++k) {
    const float t = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(half);
    profile.push_back({radius * std::sin(t), radius - radius * std::cos(t)});
  }
  for (int k = 0; k <= half; ++k) {
    const float t = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(half);
    profile.push_back({radius * std::cos(t), body - radius + radius * std::sin(t)});
  }
  profile.front().x = profile.back().x = 0.f;
  Push(Translate(base));
  Lathe(profile, segments, color, shade);
  Pop();
}

void MeshBuilder::Extrude(const std::vector<Vec2>& outline, float depth, const Color& capColor,
                          const Color& sideColor) {
  if (outline.size() < 3) {
    tw::Log::Warn("MeshBuilder: an extrusion needs three outline points");
    return;
  }
  std::vector<Vec2> p = outline;
  // The outline is brought to counter-clockwise, whichever way it was given. The front face then
  // looks along +z, the reversed copy along -z, and the side quads outwards.
  if (SignedArea(p) < 0.f) std::reverse(p.begin(), p.end());
  const float z = depth * 0.5f;
  std::vector<Vec3> front, back;
  for (const Vec2& q : p) front.push_back({q.x, q.y, z});
  for (auto it = p.rbegin(); it != p.rend(); ++it) back.push_back({it->x, it->y, -z});
  Polygon(front, capColor);
  Polygon(back, capColor);
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2& a = p[i];
    const Vec2& b = p[(i + 1) % p.size()];
    // The outline lies in x and y and the depth is centred on z = 0, so a depth of 2 runs from -1
    // to 1.
    Quad({a.x, a.y, -z}, {b.x, b.y, -z}, {b.x, b.y, z}, {a.x, a.y, z}, sideColor);
  }
}

void MeshBuilder::Loft(const std::vector<std::vector<Vec3>>& sections, bool closedSections,
                       const PartColor& color, bool capStart, bool capEnd, bool flip) {
  if (sections.size() < 2 || sections[0].size() < 2) {
    tw::Log::Warn("MeshBuilder: a loft needs two sections of two points");
    return;
  }
  const size_t m = sections[0].size();
  for (const auto& s : sections)
    if (s.size() != m) {
      tw::Log::Warn("MeshBuilder: loft sections differ in size");
      return;
    }
  // A closed section of 8 points has 8 strips, the last joining point 7 to point 0; an open one
  // has 7.
  const size_t segs = closedSections ? m : m - 1;
  for (size_t s = 0; s + 1 < sections.size(); ++s)
    for (size_t k = 0; k < segs; ++k) {
      const size_t k1 = (k + 1) % m;
      std::vector<Vec3> q = {sections[s][k], sections[s][k1], sections[s + 1][k1], sections[s + 1][k]};
      // The strips take their facing from the order of the sections and their points alone, so the
      // caller sets `flip` when that order would turn them inwards. The caps do not depend on it.
      if (flip) std::reverse(q.begin(), q.end());
      Polygon(q, color(static_cast<int>(s), static_cast<int>(k)));
    }
  const int last = static_cast<int>(sections.size()) - 1;
  // A cap faces away from the neighbouring section's centre. The colour function must accept the
  // cap bands too: -1 for the start and `last` for the end, while the strips use 0 to `last` - 1.
  if (capStart) PolygonFacing(sections[0], Centroid(sections[0]) - Centroid(sections[1]), color(-1, 0));
  if (capEnd)
    PolygonFacing(sections[last], Centroid(sections[last]) - Centroid(sections[last - 1]), color(last, 0));
}

void MeshBuilder::Append(const tw::Mesh& mesh) {
  // The appended mesh goes through the current frame and the weld table like other shapes. Indices
  // left over after the last full triple are ignored.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vec3 p[3], n[3];
    bool ok = true;
    for (int k = 0; k < 3; ++k) {
      const uint32_t id = mesh.indices[i + k];
      if (id >= mesh.vertices.size()) {
        ok = false;
        break;
      }
      p[k] = mesh.vertices[id].position;
      n[k] = mesh.vertices[id].normal;
    }
    if (!ok) {
      tw::Log::Warn("MeshBuilder: appended mesh '" + mesh.name + "' has an index out of range");
      // Stops at the first bad index; the triangles added before it stay in the builder.
      return;
    }
    // The whole triangle takes the colour of its first corner, so colours that blend across a
    // triangle become flat.
    SmoothTriangle(p, n, mesh.vertices[mesh.indices[i]].color);
  }
}

// ---------------------------------------------------------------------------------------------
// Finishing

void MeshBuilder::Fit(float size) {
  if (_vertices.empty()) return;
  Vec3 lo = _vertices[0].position, hi = lo;
  for (const auto& v : _vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  const Vec3 ext = hi - lo;
  const float largest = std::max({ext.x, ext.y, ext.z});
  if (largest < 1e-9f) return;
  const float s = size / largest;
  // The middle on x and z but the lowest point on y, so the model stands on the ground. With x
  // from -1 to 3, y from 2 to 4, z from 0 to 1 and size 1, the scale is 0.25: x ends up from -0.5
  // to 0.5 and y from 0 to 0.5. One scale serves all axes, so the normals stay right.
  const Vec3 origin((lo.x + hi.x) * 0.5f, lo.y, (lo.z + hi.z) * 0.5f);
  for (auto& v : _vertices) v.position = (v.position - origin) * s;
  // Positions moved, so the sharing table no longer matches them.
  _weld.clear();
}

tw::MeshPtr MeshBuilder::Build(const std::string& name) {
  auto mesh = std::make_shared<tw::Mesh>();
  mesh->name = name;
  mesh->vertices = std::move(_vertices);
  mesh->indices = std::move(_indices);
  mesh->ComputeBounds();
  // A moved-from vector has no promised content, so both are cleared. Dropping the stack and frame
  // as well keeps a Push without its Pop from shifting the next mesh.
  _vertices.clear();
  _indices.clear();
  _weld.clear();
  _stack.clear();
  _frame = Mat4(1.f);
  return mesh;
}

}  // namespace art
