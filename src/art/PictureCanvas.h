#pragma once
// A small RGBA painter for the pictures made in code. Shapes are filled through signed distance
// fields, so every edge is anti-aliased without drawing large and shrinking. Coordinates are in
// pixels, x to the right and y downwards (rows from the top), pixel centres at +0.5; angles are
// degrees from +x, turning clockwise as seen.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace art {

// How a shape is coloured: one colour, a linear ramp between two points, or a radial ramp.
struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  tw::Color a{1.f}, b{1.f};
  tw::Vec2 from{0.f}, to{0.f};  // linear: a at `from`, b at `to`; radial: centre `from`, radius `to.x`
  static Paint Solid(const tw::Color& color);
  static Paint Linear(const tw::Vec2& from, const tw::Color& a, const tw::Vec2& to, const tw::Color& b);
  static Paint Radial(const tw::Vec2& center, float radius, const tw::Color& inner, const tw::Color& outer);
  tw::Color At(const tw::Vec2& p) const;
};

// Shorthands of the picture makers: a solid colour by 0xRRGGBB code, and a top-to-bottom ramp.
Paint Solid(uint32_t rgb, float alpha = 1.f);
Paint Down(float top, uint32_t a, float bottom, uint32_t b);
Paint Down(float top, const tw::Color& a, float bottom, const tw::Color& b);

class PictureCanvas {
 public:
  // Signed distance in pixels from a point to a shape's edge, negative inside.
  using Field = std::function<float(const tw::Vec2&)>;
  using Shader = std::function<tw::Color(const tw::Vec2&)>;

  PictureCanvas(int width, int height);
  int Width() const { return _width; }
  int Height() const { return _height; }

  // While one is alive, canvases draw nothing: a recipe run under it costs only its own code and
  // yields its sprites' names, sizes and borders, and a hash of every drawing step's parameters.
  class DryRun {
   public:
    struct Made {
      std::string name;
      uint64_t recipe;  // hash of the drawing steps, the size, the border and the name
    };
    DryRun();
    ~DryRun();
    DryRun(const DryRun&) = delete;
    DryRun& operator=(const DryRun&) = delete;
    // The sprites the run produced, in order.
    const std::vector<Made>& Sprites() const { return _made; }

   private:
    friend class PictureCanvas;
    DryRun* _outer;
    std::vector<Made> _made;
  };

  // Composites `paint` over the pixels inside `field`, visiting only the box [lo, hi]. The edge is
  // blurred over `softness` pixels (1 gives a crisp anti-aliased edge).
  void Fill(const Field& field, const Paint& paint, const tw::Vec2& lo, const tw::Vec2& hi,
            float softness = 1.f);
  // Composites a colour worked out per pixel (straight alpha) over the whole canvas.
  void Shade(const Shader& shader);
  // Composites another canvas of any size at the top-left corner, faded by `opacity`: shapes that
  // overlap inside the layer fade as one.
  void Draw(const PictureCanvas& layer, float opacity = 1.f);

  void Circle(const tw::Vec2& center, float radius, const Paint& paint, float softness = 1.f);
  void Ring(const tw::Vec2& center, float radius, float width, const Paint& paint);
  void Ellipse(const tw::Vec2& center, const tw::Vec2& radii, const Paint& paint);
  // Corner radii: top-left, top-right, bottom-right, bottom-left.
  void RoundRect(const tw::Vec2& lo, const tw::Vec2& hi, float radius, const Paint& paint,
                 float softness = 1.f);
  void RoundRect(const tw::Vec2& lo, const tw::Vec2& hi, const tw::Vec4& radii, const Paint& paint);
  // Any simple polygon; `grow` pushes the edge outwards and rounds the corners.
  void Polygon(const std::vector<tw::Vec2>& points, const Paint& paint, float grow = 0.f);
  void Line(const tw::Vec2& a, const tw::Vec2& b, float width, const Paint& paint);
  void Polyline(const std::vector<tw::Vec2>& points, float width, const Paint& paint);
  void Star(const tw::Vec2& center, float outer, float inner, int points, float rotationDegrees,
            const Paint& paint, float grow = 0.f);
  // A stroke along a circle from `startDegrees` to `endDegrees` (clockwise), with round ends.
  void Arc(const tw::Vec2& center, float radius, float width, float startDegrees, float endDegrees,
           const Paint& paint);

  tw::Color At(int x, int y) const;  // straight alpha; transparent outside
  std::shared_ptr<tw::Image32> ToImage() const;
  // A sprite of the whole picture; `border` is the nine-slice border (left, bottom, right, top).
  tw::SpritePtr ToSprite(const std::string& name, const tw::Vec4& border = tw::Vec4(0.f)) const;

  // Distance fields for shapes of one's own.
  static float CircleField(const tw::Vec2& p, const tw::Vec2& center, float radius);
  static float RoundRectField(const tw::Vec2& p, const tw::Vec2& lo, const tw::Vec2& hi,
                              const tw::Vec4& radii);
  static float PolygonField(const tw::Vec2& p, const std::vector<tw::Vec2>& points);
  static float SegmentField(const tw::Vec2& p, const tw::Vec2& a, const tw::Vec2& b);
  static std::vector<tw::Vec2> StarPoints(const tw::Vec2& center, float outer, float inner, int points,
                                          float rotationDegrees);

 private:
  void Composite(int x, int y, const tw::Color& color, float coverage);
  void Mix(const void* data, size_t size);
  void Mix(const Paint& paint);

  int _width, _height;
  bool _dry;
  uint64_t _recipe = 1469598103934665603ull;
  std::vector<float>
      _pixels;  // premultiplied RGBA, four floats a pixel (plain floats keep debug builds quick)
};

// Outlined shapes: the outline, `width` pixels wide, first, then the fill inside it.
void OutlinedRect(PictureCanvas& c, const tw::Vec2& lo, const tw::Vec2& hi, const tw::Vec4& radii,
                  const Paint& fill, const tw::Color& outline, float width);
void OutlinedCircle(PictureCanvas& c, const tw::Vec2& center, float radius, const Paint& fill,
                    const tw::Color& outline, float width);
void OutlinedPolygon(PictureCanvas& c, const std::vector<tw::Vec2>& points, const Paint& fill,
                     const tw::Color& outline, float width, float grow = 1.f);

}  // namespace art
