#pragma once
// The interface: every canvas's graphics in draw order as one stream of textured quads. Pictures and
// glyphs share a batch (the glyph atlas sits on a second texture unit), so a draw call ends only where
// the picture texture or the clip rectangle changes. Clip rectangles become scissor boxes.
//
// Where no world is drawn, the batches at the bottom that stayed exactly as they were since the
// last frame (a screen's background, the backdrop of an open panel), when they cover a good part
// of the screen, are kept as a picture: drawn once into it, then copied to the screen each frame
// while they stay so, and only the batches above them are drawn. A software rasteriser (a virtual
// display, a browser without a GPU) pays for every pixel of every picture it filters, and these are
// the largest pictures; the copy gives the same pixels.
#include <memory>
#include <vector>

#include "platform/render/gl/GlFrame.h"
#include "platform/render/gl/GlLayerTarget.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlQuadBuffer.h"
#include "platform/render/text/TextStyle.h"
#include "platform/ui/UiDrawItem.h"

namespace tw {

class GlTextureCache;
class Text;
struct Sprite;
struct TextLayout;

class GlInterfacePass {
 public:
  bool Init();
  void Release();
  void Draw(const GlFrame& frame, const std::vector<UiDrawItem>& items, GlTextureCache& textures);

  // How a text component is laid out in pixels at `pixelsPerUnit`, in a box of that many pixels.
  static TextStyle StyleFor(const Text& text, float pixelsPerUnit, Vec2 boxPixels);
  // The preferred size of a text in canvas units (installed as Text::measure).
  static Vec2 Measure(const Text& text, float maxWidth);
  // The factor a text is drawn at over its own size: Text::sizeScale where the text fits its box at
  // that size, else the largest of a few steps down that fits, else 1.
  static float DrawnScale(const Text& text, float pixelsPerUnit, Vec2 boxPixels);
  // The layout drawn (at DrawnScale).
  static std::shared_ptr<const TextLayout> LayoutFor(const Text& text, float pixelsPerUnit, Vec2 boxPixels);

 private:
  struct Run {
    unsigned texture;
    bool clipped;
    Vec2 clipMin, clipMax;
    size_t first, count;
    bool glyphs = false;  // holds glyph quads (else pictures only, drawn by the lighter program)
    bool operator==(const Run&) const = default;
  };
  // What a batch's pixels depend on besides its runs and quads.
  struct Surroundings {
    int width = 0, height = 0;
    Color clear{0.f};
    unsigned long long atlas = 0, textures = 0;  // glyph atlas version, texture cache generation
    bool operator==(const Surroundings&) const = default;
  };
  // A frame's batch as kept for comparing with the next.
  struct Batch {
    Surroundings around;
    std::vector<Run> runs;
    std::vector<float> vertices;
  };
  // How many of the first runs, and their quads, are the same in `batch` as in this frame's.
  size_t SameRuns(const Batch& batch, size_t most) const;
  // Draws runs [begin, end); the programs, textures and blending are set up by Draw.
  void DrawRuns(const GlFrame& frame, GlTextureCache& textures, size_t begin, size_t end);
  // Puts the kept picture of the still runs on the screen, first drawing it where they changed;
  // returns how many runs it holds (0 where none is kept).
  size_t DrawStill(const GlFrame& frame, GlTextureCache& textures);
  // Pixels covered by the quads of runs [0, count).
  double Area(size_t count) const;
  // A quad in local units of the item, with picture uvs (v up) or atlas uvs (t down).
  void AddQuad(const UiDrawItem& item, Vec2 lo, Vec2 hi, Vec4 uv, bool glyph, const Color& color);
  void AddTriangle(const UiDrawItem& item, const Vec2 p[3], const Vec2 uv[3], const Color& color);
  void Begin(const UiDrawItem& item, unsigned texture, bool usesTexture);
  void AddImage(const UiDrawItem& item, GlTextureCache& textures);
  void AddSliced(const UiDrawItem& item, const Sprite& sprite, Vec2 lo, Vec2 hi, const Color& color);
  void AddFilled(const UiDrawItem& item, Vec2 lo, Vec2 hi, Vec4 uv, const Color& color);
  void AddText(const UiDrawItem& item, const TextLayout& layout, float pixelsPerUnit);
  void UploadAtlas();

  GlProgram _program;
  int _pixelToClip = -1, _image = -1, _glyphs = -1;
  GlProgram _pictureProgram;
  int _picturePixelToClip = -1, _pictureImage = -1;
  GlQuadBuffer _quads;
  unsigned _atlas = 0;
  int _atlasWidth = 0, _atlasHeight = 0;
  unsigned long long _atlasVersion = 0;
  Vec2 _snap{0.f};  // pixel offset of the text being added
  std::vector<float> _vertices;
  std::vector<Run> _runs;
  std::vector<std::shared_ptr<const TextLayout>> _layouts;
  GlLayerTarget _layer;
  Batch _last;   // the last frame's batch
  Batch _still;  // the runs in the kept picture (none when it holds nothing)
};

}  // namespace tw
