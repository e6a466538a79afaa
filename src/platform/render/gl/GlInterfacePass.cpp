/*
 * Turns the interface items of a frame into one array of coloured, textured quads and draws them
 * in list order. Draw lays out the texts, then AddImage and AddText append quads to _vertices
 * while Begin groups neighbours with a compatible texture and clip rectangle into runs. The array
 * is uploaded once; DrawStill may cover the leading runs with a kept picture, and DrawRuns draws
 * the rest. Init has to succeed before Draw, while Measure works from the text engine and the
 * canvas scale alone.
 */
#include "platform/render/gl/GlInterfacePass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Renderer.h"
#include "platform/render/gl/GlShaderSources.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/render/text/GlyphAtlas.h"
#include "platform/render/text/TextEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tw {

namespace {
constexpr size_t kFloatsPerVertex = 9;  // position 2, uv 2, colour 4, glyph flag 1
constexpr float kPi = 3.14159265358979f;
// The still runs are kept as a picture only where they cover at least this share of the screen
// (counting overdraw): copying the whole screen costs about as much as drawing half of it.
constexpr double kStillShareAtLeast = 0.75;

// Multiplies by alpha to suit the blend function in Draw, whose source factor is one. Clamping
// first keeps an alpha of 1.5 from brightening the colour.
Color Premultiplied(Color c) {
  c = glm::clamp(c, Color(0.f), Color(1.f));
  return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

// Point on the unit square's edge (centre 0.5, 0.5) in the direction `angle`.
Vec2 SquareEdge(float angle) {
  // The larger component becomes 0.5, which puts the point on the edge: at 45 degrees (0.707,
  // 0.707) * 0.707 reaches the corner (1, 1). The divisor is at least 0.707.
  Vec2 d(std::cos(angle), std::sin(angle));
  return Vec2(0.5f) + d * (0.5f / std::max(std::fabs(d.x), std::fabs(d.y)));
}
}  // namespace

bool GlInterfacePass::Init() {
  if (!_program.Build("interface", kGlInterfaceVertex, kGlInterfaceFragment)) return false;
  _pixelToClip = _program.Uniform("u_pixelToClip");
  _image = _program.Uniform("u_image");
  _glyphs = _program.Uniform("u_glyphs");
  if (!_pictureProgram.Build("interface pictures", kGlInterfaceVertex, kGlInterfacePictureFragment))
    return false;
  _picturePixelToClip = _pictureProgram.Uniform("u_pixelToClip");
  _pictureImage = _pictureProgram.Uniform("u_image");
  _quads.Init({2, 2, 4, 1});
  return _layer.Init();
}

void GlInterfacePass::Release() {
  _layer.Release();
  _still.runs.clear();
  _last.runs.clear();
  _program.Release();
  _pictureProgram.Release();
  _quads.Release();
  if (_atlas) glDeleteTextures(1, &_atlas);
  _atlas = 0;
  _atlasVersion = 0;
}

// `s` is pixels per canvas unit and `box` is already in pixels. A box without width turns off
// wrapping and the ellipsis, and a text that wraps gets no ellipsis.
TextStyle GlInterfacePass::StyleFor(const Text& text, float s, Vec2 box) {
  TextStyle style;
  style.fontSize = std::max(1.f, static_cast<float>(text.fontSize) * s);
  float ax = AnchorX(text.alignment), ay = AnchorFromTop(text.alignment);
  style.alignH = ax < 0.25f ? TextHAlign::Left : (ax < 0.75f ? TextHAlign::Center : TextHAlign::Right);
  style.alignV = ay < 0.25f ? TextVAlign::Top : (ay < 0.75f ? TextVAlign::Middle : TextVAlign::Bottom);
  style.boxWidth = box.x;
  style.boxHeight = box.y;
  style.wrap = text.wrap && box.x > 0.f;
  style.ellipsis = text.ellipsis && !style.wrap && box.x > 0.f;
  style.lineSpacing = text.lineSpacing;
  style.language = TextSettings::Language();
  style.bold = text.bold;
  return style;
}

// Tries the largest growth first: with sizeScale 1.3 the steps are 1.3, 1.2 and 1.1, and the first
// whose layout fits the box is returned, else 1. The box stays as it is while the font grows.
float GlInterfacePass::DrawnScale(const Text& text, float s, Vec2 box) {
  const float grow = Text::sizeScale;
  if (!(grow > 1.f) || !text.growsLarger || box.x <= 0.f || box.y <= 0.f) return 1.f;
  TextEngine& engine = TextEngine::Instance();
  constexpr int kSteps = 3;
  for (int i = kSteps; i > 0; --i) {
    const float k = 1.f + (grow - 1.f) * static_cast<float>(i) / kSteps;
    TextStyle style = StyleFor(text, s * k, box);
    // Judged uncut, so that a line that would end in "…" only at the larger size counts as too wide.
    style.ellipsis = false;
    auto layout = engine.Get(text.GetText(), style);
    constexpr float kSlack = 1.f;  // pixels of rounding
    if (layout && layout->width <= box.x + kSlack && layout->height <= box.y + kSlack) return k;
  }
  return 1.f;
}

std::shared_ptr<const TextLayout> GlInterfacePass::LayoutFor(const Text& text, float s, Vec2 box) {
  return TextEngine::Instance().Get(text.GetText(), StyleFor(text, s * DrawnScale(text, s, box), box));
}

Vec2 GlInterfacePass::Measure(const Text& text, float maxWidth) {
  if (text.GetText().empty()) return Vec2(0.f);
  // Laid out at the size it is drawn at, so that the layout is shared with the drawing.
  float s = std::max(Canvas::ScaleFactor(), 1e-3f);
  const float grow = text.growsLarger ? std::max(Text::sizeScale, 1.f) : 1.f;
  // The box height is 0, as the height is what is asked for; a maxWidth of 0 leaves the text
  // unwrapped.
  TextStyle style = StyleFor(text, s * grow, Vec2(std::max(maxWidth, 0.f) * s, 0.f));
  auto layout = TextEngine::Instance().Get(text.GetText(), style);
  return Vec2(layout->width, layout->height) / s;
}

// Has to run before an item's quads are added, because they are counted in the last run. Only that
// run can be joined: joining an earlier one would change what lies on top.
void GlInterfacePass::Begin(const UiDrawItem& item, unsigned texture, bool usesTexture) {
  size_t quad = _vertices.size() / (kFloatsPerVertex * 4);
  if (!_runs.empty()) {
    Run& r = _runs.back();
    bool sameClip = r.clipped == item.clipped &&
                    (!item.clipped || (r.clipMin == item.clipMin && r.clipMax == item.clipMax));
    // Text needs no picture texture, so it joins a run of any texture, and a run begun by text
    // (texture 0) takes that of the first picture to join. Within one clip, text, picture A, text,
    // picture A make one run; picture B starts another.
    if (sameClip && (!usesTexture || r.texture == texture || r.texture == 0)) {
      if (usesTexture) r.texture = texture;
      return;
    }
  }
  _runs.push_back(Run{usesTexture ? texture : 0u, item.clipped, item.clipMin, item.clipMax, quad, 0, false});
}

void GlInterfacePass::AddQuad(const UiDrawItem& it, Vec2 lo, Vec2 hi, Vec4 st, bool glyph, const Color& c) {
  // st: s at lo.x, t at lo.y, s at hi.x, t at hi.y.
  const Vec2 local[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  const float s[4] = {st.x, st.z, st.z, st.x};
  const float t[4] = {st.y, st.y, st.w, st.w};
  const float g = glyph ? 1.f : 0.f;
  for (int i = 0; i < 4; ++i) {
    Vec2 p = it.origin + it.axisX * local[i].x + it.axisY * local[i].y + _snap;
    _vertices.insert(_vertices.end(), {p.x, p.y, s[i], t[i], c.r, c.g, c.b, c.a, g});
  }
  // Runs lie back to back in _vertices, so first plus count is where the next run starts; SameRuns
  // and Area rely on it.
  ++_runs.back().count;
  if (glyph) _runs.back().glyphs = true;
}

// Takes v upwards and flips it here, whereas callers of AddQuad pass t already flipped. The
// repeated corner leaves one half of the quad without area, so triangles can share the quad
// buffer.
void GlInterfacePass::AddTriangle(const UiDrawItem& it, const Vec2 p[3], const Vec2 uv[3], const Color& c) {
  // A quad whose last two corners coincide.
  const int corner[4] = {0, 1, 2, 2};
  for (int i : corner) {
    Vec2 q = it.origin + it.axisX * p[i].x + it.axisY * p[i].y;
    _vertices.insert(_vertices.end(), {q.x, q.y, uv[i].x, 1.f - uv[i].y, c.r, c.g, c.b, c.a, 0.f});
  }
  ++_runs.back().count;
}

void GlInterfacePass::AddSliced(const UiDrawItem& it, const Sprite& sp, Vec2 lo, Vec2 hi, const Color& c) {
  const float iw = static_cast<float>(sp.image->width), ih = static_cast<float>(sp.image->height);
  const float ppu = sp.pixelsPerUnit > 0.f ? sp.pixelsPerUnit : 1.f;
  Vec4 b = glm::max(sp.border, Vec4(0.f));  // left, bottom, right, top in pixels
  Vec2 size = hi - lo;
  // Borders shrink together when the rectangle is smaller than both of them.
  float fx = b.x + b.z > 0.f ? std::min(1.f, size.x * ppu / (b.x + b.z)) : 1.f;
  float fy = b.y + b.w > 0.f ? std::min(1.f, size.y * ppu / (b.y + b.w)) : 1.f;
  // Borders go from image pixels to local units, while the texture coordinates below keep their
  // full width. Borders of 20 and 20 in a width of 30, at one pixel per unit, give fx 0.75: each
  // is squeezed to 15 and the middle column is empty and skipped.
  const float xs[4] = {lo.x, lo.x + b.x * fx / ppu, hi.x - b.z * fx / ppu, hi.x};
  const float ys[4] = {lo.y, lo.y + b.y * fy / ppu, hi.y - b.w * fy / ppu, hi.y};
  const Vec4& uv = sp.uv;
  const float us[4] = {uv.x, uv.x + b.x / iw, uv.z - b.z / iw, uv.z};
  const float vs[4] = {uv.y, uv.y + b.y / ih, uv.w - b.w / ih, uv.w};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      if (xs[x + 1] - xs[x] <= 0.f || ys[y + 1] - ys[y] <= 0.f) continue;
      AddQuad(it, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], 1.f - vs[y], us[x + 1], 1.f - vs[y + 1]},
              false, c);
    }
}

