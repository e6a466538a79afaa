/*
 * Turns a UTF-8 string into lines of glyph quads by working on one paragraph at a time and placing
 * the glyphs only once every line is known. Layout decodes and splits the source, then Builder
 * picks a font and script per character, finds the line ranges and shapes each range in visual
 * order. Those lines depend only on fonts and style, so the last stage, which aligns them and
 * fetches glyphs from the shared atlas, can run twice without shaping again. Builder's
 * per-character tables hold the current paragraph only, so they must be filled before its lines
 * are broken or shaped.
 */
#include "platform/render/text/TextLayouter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/device/Log.h"
#include "platform/render/text/FontLibrary.h"
#include "platform/render/text/GlyphAtlas.h"
#include "platform/render/text/TextBidi.h"
#include "platform/render/text/TextUnicode.h"

namespace tw {
namespace {

// Largest size in pixels a glyph is rasterised at; bigger text stretches it, so a font size of 512
// draws the 256 raster at scale 2.
constexpr int kMaxRasterSize = 256;

// A stretch [begin, end) of paragraph characters that can be shaped in one call, because font,
// level and script are the same throughout.
struct Run {
  int begin = 0, end = 0;
  int font = -1;
  uint8_t level = 0;
  uint32_t script = TextUnicode::kScriptCommon;
};

// A glyph placed on its line: x from the line's left edge, y up from the baseline, pixels.
struct PlacedGlyph {
  int font = -1;
  uint32_t glyphId = 0;
  // Start of the glyph's cluster in the whole UTF-8 source, not in its paragraph.
  int byteOffset = 0;
  float x = 0, y = 0;
};

// A line before alignment: its glyphs in visual order, with width being the sum of their advances,
// trailing spaces included.
struct ShapedLine {
  std::vector<PlacedGlyph> glyphs;
  float width = 0;
  bool rtl = false;
};

// Holds the style and the chain by reference, so both must outlive it. One instance serves all
// paragraphs of a text and reuses its buffers between them.
class Builder {
 public:
  Builder(FontLibrary& fonts, const TextStyle& style, const std::vector<int>& chain)
      : _fonts(fonts), _style(style), _chain(chain), _tag(FontLibrary::LanguageTag(style.language)) {}

  // Lays out one paragraph (no line separators inside) into one or more lines.
  void AddParagraph(const std::u32string& text, const std::vector<int>& byteOffsets, float maxWidth,
                    std::vector<ShapedLine>& lines) {
    // An empty paragraph still yields a line, so blank lines take up height. With no letters to
    // decide the direction, the language does.
    if (text.empty()) {
      ShapedLine empty;
      empty.rtl = FontLibrary::IsRtlLanguage(_style.language);
      lines.push_back(empty);
      return;
    }
    const TextBidi::Paragraph bidi = TextBidi::Analyse(text, FontLibrary::IsRtlLanguage(_style.language));
    // Both tables must be ready before BreakLines and ShapeLine, since Itemise reads them for each
    // character.
    AssignFonts(text);
    AssignScripts(text);

    std::vector<std::pair<int, int>> ranges;
    const int len = static_cast<int>(text.size());
    if (std::isfinite(maxWidth)) {
      BreakLines(text, bidi, maxWidth, ranges);
    } else {
      ranges.emplace_back(0, len);
    }
    for (const auto& [begin, end] : ranges) {
      lines.push_back(ShapeLine(text, byteOffsets, bidi, begin, end));
    }
  }

