#pragma once
// Builds chunky low-poly meshes from parts (boxes, bevelled boxes, cylinders, cones, spheres, tori,
// capsules, lathes, lofts and extrusions), each part in its own colour and placed by a stack of
// transforms, all merged into one mesh. Parts are flat-shaded unless they ask for smooth normals.
// Equal vertices (same position, normal and colour) are shared, so a flat quad costs four vertices.
//
// Winding: for every triangle (a, b, c), cross(b - a, c - a) points out of the surface, along its
// normals (clockwise seen from outside in the left-handed world). Mirroring transforms keep this.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Mesh.h"

namespace art {

inline constexpr float kPi = 3.14159265358979f;

// 0xRRGGBB to a colour.
tw::Color Hex(uint32_t rgb, float alpha = 1.f);

// Placement: translation, rotation by Euler degrees (z, then x, then y, like the content), scale.
tw::Mat4 Translate(const tw::Vec3& t);
tw::Mat4 Rotate(const tw::Vec3& eulerDegrees);
tw::Mat4 Scale(const tw::Vec3& s);
tw::Mat4 Pose(const tw::Vec3& t, const tw::Vec3& eulerDegrees = tw::Vec3(0.f),
              const tw::Vec3& s = tw::Vec3(1.f));

enum class Shade { Flat, Smooth };

class MeshBuilder {
 public:
  // Colour of one piece of a part: `band` runs along the profile (or between loft sections),
  // `sector` around it.
  using PartColor = std::function<tw::Color(int band, int sector)>;

  // The frame that the next parts are placed in; Push multiplies onto the current frame.
  void Push(const tw::Mat4& m);
  void Pop();

  // Raw faces in the current frame. Polygons are planar and simple (they may be concave).
  void Triangle(const tw::Vec3& a, const tw::Vec3& b, const tw::Vec3& c, const tw::Color& color);
  void Quad(const tw::Vec3& a, const tw::Vec3& b, const tw::Vec3& c, const tw::Vec3& d,
            const tw::Color& color);
  void Polygon(const std::vector<tw::Vec3>& points, const tw::Color& color);
  // The same polygon, turned so that its front faces `outward` whatever order the points came in.
  void PolygonFacing(std::vector<tw::Vec3> points, const tw::Vec3& outward, const tw::Color& color);
  void SmoothTriangle(const tw::Vec3 p[3], const tw::Vec3 n[3], const tw::Color& color);

  // Solids. Round parts stand on `base` along +y; `segments` go around, `rings` along.
  void Box(const tw::Vec3& center, const tw::Vec3& size, const tw::Color& color);
  void RoundedBox(const tw::Vec3& center, const tw::Vec3& size, float bevel, const tw::Color& color);
  void Cylinder(const tw::Vec3& base, float radius, float height, int segments, const tw::Color& color,
                Shade shade = Shade::Flat);
  void Frustum(const tw::Vec3& base, float bottomRadius, float topRadius, float height, int segments,
               const tw::Color& color, Shade shade = Shade::Flat);
  void Cone(const tw::Vec3& base, float radius, float height, int segments, const tw::Color& color,
            Shade shade = Shade::Flat);
  void Sphere(const tw::Vec3& center, float radius, int segments, int rings, const tw::Color& color,
              Shade shade = Shade::Smooth);
  void Sphere(const tw::Vec3& center, float radius, int segments, int rings, const PartColor& color,
              Shade shade = Shade::Smooth);
  // A ring lying in the x-z plane: `radius` to the middle of the tube.
  void Torus(const tw::Vec3& center, float radius, float tube, int segments, int sides,
             const PartColor& color, Shade shade = Shade::Smooth);
  // Along +y from `base`; `length` includes both round ends.
  void Capsule(const tw::Vec3& base, float radius, float length, int segments, const tw::Color& color,
               Shade shade = Shade::Smooth);

  // Revolves a profile of (radius, y) points, bottom to top, about the y axis. Sector 0 starts at
  // `startDegrees` from +z towards +x. A profile whose last point equals its first is closed.
  // Smooth parts keep hard edges where the profile turns by more than about 60 degrees.
  void Lathe(const std::vector<tw::Vec2>& profile, int segments, const PartColor& color,
             Shade shade = Shade::Flat, float startDegrees = 0.f);
  void Lathe(const std::vector<tw::Vec2>& profile, int segments, const tw::Color& color,
             Shade shade = Shade::Flat, float startDegrees = 0.f);

  // An outline in the x-y plane (either turning sense) pushed along z from -depth/2 to +depth/2.
  void Extrude(const std::vector<tw::Vec2>& outline, float depth, const tw::Color& capColor,
               const tw::Color& sideColor);
  // Sections with the same number of points, joined in order (band = gap between sections,
  // sector = segment along a section). Faces point along cross(next point - point, next section -
  // point), or the other way when `flip`. Caps close the first and last sections.
  void Loft(const std::vector<std::vector<tw::Vec3>>& sections, bool closedSections, const PartColor& color,
            bool capStart, bool capEnd, bool flip = false);

  // Another mesh, in the current frame.
  void Append(const tw::Mesh& mesh);

  // Scales and moves everything built so far so that its largest extent is `size`, resting on y = 0
  // and centred on x and z.
  void Fit(float size = 1.f);

  size_t VertexCount() const { return _vertices.size(); }
  size_t TriangleCount() const { return _indices.size() / 3; }

  // The merged mesh with its bounds. The builder is left empty.
  tw::MeshPtr Build(const std::string& name);

 private:
  uint32_t AddVertex(const tw::Vec3& position, const tw::Vec3& normal, const tw::Color& color);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // Points already in mesh space.
  void EmitPolygon(const std::vector<tw::Vec3>& points, const tw::Color& color);
  tw::Vec3 Apply(const tw::Vec3& p) const;
  tw::Vec3 ApplyNormal(const tw::Vec3& n) const;
  bool Mirrored() const;

  std::vector<tw::MeshVertex> _vertices;
  std::vector<uint32_t> _indices;
  std::unordered_map<uint64_t, std::vector<uint32_t>> _weld;
  std::vector<tw::Mat4> _stack;
  tw::Mat4 _frame{1.f};
};

}  // namespace art