void GlInterfacePass::AddFilled(const UiDrawItem& it, Vec2 lo, Vec2 hi, Vec4 uv, const Color& c) {
  const Image& im = *it.image;
  float f = im.FillAmount();
  if (f <= 0.f) return;
  Vec2 size = hi - lo;
  auto emit = [&](Vec2 a, Vec2 b, Vec4 u) { AddQuad(it, a, b, {u.x, 1.f - u.y, u.z, 1.f - u.w}, false, c); };
  switch (im.fillMethod) {
    case Image::FillMethod::Horizontal: {
      // The texture range shrinks with the rectangle, so the picture is uncovered, not squeezed:
      // at 0.25 from the right, a 200 wide image draws its right 50 units with the right quarter
      // of the range.
      float du = (uv.z - uv.x) * f;
      if (im.fillOrigin == 1)
        emit({hi.x - size.x * f, lo.y}, hi, {uv.z - du, uv.y, uv.z, uv.w});
      else
        emit(lo, {lo.x + size.x * f, hi.y}, {uv.x, uv.y, uv.x + du, uv.w});
      return;
    }
    case Image::FillMethod::Vertical: {
      float dv = (uv.w - uv.y) * f;
      if (im.fillOrigin == 1)
        emit({lo.x, hi.y - size.y * f}, hi, {uv.x, uv.w - dv, uv.z, uv.w});
      else
        emit(lo, {hi.x, lo.y + size.y * f}, {uv.x, uv.y, uv.z, uv.y + dv});
      return;
    }
    case Image::FillMethod::Radial360: {
      if (f >= 1.f) {
        emit(lo, hi, uv);
        return;
      }
      // A fan from the centre, split where the sweep passes a corner so that every piece is a
      // triangle with one side on an edge of the rectangle.
      const float sign = im.fillClockwise ? -1.f : 1.f;
      // The sweep starts at the top, or at the bottom for origin 1. Angles are taken in the unit
      // square and stretched to the rectangle afterwards, so its corners stay at odd multiples of
      // 45 degrees.
      float a = im.fillOrigin == 1 ? -0.5f * kPi : 0.5f * kPi;
      float remaining = f * 2.f * kPi;
      auto toLocal = [&](Vec2 n) { return lo + n * size; };
      auto toUv = [&](Vec2 n) { return Vec2(uv.x + n.x * (uv.z - uv.x), uv.y + n.y * (uv.w - uv.y)); };
      for (int guard = 0; guard < 8 && remaining > 1e-5f; ++guard) {
        // `rel` is how far the angle lies past the last corner, from 0 to 90 degrees. Half a
        // clockwise turn from the top takes steps of 45, 90 and 45 degrees; a full sweep needs
        // five, within the guard of eight.
        float rel = std::fmod(a - 0.25f * kPi, 0.5f * kPi);
        if (rel < 0.f) rel += 0.5f * kPi;
        float toCorner = sign < 0.f ? rel : 0.5f * kPi - rel;
        // On a corner the next one is a quarter turn away; a step of zero would use up the guard
        // without moving.
        if (toCorner < 1e-5f) toCorner = 0.5f * kPi;
        float step = std::min(toCorner, remaining);
        Vec2 n[3] = {Vec2(0.5f), SquareEdge(a), SquareEdge(a + sign * step)};
        Vec2 p[3] = {toLocal(n[0]), toLocal(n[1]), toLocal(n[2])};
        Vec2 t[3] = {toUv(n[0]), toUv(n[1]), toUv(n[2])};
        AddTriangle(it, p, t, c);
        a += sign * step;
        remaining -= step;
      }
      return;
    }
  }
}