  // One line cut to fit `maxWidth`, ending in an ellipsis after the last character kept (at the
  // logical end, so right-to-left text loses its left end). The longest prefix that fits is found
  // by halving, since a longer prefix is never narrower.
  void AddCutParagraph(const std::u32string& text, const std::vector<int>& byteOffsets, float maxWidth,
                       std::vector<ShapedLine>& lines) {
    std::vector<ShapedLine> whole;
    AddParagraph(text, byteOffsets, std::numeric_limits<float>::infinity(), whole);
    // Without a width limit AddParagraph makes exactly one line, so the front line measures the
    // whole paragraph.
    if (whole.empty() || whole.front().width <= maxWidth) {
      lines.insert(lines.end(), whole.begin(), whole.end());
      return;
    }
    const int len = static_cast<int>(text.size());
    const int endByte = byteOffsets.empty() ? 0 : byteOffsets.back() + 1;
    // Shapes the first `keep` characters plus the ellipsis afresh, because the ellipsis can change
    // fonts, levels and order. Spaces before it are dropped, so "ab cd" cut at 3 shows "ab…" and
    // not "ab …".
    auto cut = [&](int keep, ShapedLine& out) {
      std::u32string t = text.substr(0, static_cast<size_t>(keep));
      std::vector<int> offs(byteOffsets.begin(), byteOffsets.begin() + keep);
      while (!t.empty() && TextUnicode::IsWhitespace(t.back())) {
        t.pop_back();
        offs.pop_back();
      }
      t.push_back(U'\u2026');
      // The ellipsis maps to the first character left out, before any spaces were trimmed.
      offs.push_back(keep < len ? byteOffsets[static_cast<size_t>(keep)] : endByte);
      std::vector<ShapedLine> one;
      AddParagraph(t, offs, std::numeric_limits<float>::infinity(), one);
      out = one.empty() ? ShapedLine{} : one.front();
    };
    // The full length has just been found too wide, so the search stops at len - 1.
    int lo = 0, hi = len - 1;  // the answer lies in [lo, hi]; 0 keeps the ellipsis alone
    ShapedLine best;
    // The starting result is taken without a width test: a box narrower than the ellipsis still
    // shows it.
    cut(0, best);
    while (lo < hi) {
      // Rounds up so that the range shrinks each time: with lo = 3 and hi = 4, rounding down would
      // give 3 again and never end.
      const int mid = (lo + hi + 1) / 2;
      ShapedLine candidate;
      cut(mid, candidate);
      if (candidate.width <= maxWidth) {
        lo = mid;
        best = std::move(candidate);
      } else {
        hi = mid - 1;
      }
    }
    lines.push_back(std::move(best));
  }

 private:
  // Pixels per font unit: at size 32, a font of 1000 units per em gives 0.032. The lower bound of
  // 1 avoids dividing by zero.
  float Scale(int font) {
    const FontMetrics m = _fonts.Metrics(font);
    return _style.fontSize / std::max(1.0f, m.unitsPerEm);
  }

  // Tries the chain in order, then the fallback fonts, then settles for the font in use. The last
  // step needs a chain that isn't empty, which Layout checks before it makes a Builder.
  int Pick(char32_t c, int current) {
    for (int font : _chain) {
      if (_fonts.HasGlyph(font, c)) return font;
    }
    const int fallback = _fonts.FallbackFor(c);
    if (fallback >= 0) return fallback;
    return current >= 0 ? current : _chain.front();  // shows the missing-glyph box
  }

  // Each character goes to the first font that has it; punctuation, digits and spaces stay with the
  // font of the text around them when it has them, so runs are not cut up by every space.
  void AssignFonts(const std::u32string& text) {
    _fontOf.assign(text.size(), -1);
    int current = -1;
    int firstStrong = -1;
    for (size_t i = 0; i < text.size(); ++i) {
      const char32_t c = text[i];
      const bool neutral =
          TextUnicode::IsNeutralScript(TextUnicode::ScriptOf(c)) || TextUnicode::IsWhitespace(c);
      int font;
      // Attached characters keep the current font even if it lacks them, since a font change would
      // separate a mark from its base letter.
      if (current >= 0 && (TextUnicode::IsAttached(c) || (neutral && _fonts.HasGlyph(current, c)))) {
        font = current;
      } else {
        font = Pick(c, current);
      }
      if (!neutral && firstStrong < 0) firstStrong = static_cast<int>(i);
      _fontOf[i] = current = font;
    }
    // Leading punctuation (an opening quote, a number) belongs with the text it introduces.
    if (firstStrong > 0) {
      const int font = _fontOf[static_cast<size_t>(firstStrong)];
      for (int i = 0; i < firstStrong; ++i) {
        // Characters the later font lacks keep their first choice, so moving them never creates a
        // missing glyph.
        if (_fonts.HasGlyph(font, text[static_cast<size_t>(i)])) _fontOf[static_cast<size_t>(i)] = font;
      }
    }
  }

