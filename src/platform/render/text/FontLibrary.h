#pragma once
// The fonts text is drawn with: found by the platform's FontFinder, opened on first use, shaped with HarfBuzz
// and rasterised with FreeType. Each language has a fallback chain of fonts; fonts are named by index.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tw {

struct FontInfo {
  std::string family;
  std::string style;
  std::string path;
  int faceIndex = 0;  // face inside a collection (.ttc)
};

struct FontMetrics {
  float unitsPerEm = 1000;
  float ascent = 0;   // font units above the baseline
  float descent = 0;  // font units below the baseline (positive)
  float lineGap = 0;
};

// One shaped glyph, in font units; cluster is the index of its first character in the shaped text.
struct ShapedGlyph {
  uint32_t glyphId = 0;
  int cluster = 0;
  float advance = 0;
  float offsetX = 0;
  float offsetY = 0;  // up
};

struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;
  std::vector<uint8_t> pixels;  // rows of `width` bytes
};

class FontLibrary {
 public:
  // fontDirectory empty: the system's fonts; otherwise only the fonts in that folder (tests).
  explicit FontLibrary(const std::string& fontDirectory = "");
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Fonts to try, in order, for a language's text (its registered families, Localization); empty when
  // none of them exists.
  const std::vector<int>& Chain(const std::string& language, bool bold);
  // BCP 47 tag HarfBuzz uses for a language's localised forms ("en" for one nobody registered).
  static std::string LanguageTag(const std::string& language);
  static bool IsRtlLanguage(const std::string& language);

  bool HasGlyph(int font, char32_t c);
  // A system font that has the character, for text none of the chain's fonts covers; -1 if none.
  int FallbackFor(char32_t c);

  FontMetrics Metrics(int font);
  // Shapes text[begin, end) with the rest of the text as context. Glyphs come in visual order.
  void Shape(int font, const std::u32string& text, int begin, int end, bool rtl, uint32_t script,
             const char* languageTag, std::vector<ShapedGlyph>& out);
  bool Rasterise(int font, uint32_t glyphId, int pixelSize, GlyphBitmap& out);

  FontInfo Info(int font) const;
  int FontCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace tw