void GlInterfacePass::AddImage(const UiDrawItem& it, GlTextureCache& textures) {
  const Image& im = *it.image;
  // A sprite without pixels counts as none and gets the white texture. Reading the width through
  // the image makes its pixels if they were not made yet.
  const Sprite* sp =
      im.sprite && im.sprite->image && im.sprite->image->width > 0 && im.sprite->image->height > 0
          ? im.sprite.get()
          : nullptr;
  unsigned texture = sp ? textures.Get(sp->image) : textures.White();
  Begin(it, texture, true);
  Color c = Premultiplied(it.color);
  Vec2 lo = it.localMin, hi = it.localMin + it.localSize;
  Vec4 uv = sp ? sp->uv : Vec4(0.f, 0.f, 1.f, 1.f);
  if (im.type == Image::Type::Sliced && sp && glm::length(sp->border) > 0.f) {
    AddSliced(it, *sp, lo, hi, c);
    return;
  }
  if (im.preserveAspect && sp && sp->Width() > 0 && sp->Height() > 0) {
    // Fit the picture inside the rectangle, keeping the pivot where it is.
    Vec2 size = hi - lo;
    float aspect = static_cast<float>(sp->Width()) / static_cast<float>(sp->Height());
    Vec2 fitted = size.x / size.y > aspect ? Vec2(size.y * aspect, size.y) : Vec2(size.x, size.x / aspect);
    // Local (0, 0) is the pivot, so its share of the rectangle is -lo / size. A square picture in
    // 200 x 100 with lo (-100, -50) has pivot 0.5 and lands at (-50, -50) to (50, 50).
    Vec2 pivot = -lo / size;
    lo += (size - fitted) * pivot;
    hi = lo + fitted;
  }
  if (im.type == Image::Type::Filled) {
    AddFilled(it, lo, hi, uv, c);
    return;
  }
  AddQuad(it, lo, hi, {uv.x, 1.f - uv.y, uv.z, 1.f - uv.w}, false, c);
}