  // Neutral characters take the script before them, and leading ones take the first real script:
  // in "12 abc" the digits and the space become Latin, giving one run. Text with no real script
  // stays common.
  void AssignScripts(const std::u32string& text) {
    _scriptOf.assign(text.size(), TextUnicode::kScriptCommon);
    uint32_t last = TextUnicode::kScriptCommon;
    uint32_t first = TextUnicode::kScriptCommon;
    for (size_t i = 0; i < text.size(); ++i) {
      const uint32_t s = TextUnicode::ScriptOf(text[i]);
      if (!TextUnicode::IsNeutralScript(s)) {
        last = s;
        if (TextUnicode::IsNeutralScript(first)) first = s;
      }
      _scriptOf[i] = last;
    }
    for (size_t i = 0; i < text.size() && TextUnicode::IsNeutralScript(_scriptOf[i]); ++i)
      _scriptOf[i] = first;
  }

  // Splits [begin, end) where the font, the bidi level or the script changes.
  void Itemise(int begin, int end, const std::vector<uint8_t>& levels, int levelBase,
               std::vector<Run>& runs) {
    runs.clear();
    for (int i = begin; i < end; ++i) {
      const auto k = static_cast<size_t>(i);
      // `levels` may cover the whole paragraph or just one line; levelBase is the paragraph index
      // its first element stands for.
      const uint8_t level = levels[static_cast<size_t>(i - levelBase)];
      if (!runs.empty() && runs.back().font == _fontOf[k] && runs.back().level == level &&
          runs.back().script == _scriptOf[k]) {
        runs.back().end = i + 1;
      } else {
        runs.push_back(Run{i, i + 1, _fontOf[k], level, _scriptOf[k]});
      }
    }
  }

  // Greedy wrapping on the paragraph's shaped advances. Lines end at break opportunities; a word
  // wider than the box is cut between clusters. Spaces at a wrap point are dropped.
  void BreakLines(const std::u32string& text, const TextBidi::Paragraph& bidi, float maxWidth,
                  std::vector<std::pair<int, int>>& ranges) {
    const int len = static_cast<int>(text.size());
    // Advances are summed on the first character of each cluster. The other characters of a
    // ligature keep 0 and are not cluster starts, so no line is cut inside it.
    std::vector<float> advance(text.size(), 0.0f);
    std::vector<bool> clusterStart(text.size(), false);
    std::vector<Run> runs;
    Itemise(0, len, bidi.levels, 0, runs);
    for (const Run& run : runs) {
      _fonts.Shape(run.font, text, run.begin, run.end, run.level & 1, run.script, _tag.c_str(), _glyphs);
      const float scale = Scale(run.font);
      for (const ShapedGlyph& g : _glyphs) {
        if (g.cluster < 0 || g.cluster >= len) continue;
        advance[static_cast<size_t>(g.cluster)] += g.advance * scale;
        clusterStart[static_cast<size_t>(g.cluster)] = true;
      }
    }

    auto isSpace = [&](int i) { return TextUnicode::IsWhitespace(text[static_cast<size_t>(i)]); };
    int start = 0;
    while (start < len) {
      float width = 0;
      int lastBreak = -1;
      int i = start;
      int cut = len;
      for (; i < len; ++i) {
        const auto k = static_cast<size_t>(i);
        // Recorded before the width test, so a break just in front of the character that overflows
        // can still be used.
        if (i > start && TextUnicode::CanBreakBetween(text[k - 1], text[k])) lastBreak = i;
        // Spaces never overflow, they hang past the edge. Requiring i > start leaves at least one
        // character on each line, however narrow the box, so the loop always advances. With
        // advances of 10 and a width of 35, "ab cd" overflows at "c" and is cut at 3, giving
        // ranges [0, 2) and [3, 5).
        if (!isSpace(i) && i > start && clusterStart[k] && width + advance[k] > maxWidth) {
          if (lastBreak > start) {
            cut = lastBreak;
          } else {
            cut = i;
            while (cut > start + 1 && !clusterStart[static_cast<size_t>(cut)]) --cut;
          }
          break;
        }
        width += advance[k];
      }
      int end = cut;
      // Only a wrapped line loses its trailing spaces; the last line of the paragraph keeps them
      // in its width.
      if (cut < len) {
        while (end > start && isSpace(end - 1)) --end;
      }
      ranges.emplace_back(start, end);
      if (cut >= len) break;
      start = cut;
      while (start < len && isSpace(start)) ++start;
    }
  }

