#include "gui/LayoutAudit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/device/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlInterfacePass.h"
#include "platform/render/text/TextEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScenePath.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

using namespace tw;

namespace {

constexpr float kPlateShare = 0.25f;  // of the screen's area: larger pictures are panels, not plates
constexpr float kCoverShare = 0.2f;   // a tap-taking picture this large is a modal cover
constexpr float kCoverAlpha = 0.3f;
constexpr float kFaint = 0.05f;  // a graphic fainter than this is not seen

struct Box {
  Vec2 min{0.f}, max{0.f};
  bool Empty() const { return max.x <= min.x || max.y <= min.y; }
  float Area() const { return Empty() ? 0.f : (max.x - min.x) * (max.y - min.y); }
};

Box Intersect(const Box& a, const Box& b) {
  return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

// Whether the two boxes share more than `tolerance` pixels along both axes.
bool Overlaps(const Box& a, const Box& b, float tolerance) {
  const Box i = Intersect(a, b);
  return i.max.x - i.min.x > tolerance && i.max.y - i.min.y > tolerance;
}

struct Entry {
  const UiDrawItem* item = nullptr;
  const GameObject* go = nullptr;
  std::string path;
  bool isText = false;
  bool isPlate = false;
  bool hidden = false;
  Box box;  // on screen, clipped: a text's glyphs, an image's rectangle
  float alpha = 1.f;
};

std::string Where(const Box& b) {
  auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
  return n(b.min.x) + "," + n(b.min.y) + ".." + n(b.max.x) + "," + n(b.max.y);
}

std::string Quote(const Text& t) {
  return " \"" + t.GetText() + "\"";
}

bool Ignored(const std::string& path, const std::vector<std::string>& ignore) {
  for (const std::string& p : ignore)
    if (path == p || (path.size() > p.size() && path.compare(0, p.size(), p) == 0 && path[p.size()] == '/'))
      return true;
  return false;
}

bool Related(const GameObject* a, const GameObject* b) {
  return a == b || a->transform.IsChildOf(&b->transform) || b->transform.IsChildOf(&a->transform);
}

// A picture that carries a label (on itself or a direct child) or that takes taps.
bool IsPlate(const Image& image) {
  const GameObject& go = *image.gameObject;
  if (go.GetComponent<Selectable>()) return true;
  if (go.GetComponent<Text>()) return true;
  for (const Transform* child : go.transform.Children())
    if (child->gameObject->ActiveInHierarchy() && child->gameObject->GetComponent<Text>()) return true;
  return false;
}

Vec2 ToScreen(const UiDrawItem& it, Vec2 local) {
  return it.origin + it.axisX * local.x + it.axisY * local.y;
}

// One axis of a nine-sliced picture: a place `at` units into a side of `size` units, borders `lo`
// and `hi` pixels, to a pixel of a picture `pixels` wide.
float SlicedPixel(float at, float size, float lo, float hi, float pixels, float ppu) {
  if (at * ppu < lo) return at * ppu;
  if ((size - at) * ppu < hi) return pixels - (size - at) * ppu;
  const float middle = std::max(size - (lo + hi) / ppu, 1e-3f);
  return lo + (at - lo / ppu) / middle * (pixels - lo - hi);
}

// How opaque a picture is, at most, over a part of the screen (a frame is clear inside): sampled on
// a grid, from its sprite's pixels where it has a picture. Upright pictures only; others count whole.
float OpacityOver(const UiDrawItem& it, const Box& part) {
  const Image& image = *it.image;
  const Sprite* sprite = image.sprite.get();
  const bool upright = std::fabs(it.axisX.y) < 1e-4f && std::fabs(it.axisY.x) < 1e-4f;
  if (!sprite || !upright || image.type == Image::Type::Filled || image.preserveAspect) return it.color.a;
  const auto& pixels = sprite->image.Get();
  if (!pixels || pixels->width <= 0 || pixels->height <= 0) return it.color.a;
  const float iw = static_cast<float>(pixels->width), ih = static_cast<float>(pixels->height);
  const float ppu = sprite->pixelsPerUnit > 0.f ? sprite->pixelsPerUnit : 1.f;
  const Vec2 size = it.localSize;
  float most = 0.f;
  constexpr int kGrid = 7;
  for (int gy = 0; gy < kGrid; ++gy)
    for (int gx = 0; gx < kGrid; ++gx) {
      const Vec2 f((static_cast<float>(gx) + 0.5f) / kGrid, (static_cast<float>(gy) + 0.5f) / kGrid);
      const Vec2 screen = part.min + (part.max - part.min) * f;
      // Back to the rectangle's units from its lower-left corner.
      const Vec2 local((screen.x - it.origin.x) / it.axisX.x - it.localMin.x,
                       (screen.y - it.origin.y) / it.axisY.y - it.localMin.y);
      float px = 0.f, py = 0.f;
      if (image.type == Image::Type::Sliced) {
        const Vec4 b = glm::max(sprite->border, Vec4(0.f));  // left, bottom, right, top
        px = SlicedPixel(local.x, size.x, b.x, b.z, iw, ppu);
        py = SlicedPixel(local.y, size.y, b.y, b.w, ih, ppu);
      } else {
        px = local.x / std::max(size.x, 1e-3f) * iw;
        py = local.y / std::max(size.y, 1e-3f) * ih;
      }
      const int x = std::clamp(static_cast<int>(px), 0, pixels->width - 1);
      const int y = std::clamp(static_cast<int>(ih - 1.f - py), 0, pixels->height - 1);  // rows from the top
      const size_t at =
          (static_cast<size_t>(y) * static_cast<size_t>(pixels->width) + static_cast<size_t>(x)) * 4;
      most = std::max(most, pixels->rgba[at + 3] / 255.f);
    }
  return most * it.color.a;
}

bool Inside(const Box& inner, const Box& outer, float tolerance) {
  return inner.min.x >= outer.min.x - tolerance && inner.min.y >= outer.min.y - tolerance &&
         inner.max.x <= outer.max.x + tolerance && inner.max.y <= outer.max.y + tolerance;
}

}  // namespace

std::vector<LayoutFinding> AuditLayout(Engine& engine, const LayoutAuditOptions& options) {
  std::vector<LayoutFinding> findings;
  EventSystem& events = engine.GetSystem<EventSystem>();
  events.UpdateLayout();
  std::vector<UiDrawItem> items;
  events.CollectDrawItems(items);
  const float screenArea = static_cast<float>(Screen::Width()) * static_cast<float>(Screen::Height());
  const float s = std::max(Canvas::ScaleFactor(), 1e-3f);
  const std::string savedLanguage = TextSettings::Language();
  if (!options.language.empty()) TextSettings::SetLanguage(options.language);

  std::vector<Entry> entries;
  entries.reserve(items.size());
  for (const UiDrawItem& it : items) {
    if (it.color.a < kFaint || !it.graphic) continue;
    Entry e;
    e.item = &it;
    e.go = it.graphic->gameObject;
    e.path = ScenePathOf(e.go);
    if (Ignored(e.path, options.ignore)) continue;
    e.alpha = it.color.a;
    Box clip{Vec2(-1e30f), Vec2(1e30f)};
    if (it.clipped) clip = {it.clipMin, it.clipMax};
    if (it.kind == UiDrawItem::Kind::Text && it.text) {
      e.isText = true;
      const Text& t = *it.text;
      TextLayout layout = LayoutText(
          t.GetText(), GlInterfacePass::StyleFor(t, s * GlInterfacePass::DrawnScale(t, s, it.localSize * s),
                                                 it.localSize * s));
      if (layout.missingGlyphs > 0)
        findings.push_back({LayoutFinding::Kind::MissingGlyph, e.path, "",
                            e.path + Quote(t) + " has " + std::to_string(layout.missingGlyphs) +
                                " character(s) no font has"});
      // The glyphs' extent, placed as the renderer places them (y runs down from the box's top).
      const Vec2 lo = it.localMin, hi = it.localMin + it.localSize;
      Box ink{Vec2(1e30f), Vec2(-1e30f)};
      for (const GlyphQuad& q : layout.quads) {
        ink.min = glm::min(ink.min, Vec2(lo.x + q.x0 / s, hi.y - q.y1 / s));
        ink.max = glm::max(ink.max, Vec2(lo.x + q.x1 / s, hi.y - q.y0 / s));
      }
      if (ink.Empty()) continue;  // spaces only
      // The glyphs against the box. A mask that cuts a text off is no fit; only a field being
      // edited scrolls its text under its mask on purpose.
      const Vec2 a = ToScreen(it, ink.min), b = ToScreen(it, ink.max);
      const Box drawn{glm::min(a, b), glm::max(a, b)};
      e.box = Intersect(drawn, clip);
      const InputField* field = t.gameObject->GetComponentInParent<InputField>();
      const Box& measured = field && field->IsFocused() ? e.box : drawn;
      const Vec2 boxA = ToScreen(it, lo), boxB = ToScreen(it, hi);
      const Box own{glm::min(boxA, boxB), glm::max(boxA, boxB)};
      const float tol = options.tolerance;
      // A glyph's ink may start a little before its pen position (the hook of a "J"): type is drawn
      // so, and it is no text too wide for its box.
      const float bearing =
          0.06f * static_cast<float>(t.fontSize) * (own.max.y - own.min.y) / std::max(1.f, it.localSize.y);
      if (!e.box.Empty() &&
          (measured.min.x < own.min.x - tol - bearing || measured.max.x > own.max.x + tol + bearing ||
           measured.min.y < own.min.y - tol || measured.max.y > own.max.y + tol))
        findings.push_back({LayoutFinding::Kind::OutsideBox, e.path, "",
                            e.path + Quote(t) + " is drawn outside its box (" +
                                std::to_string(static_cast<int>(layout.width / s)) + "x" +
                                std::to_string(static_cast<int>(layout.height / s)) + " in " +
                                std::to_string(static_cast<int>(it.localSize.x)) + "x" +
                                std::to_string(static_cast<int>(it.localSize.y)) + "; ink " +
                                Where(measured) + " against " + Where(own) + ")"});
    } else if (it.image) {
      e.isPlate = IsPlate(*it.image) && (it.worldMax.x - it.worldMin.x) * (it.worldMax.y - it.worldMin.y) <
                                            kPlateShare * screenArea;
      e.box = Intersect({it.worldMin, it.worldMax}, clip);
    }
    if (e.box.Empty()) continue;
    entries.push_back(std::move(e));
  }
  TextSettings::SetLanguage(savedLanguage);

  // Under a modal cover: a later tap-taking picture of a fifth of the screen or more.
  for (size_t j = 0; j < entries.size(); ++j) {
    const Entry& cover = entries[j];
    if (cover.isText || !cover.item->graphic->raycastTarget || cover.alpha < kCoverAlpha) continue;
    if (cover.box.Area() < kCoverShare * screenArea) continue;
    for (size_t i = 0; i < j; ++i)
      if (!Related(entries[i].go, cover.go) && Overlaps(entries[i].box, cover.box, 0.f))
        entries[i].hidden = true;
  }

  const float tol = options.tolerance;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& a = entries[i];
    if (a.hidden || (!a.isText && !a.isPlate)) continue;
    for (size_t j = i + 1; j < entries.size(); ++j) {
      const Entry& b = entries[j];
      if (b.hidden || Related(a.go, b.go) || !Overlaps(a.box, b.box, tol)) continue;
      // A picture drawn later hides a text where it is opaque.
      if (a.isText && !b.isText && OpacityOver(*b.item, Intersect(a.box, b.box)) >= kCoverAlpha) {
        findings.push_back({LayoutFinding::Kind::Covered, a.path, b.path,
                            "picture " + b.path + " is drawn over text " + a.path + Quote(*a.item->text)});
        continue;
      }
      // A label laid wholly on a plate drawn before it reads as part of it.
      if (a.isPlate && b.isText && Inside(b.box, a.box, tol)) continue;
      if ((a.isText || a.isPlate) && (b.isText || b.isPlate) && !(a.isText && !b.isText)) {
        std::string what = (a.isText ? "text " : "plate ") + a.path;
        what += (b.isText ? " overlaps text " : " overlaps plate ") + b.path;
        findings.push_back({LayoutFinding::Kind::Overlap, a.path, b.path, what});
      }
    }
  }
  return findings;
}

std::string DescribeFindings(const std::string& screen, const std::vector<LayoutFinding>& findings) {
  std::ostringstream out;
  for (const LayoutFinding& f : findings) out << screen << ": " << f.message << "\n";
  return out.str();
}

void ExpectCleanLayout(Engine& engine, const std::string& screen, const LayoutAuditOptions& options) {
  const std::vector<LayoutFinding> findings = AuditLayout(engine, options);
  EXPECT_TRUE(findings.empty()) << DescribeFindings(screen, findings);
}