void GlInterfacePass::AddText(const UiDrawItem& it, const TextLayout& layout, float s) {
  if (layout.quads.empty()) return;
  Begin(it, 0, false);
  Color c = Premultiplied(it.color);
  Vec2 lo = it.localMin, hi = it.localMin + it.localSize;
  // An upright text at the canvas scale lands on whole pixels, so that its glyphs stay sharp.
  Vec2 top = it.origin + it.axisX * lo.x + it.axisY * hi.y;
  // Tests for no rotation and both axes as long as `s`. A top-left corner at x 10.4 then shifts
  // the whole text by -0.4; a rotated or stretched text is not moved.
  bool upright = std::fabs(it.axisX.y) < 1e-4f && std::fabs(it.axisY.x) < 1e-4f &&
                 std::fabs(it.axisX.x - s) < 1e-3f * s && std::fabs(it.axisY.y - s) < 1e-3f * s;
  _snap = upright ? glm::round(top) - top : Vec2(0.f);
  for (const GlyphQuad& q : layout.quads) {
    Vec2 a(lo.x + q.x0 / s, hi.y - q.y1 / s), b(lo.x + q.x1 / s, hi.y - q.y0 / s);
    // Glyph rows run down the atlas: the quad's bottom edge samples v1.
    AddQuad(it, a, b, {q.u0, q.v1, q.u1, q.v0}, true, c);
  }
  _snap = Vec2(0.f);
}