  ShapedLine ShapeLine(const std::u32string& text, const std::vector<int>& byteOffsets,
                       const TextBidi::Paragraph& bidi, int begin, int end) {
    ShapedLine line;
    line.rtl = bidi.rtl;
    // A range is empty when only spaces stood before a wrap; it still counts as a line.
    if (begin >= end) return line;
    // Levels are resolved again per line, because trailing spaces depend on where the line ends.
    TextBidi::ReorderLine(bidi, begin, end, _lineLevels, _visual);
    std::vector<Run> runs;
    Itemise(begin, end, _lineLevels, begin, runs);

    // Runs are uniform in level, so each shows as one block; order the blocks as the characters show.
    std::vector<int> runOf(static_cast<size_t>(end - begin), 0);
    for (size_t r = 0; r < runs.size(); ++r) {
      for (int i = runs[r].begin; i < runs[r].end; ++i)
        runOf[static_cast<size_t>(i - begin)] = static_cast<int>(r);
    }
    std::vector<int> order;
    std::vector<bool> seen(runs.size(), false);
    // The first character seen of each run fixes its place. In a right-to-left paragraph with
    // letters at 0 to 3 and a number at 4 to 5, the visual order 4, 5, 3, 2, 1, 0 puts the
    // number's run first.
    for (int logical : _visual) {
      if (logical < begin || logical >= end) continue;
      const int r = runOf[static_cast<size_t>(logical - begin)];
      if (!seen[static_cast<size_t>(r)]) {
        seen[static_cast<size_t>(r)] = true;
        order.push_back(r);
      }
    }

    float pen = 0;
    const int len = static_cast<int>(text.size());
    for (int r : order) {
      const Run& run = runs[static_cast<size_t>(r)];
      // Shaped again rather than reused from BreakLines, since a wrap can split a run and the
      // line's levels can differ.
      _fonts.Shape(run.font, text, run.begin, run.end, run.level & 1, run.script, _tag.c_str(), _glyphs);
      const float scale = Scale(run.font);
      for (const ShapedGlyph& g : _glyphs) {
        PlacedGlyph p;
        p.font = run.font;
        p.glyphId = g.glyphId;
        p.byteOffset = byteOffsets[static_cast<size_t>(std::clamp(g.cluster, 0, len - 1))];
        // Offsets shift this glyph alone; only the advance moves the pen for the next one.
        p.x = pen + g.offsetX * scale;
        p.y = g.offsetY * scale;
        pen += g.advance * scale;
        line.glyphs.push_back(p);
      }
    }
    line.width = pen;
    return line;
  }