void GlInterfacePass::UploadAtlas() {
  const GlyphAtlas& atlas = TextEngine::Instance().Atlas();
  if (_atlas && atlas.Version() == _atlasVersion && atlas.Width() == _atlasWidth &&
      atlas.Height() == _atlasHeight)
    return;
  glActiveTexture(GL_TEXTURE1);
  // The atlas is sent as one byte a pixel; the default row alignment of 4 would skew it when its
  // width is not a multiple of four.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (!_atlas || atlas.Width() != _atlasWidth || atlas.Height() != _atlasHeight) {
    if (_atlas) glDeleteTextures(1, &_atlas);
    glGenTextures(1, &_atlas);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.Pixels());
    _atlasWidth = atlas.Width();
    _atlasHeight = atlas.Height();
  } else {
    glBindTexture(GL_TEXTURE_2D, _atlas);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.Width(), atlas.Height(), GL_RED, GL_UNSIGNED_BYTE,
                    atlas.Pixels());
  }
  _atlasVersion = atlas.Version();
  glActiveTexture(GL_TEXTURE0);
}

void GlInterfacePass::Draw(const GlFrame& f, const std::vector<UiDrawItem>& items, GlTextureCache& textures) {
  _vertices.clear();
  _runs.clear();
  if (items.empty()) return;
  const float s = std::max(Canvas::ScaleFactor(), 1e-3f);

  // Lay out every text first: a text that overflows the atlas rebuilds it, and the texts laid out
  // before it are then asked for again.
  _layouts.assign(items.size(), nullptr);
  bool anyText = false;
  TextEngine& engine = TextEngine::Instance();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].kind == UiDrawItem::Kind::Text && items[i].text) {
      const Text& t = *items[i].text;
      _layouts[i] = LayoutFor(t, s, items[i].localSize * s);
      anyText = true;
    }
  // Laying a text out again can rebuild the atlas once more and make others stale, so this
  // repeats, at most twice. A text still stale afterwards is left out of the frame, as its
  // coordinates belong to an older atlas.
  for (int round = 0; anyText && round < 2; ++round) {
    uint64_t generation = engine.Atlas().Generation();
    bool stale = false;
    for (size_t i = 0; i < items.size(); ++i)
      if (_layouts[i] && _layouts[i]->atlasGeneration != generation) {
        const Text& t = *items[i].text;
        _layouts[i] = LayoutFor(t, s, items[i].localSize * s);
        stale = true;
      }
    if (!stale) break;
  }
  uint64_t generation = engine.Atlas().Generation();

  for (size_t i = 0; i < items.size(); ++i) {
    const UiDrawItem& it = items[i];
    if (it.kind == UiDrawItem::Kind::Image && it.image)
      AddImage(it, textures);
    else if (_layouts[i] && _layouts[i]->atlasGeneration == generation)
      AddText(it, *_layouts[i], s);
  }
  if (_vertices.empty()) return;
  if (anyText) UploadAtlas();

  _quads.Upload(_vertices);
  _pictureProgram.Use();
  // Uniforms belong to a program, so both get theirs here and DrawRuns only has to switch. The
  // factor turns the full width in pixels into clip space's span of 2.
  glUniform2f(_picturePixelToClip, 2.f / static_cast<float>(f.width), 2.f / static_cast<float>(f.height));
  glUniform1i(_pictureImage, 0);
  _program.Use();
  glUniform2f(_pixelToClip, 2.f / static_cast<float>(f.width), 2.f / static_cast<float>(f.height));
  glUniform1i(_image, 0);
  glUniform1i(_glyphs, 1);
  // Glyphs use unit 1 and pictures unit 0, so one run can hold both, and a change of picture
  // leaves the atlas bound.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, _atlas ? _atlas : textures.White());
  glActiveTexture(GL_TEXTURE0);
  // List order alone decides what lies on top. Culling is off because mirrored items and clockwise
  // fans wind the other way.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  _quads.Bind();
  // Comes after the upload and the state above, since it may draw runs into the layer itself;
  // DrawRuns goes on from the run it returns.
  const size_t kept = DrawStill(f, textures);
  DrawRuns(f, textures, kept, _runs.size());
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