  FontLibrary& _fonts;
  const TextStyle& _style;
  const std::vector<int>& _chain;
  std::string _tag;
  // Font and script of each character, indexed from the paragraph's start even while a later line
  // is being shaped.
  std::vector<int> _fontOf;
  std::vector<uint32_t> _scriptOf;
  std::vector<ShapedGlyph> _glyphs;
  std::vector<uint8_t> _lineLevels;
  std::vector<int> _visual;
};

// Splits the source into paragraphs at line separators ("\r\n" counts once), dropping control
// characters and turning tabs into spaces; offsets map each kept character back to its UTF-8 byte.
void SplitParagraphs(const std::string& utf8, std::vector<std::u32string>& paragraphs,
                     std::vector<std::vector<int>>& offsets) {
  std::u32string chars;
  std::vector<int> bytes;
  TextUnicode::DecodeUtf8(utf8, chars, bytes);
  // There is one paragraph from the start and one more per separator, so "a\n" gives two, the
  // second empty.
  paragraphs.emplace_back();
  offsets.emplace_back();
  for (size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i];
    if (c == U'\r' && i + 1 < chars.size() && chars[i + 1] == U'\n') continue;
    if (TextUnicode::IsLineSeparator(c) || c == U'\r') {
      paragraphs.emplace_back();
      offsets.emplace_back();
      continue;
    }
    // Must come before the control character test, which would otherwise drop the tab.
    if (c == U'\t') c = U' ';
    if (c < 0x20 || c == 0x7F) continue;
    paragraphs.back().push_back(c);
    offsets.back().push_back(bytes[i]);
  }
}

}  // namespace

// Rounds up to a step that grows with the size: 20 stays 20, 33 becomes 40, 100 becomes 112, and
// anything up to 8 becomes 8. Up to the maximum the raster is never smaller than asked, so glyphs
// are shrunk rather than enlarged.
int TextLayouter::RasterSize(float fontSize) {
  const int px = static_cast<int>(std::ceil(std::clamp(fontSize, 1.0f, static_cast<float>(kMaxRasterSize))));
  int step = px <= 16 ? 2 : px <= 32 ? 4 : px <= 64 ? 8 : px <= 128 ? 16 : 32;
  return std::min(kMaxRasterSize, std::max(8, (px + step - 1) / step * step));
}

TextLayout TextLayouter::Layout(const std::string& utf8, const TextStyle& style) {
  TextLayout layout;
  // Set before the early returns, so that TextCache accepts an empty result as current too.
  layout.atlasGeneration = _atlas.Generation();
  if (!std::isfinite(style.fontSize) || style.fontSize <= 0) return layout;
  const std::vector<int>& chain = _fonts.Chain(style.language, style.bold);
  if (chain.empty()) return layout;

  // Line metrics come from the first font of the chain alone, so a character from another font
  // does not change the line spacing.
  const FontMetrics metrics = _fonts.Metrics(chain.front());
  const float unit = style.fontSize / std::max(1.0f, metrics.unitsPerEm);
  const float ascent = metrics.ascent * unit;
  const float descent = metrics.descent * unit;
  const float spacing = std::isfinite(style.lineSpacing) ? style.lineSpacing : 1.0f;
  // Filled in before the test for empty text, so a caller can learn the line height from an empty
  // string.
  layout.lineHeight = (metrics.ascent + metrics.descent + metrics.lineGap) * unit * spacing;
  if (utf8.empty()) return layout;

  std::vector<std::u32string> paragraphs;
  std::vector<std::vector<int>> offsets;
  SplitParagraphs(utf8, paragraphs, offsets);
  const bool wraps = style.wrap && std::isfinite(style.boxWidth) && style.boxWidth > 0;
  const float maxWidth = wraps ? style.boxWidth : std::numeric_limits<float>::infinity();
  std::vector<ShapedLine> lines;
  Builder builder(_fonts, style, chain);
  // Wrapping wins when both are asked for; the ellipsis applies only to text that does not wrap.
  const bool cuts = style.ellipsis && !wraps && std::isfinite(style.boxWidth) && style.boxWidth > 0;
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    if (cuts) {
      builder.AddCutParagraph(paragraphs[p], offsets[p], style.boxWidth, lines);
    } else {
      builder.AddParagraph(paragraphs[p], offsets[p], maxWidth, lines);
    }
  }

  const int count = static_cast<int>(lines.size());
  // Spacing applies between baselines only: three lines with a line height of 40, ascent 30 and
  // descent 8 are 2 * 40 + 38 = 118 high.
  layout.height = count > 0 ? (count - 1) * layout.lineHeight + ascent + descent : 0;
  const float boxW = std::isfinite(style.boxWidth) ? style.boxWidth : 0.0f;
  const float boxH = std::isfinite(style.boxHeight) ? style.boxHeight : 0.0f;
  // Negative when the text is taller than the box: Middle then overflows equally above and below,
  // Bottom only above.
  const float top = style.alignV == TextVAlign::Top      ? 0.0f
                    : style.alignV == TextVAlign::Middle ? (boxH - layout.height) * 0.5f
                                                         : boxH - layout.height;
  const int rasterSize = RasterSize(style.fontSize);
  const float rasterScale = style.fontSize / static_cast<float>(rasterSize);

  // A full atlas is cleared mid-layout; the quads placed before then point at lost pixels, so the
  // placement runs again against the rebuilt atlas.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Compared again after the pass: an unchanged value means that no uv was taken from an atlas
    // cleared since.
    const uint64_t generation = _atlas.Generation();
    layout.quads.clear();
    layout.lines.clear();
    layout.width = 0;
    layout.missingGlyphs = 0;
    for (int l = 0; l < count; ++l) {
      const ShapedLine& shaped = lines[static_cast<size_t>(l)];
      TextLine line;
      line.width = shaped.width;
      line.rtl = shaped.rtl;
      line.x = style.alignH == TextHAlign::Left     ? 0.0f
               : style.alignH == TextHAlign::Center ? (boxW - shaped.width) * 0.5f
                                                    : boxW - shaped.width;
      line.baseline = top + ascent + l * layout.lineHeight;
      line.firstQuad = static_cast<int>(layout.quads.size());
      for (const PlacedGlyph& g : shaped.glyphs) {
        // Counted before blank glyphs are skipped, as the missing-glyph box may itself be blank.
        if (g.glyphId == 0) ++layout.missingGlyphs;
        const uint64_t key = GlyphAtlas::Key(g.font, g.glyphId, rasterSize);
        const AtlasGlyph* found = _atlas.Find(key);
        if (found == nullptr) {
          GlyphBitmap bitmap;
          _fonts.Rasterise(g.font, g.glyphId, rasterSize, bitmap);  // a failure is kept as a blank glyph
          found =
              _atlas.Insert(key, bitmap.width, bitmap.height, bitmap.pixels.data(), bitmap.left, bitmap.top);
          if (found == nullptr) {
            _atlas.Clear();
            found = _atlas.Insert(key, bitmap.width, bitmap.height, bitmap.pixels.data(), bitmap.left,
                                  bitmap.top);
          }
        }
        // Spaces and other blank glyphs make no quad; their advance is already in the positions of
        // the glyphs after them.
        if (found == nullptr || found->width == 0) continue;
        const AtlasGlyph a = *found;
        // The glyph's origin is snapped to whole pixels, then the bitmap's bearings are added at
        // raster scale. The y offset is subtracted because glyphs measure up from the baseline
        // while the box measures down.
        const float ox = std::round(line.x + g.x);
        const float oy = std::round(line.baseline - g.y);
        GlyphQuad q;
        q.x0 = ox + a.left * rasterScale;
        q.y0 = oy - a.top * rasterScale;
        q.x1 = q.x0 + a.width * rasterScale;
        q.y1 = q.y0 + a.height * rasterScale;
        q.u0 = a.u0, q.v0 = a.v0, q.u1 = a.u1, q.v1 = a.v1;
        q.font = g.font;
        q.glyphId = g.glyphId;
        q.byteOffset = g.byteOffset;
        q.line = l;
        layout.quads.push_back(q);
      }
      // Counts the quads made, which can be fewer than the line's glyphs.
      line.quadCount = static_cast<int>(layout.quads.size()) - line.firstQuad;
      layout.width = std::max(layout.width, shaped.width);
      layout.lines.push_back(line);
    }
    layout.atlasGeneration = _atlas.Generation();
    if (_atlas.Generation() == generation) return layout;
  }
  // Reached when the second pass cleared the atlas as well; the limit of two keeps a text that
  // cannot fit from looping forever.
  Log::Warn("text: a text of " + std::to_string(utf8.size()) +
            " bytes needs more glyphs than the atlas holds");
  return layout;
}

}  // namespace tw