void GlInterfacePass::DrawRuns(const GlFrame& f, GlTextureCache& textures, size_t begin, size_t end) {
  bool scissor = false;
  bool pictures = false;  // which program is in use
  _program.Use();
  for (size_t i = begin; i < end; ++i) {
    const Run& r = _runs[i];
    if (r.count == 0) continue;
    if (r.clipped) {
      // Rounds outwards to keep pixels the clip cuts through: 10.3 to 20.6 becomes 10 to 21, width
      // 11. The size is taken after clamping the lower left corner, so the far edges stay put, and
      // a negative size, which GL rejects, becomes 0.
      int x0 = static_cast<int>(std::floor(r.clipMin.x)), y0 = static_cast<int>(std::floor(r.clipMin.y));
      int x1 = static_cast<int>(std::ceil(r.clipMax.x)), y1 = static_cast<int>(std::ceil(r.clipMax.y));
      x0 = std::max(x0, 0);
      y0 = std::max(y0, 0);
      glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
      if (!scissor) glEnable(GL_SCISSOR_TEST);
      scissor = true;
    } else if (scissor) {
      glDisable(GL_SCISSOR_TEST);
      scissor = false;
    }
    // True when the wrong program is in use: a run with any glyph needs _program, one of pictures
    // alone takes _pictureProgram.
    if (pictures == r.glyphs) {
      pictures = !r.glyphs;
      (pictures ? _pictureProgram : _program).Use();
    }
    glBindTexture(GL_TEXTURE_2D, r.texture ? r.texture : textures.White());
    _quads.Draw(r.first, r.count);
    f.CountDraw(false, static_cast<long>(r.count) * 2);
  }
  if (scissor) glDisable(GL_SCISSOR_TEST);
}

// Counts the leading runs that this frame shares with `batch`, at most `most`. Their vertices are
// compared bit for bit, so the slightest movement ends the match.
size_t GlInterfacePass::SameRuns(const Batch& batch, size_t most) const {
  most = std::min({most, batch.runs.size(), _runs.size()});
  size_t n = 0;
  while (n < most && batch.runs[n] == _runs[n]) ++n;
  if (n == 0) return 0;
  // The quads of the matching runs, which come first and in order; where they differ, the runs
  // before the first differing quad still match.
  const size_t floats = (_runs[n - 1].first + _runs[n - 1].count) * kFloatsPerVertex * 4;
  if (batch.vertices.size() < floats) return 0;
  if (std::memcmp(batch.vertices.data(), _vertices.data(), floats * sizeof(float)) == 0) return n;
  size_t quad = 0;
  const size_t perQuad = kFloatsPerVertex * 4;
  while (std::memcmp(&batch.vertices[quad * perQuad], &_vertices[quad * perQuad], perQuad * sizeof(float)) ==
         0)
    ++quad;
  size_t same = 0;
  while (same < n && _runs[same].first + _runs[same].count <= quad) ++same;
  return same;
}

double GlInterfacePass::Area(size_t count) const {
  if (count == 0) return 0.0;
  const size_t quads = _runs[count - 1].first + _runs[count - 1].count;
  double area = 0.0;
  for (size_t q = 0; q < quads; ++q) {
    // Half the cross product of the diagonals (a triangle's, where the last corners coincide).
    const float* v = &_vertices[q * kFloatsPerVertex * 4];
    const Vec2 p0(v[0], v[1]), p1(v[kFloatsPerVertex], v[kFloatsPerVertex + 1]),
        p2(v[2 * kFloatsPerVertex], v[2 * kFloatsPerVertex + 1]),
        p3(v[3 * kFloatsPerVertex], v[3 * kFloatsPerVertex + 1]);
    // A 100 x 50 rectangle has the diagonals (100, 50) and (-100, 50): half of 5000 + 5000 gives
    // 5000.
    const Vec2 a = p2 - p0, b = p3 - p1;
    area += 0.5 * std::fabs(static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x);
  }
  return area;
}

// Covers the leading runs with a kept picture where it can and returns how many, 0 for none. Runs
// new in one frame are drawn as usual; unchanged in the next, they are drawn into the layer and
// copied; after that they are only copied.
size_t GlInterfacePass::DrawStill(const GlFrame& f, GlTextureCache& textures) {
  // What can change the pixels while the quads stay the same; a difference here drops the kept
  // picture.
  Surroundings around{f.width, f.height, f.clearColor, _atlasVersion, textures.Generation()};
  size_t kept = 0;
  // With a camera the world lies beneath the interface, and a picture filled with the clear colour
  // would hide it.
  if (!f.settings.keepStillInterface || f.hasCamera) {
    _still.runs.clear();
  } else if (!_still.runs.empty() && _still.around == around &&
             SameRuns(_still, _still.runs.size()) == _still.runs.size()) {
    kept = _still.runs.size();
  } else {
    // Kept from the second frame they stay the same, and only where they cover enough of the screen
    // to be worth the copy.
    _still.runs.clear();
    // A change in an upper run costs only the runs from there on: those before it still match the
    // last frame and can be kept at once.
    size_t same = _last.around == around ? SameRuns(_last, _runs.size()) : 0;
    const double screen = static_cast<double>(f.width) * static_cast<double>(f.height);
    if (same > 0 && Area(same) >= kStillShareAtLeast * screen && _layer.Begin(f.width, f.height)) {
      glClearColor(f.clearColor.r, f.clearColor.g, f.clearColor.b, 1.f);
      glClear(GL_COLOR_BUFFER_BIT);
      DrawRuns(f, textures, 0, same);
      _layer.End();
      _still.around = around;
      _still.runs.assign(_runs.begin(), _runs.begin() + static_cast<long>(same));
      // Copied because _runs and _vertices are refilled each frame, while later frames are
      // compared with what the layer holds.
      const size_t floats = (_runs[same - 1].first + _runs[same - 1].count) * kFloatsPerVertex * 4;
      _still.vertices.assign(_vertices.begin(), _vertices.begin() + static_cast<long>(floats));
      kept = same;
    }
  }
  _last.around = around;
  _last.runs = _runs;
  _last.vertices = _vertices;
  if (kept == 0) return 0;
  _layer.CopyToScreen();
  f.CountDraw(false, 2);
  if (f.stats) f.stats->keptRuns = static_cast<int>(kept);
  return kept;
}

}  // namespace tw
