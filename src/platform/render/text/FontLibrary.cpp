/*
 * Finds, opens, shapes and rasterises the fonts behind the text, naming each by its index in one
 * shared face list. Chain and FallbackFor turn a language or a character into indexes, asking the
 * finder and remembering the answers, misses included. Shape, Metrics and HasGlyph then use a
 * face's HarfBuzz side, while Rasterise uses its FreeType side, and both are opened on first need.
 * The HarfBuzz buffer and each face's current pixel size are shared between calls without a lock,
 * so calls on one library must not overlap.
 */
#include "platform/render/text/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>

#include "platform/device/Localization.h"
#include "platform/device/Log.h"
#include "platform/render/text/FontFinder.h"

namespace tw {
namespace {

// Text in a language nobody registered: the bundled faces, Latin first.
const std::vector<std::string>& DefaultFamilies() {
  static const std::vector<std::string> families = {"Noto Sans", "Noto Sans Arabic", "Noto Sans CJK SC",
                                                    "Noto Sans CJK TC"};
  return families;
}

// The families a registered language draws with (a copy: the game may register again meanwhile).
std::vector<std::string> FamiliesFor(const std::string& language) {
  // Null for a language nobody registered; that and an empty font list both lead to the default
  // families.
  const LanguageTraits* traits = Localization::Traits(language);
  return traits && !traits->fonts.empty() ? traits->fonts : DefaultFamilies();
}

// One font file and face index, with its HarfBuzz and FreeType handles. The flags record that an
// attempt was made, so a file that fails is neither read nor logged again on each use.
struct Face {
  FontInfo info;
  bool opened = false;
  bool broken = false;
  hb_blob_t* blob = nullptr;
  hb_face_t* hbFace = nullptr;
  hb_font_t* hbFont = nullptr;
  FontMetrics metrics;
  FT_Face ft = nullptr;
  bool ftBroken = false;
  // The size last set on ft, which lets Rasterise skip setting it again; 0 means none yet.
  int ftPixelSize = 0;
};

}  // namespace

// Faces are only ever appended, so an index stays good for the library's lifetime. A Face
// reference does not: AddFace may move the vector's contents.
struct FontLibrary::Impl {
  std::unique_ptr<FontFinder> finder;
  FT_Library ft = nullptr;
  bool ftFailed = false;
  std::vector<Face> faces;
  std::map<std::pair<std::string, bool>, int> lookups;  // (family, bold) -> face, -1 when missing
  std::map<std::pair<std::string, bool>, std::vector<int>> chains;
  std::unordered_map<char32_t, int> fallbacks;
  hb_buffer_t* buffer = nullptr;

  ~Impl() {
    for (Face& f : faces) {
      // FreeType faces must go before FT_Done_FreeType, which destroys the faces still open in the
      // library; closing them after it would free them twice.
      if (f.ft != nullptr) FT_Done_Face(f.ft);
      if (f.hbFont != nullptr) hb_font_destroy(f.hbFont);
      if (f.hbFace != nullptr) hb_face_destroy(f.hbFace);
      if (f.blob != nullptr) hb_blob_destroy(f.blob);
    }
    if (ft != nullptr) FT_Done_FreeType(ft);
    if (buffer != nullptr) hb_buffer_destroy(buffer);
  }

  // Returns the index of the face with this path and face index, adding it unopened if it is new.
  // Families that resolve to the same file thus share one index, which Chain relies on to drop
  // duplicates.
  int AddFace(FontInfo info) {
    for (size_t i = 0; i < faces.size(); ++i) {
      if (faces[i].info.path == info.path && faces[i].info.faceIndex == info.faceIndex)
        return static_cast<int>(i);
    }
    Face f;
    f.info = std::move(info);
    faces.push_back(std::move(f));
    return static_cast<int>(faces.size()) - 1;
  }

  // The finder answers once per family and weight; the face list keeps one entry per file and index.
  int Lookup(const std::string& family, bool bold) {
    auto key = std::make_pair(family, bold);
    if (auto it = lookups.find(key); it != lookups.end()) return it->second;
    int found = -1;
    FontInfo info;
    if (finder && finder->Find(family, bold, info)) {
      info.family = family;
      found = AddFace(std::move(info));
    }
    if (found < 0) {
      Log::Warn("text: font '" + family + (bold ? " Bold" : " Regular") + "' not found");
    }
    // Misses are stored as -1 too, so the warning above appears once per family and weight.
    lookups[key] = found;
    return found;
  }

  // Opens the HarfBuzz side and reads the metrics; false for an index out of range or an
  // unreadable font. Callers must get true before they touch hbFont.
  bool Open(int index) {
    if (index < 0 || index >= static_cast<int>(faces.size())) return false;
    Face& f = faces[static_cast<size_t>(index)];
    if (f.opened) return !f.broken;
    f.opened = true;
    f.blob = hb_blob_create_from_file_or_fail(f.info.path.c_str());
    if (f.blob != nullptr) {
      // HarfBuzz gets only the low 16 bits, the face's place in a collection; FreeType reads the
      // higher bits as a named instance of a variable font.
      f.hbFace = hb_face_create(f.blob, static_cast<unsigned>(f.info.faceIndex) & 0xFFFFu);
    }
    // HarfBuzz returns an empty face instead of null for data that is no font, so the glyph count
    // is what shows the failure.
    if (f.hbFace == nullptr || hb_face_get_glyph_count(f.hbFace) == 0) {
      Log::Error("text: cannot read font file " + f.info.path + " face " + std::to_string(f.info.faceIndex));
      f.broken = true;
      return false;
    }
    f.hbFont = hb_font_create(f.hbFace);  // OpenType functions at a scale of one unit per em unit
    const unsigned upem = std::max(1u, hb_face_get_upem(f.hbFace));
    // With the scale equal to the units per em, all positions HarfBuzz reports are in font units,
    // as FontMetrics and ShapedGlyph promise.
    hb_font_set_scale(f.hbFont, static_cast<int>(upem), static_cast<int>(upem));
    hb_font_extents_t ext{};
    hb_font_get_h_extents(f.hbFont, &ext);
    f.metrics.unitsPerEm = static_cast<float>(upem);
    f.metrics.ascent = static_cast<float>(ext.ascender);
    // HarfBuzz gives the descender as negative below the baseline; the sign is turned to match
    // FontMetrics.
    f.metrics.descent = static_cast<float>(-ext.descender);
    f.metrics.lineGap = static_cast<float>(ext.line_gap);
    // A font without usable line heights gets a split of 0.8 and 0.2: with 1000 units per em,
    // ascent 800 and descent 200.
    if (f.metrics.ascent + f.metrics.descent <= 0) {
      f.metrics.ascent = 0.8f * upem;
      f.metrics.descent = 0.2f * upem;
    }
    return true;
  }

  // Opens the FreeType side, which only rasterising needs, so text that is merely measured never
  // starts FreeType. Null when either side fails.
  FT_Face OpenFt(int index) {
    if (!Open(index)) return nullptr;
    Face& f = faces[static_cast<size_t>(index)];
    if (f.ft != nullptr || f.ftBroken) return f.ft;
    if (ft == nullptr && !ftFailed && FT_Init_FreeType(&ft) != 0) {
      Log::Error("text: FreeType failed to start; no glyphs can be drawn");
      ftFailed = true;
    }
    // If FreeType itself did not start, the face is marked broken without a second message.
    if (ft == nullptr || FT_New_Face(ft, f.info.path.c_str(), f.info.faceIndex, &f.ft) != 0) {
      if (ft != nullptr) Log::Error("text: FreeType cannot open " + f.info.path);
      f.ft = nullptr;
      f.ftBroken = true;
    }
    return f.ft;
  }
};

FontLibrary::FontLibrary(const std::string& fontDirectory) : _impl(std::make_unique<Impl>()) {
  _impl->finder = FontFinder::Create(fontDirectory);
  _impl->buffer = hb_buffer_create();
}

FontLibrary::~FontLibrary() = default;

// The returned reference stays valid while other chains are added, since a std::map does not move
// its elements.
const std::vector<int>& FontLibrary::Chain(const std::string& language, bool bold) {
  auto key = std::make_pair(language, bold);
  if (auto it = _impl->chains.find(key); it != _impl->chains.end()) return it->second;
  std::vector<int> chain;
  for (const std::string& family : FamiliesFor(language)) {
    int face = _impl->Lookup(family, bold);
    // A family without a bold face takes part with its regular one rather than dropping out of the
    // chain.
    if (face < 0 && bold) face = _impl->Lookup(family, false);
    if (face >= 0 && _impl->Open(face) && std::find(chain.begin(), chain.end(), face) == chain.end()) {
      chain.push_back(face);
    }
  }
  if (chain.empty()) Log::Error("text: no font for " + language + " text; it will not be drawn");
  // An empty chain is stored as well, so the error is logged once per language and weight.
  return _impl->chains[key] = std::move(chain);
}

std::string FontLibrary::LanguageTag(const std::string& language) {
  const LanguageTraits* traits = Localization::Traits(language);
  return traits ? traits->shapingTag : std::string("en");
}

bool FontLibrary::IsRtlLanguage(const std::string& language) {
  const LanguageTraits* traits = Localization::Traits(language);
  return traits && traits->rightToLeft;
}

bool FontLibrary::HasGlyph(int font, char32_t c) {
  if (!_impl->Open(font)) return false;
  hb_codepoint_t glyph = 0;
  // Glyph 0 is the font's "missing character" box, so it does not count as having the character.
  return hb_font_get_nominal_glyph(_impl->faces[static_cast<size_t>(font)].hbFont, c, &glyph) && glyph != 0;
}

int FontLibrary::FallbackFor(char32_t c) {
  if (auto it = _impl->fallbacks.find(c); it != _impl->fallbacks.end()) return it->second;
  int found = -1;
  if (_impl->finder) {
    for (FontInfo& info : _impl->finder->CandidatesFor(c)) {
      // Each candidate tried joins the face list, even one that turns out to lack the character,
      // so FontCount() can grow here.
      const int face = _impl->AddFace(std::move(info));
      if (HasGlyph(face, c)) {
        found = face;
        break;
      }
    }
  }
  return _impl->fallbacks[c] = found;
}

FontMetrics FontLibrary::Metrics(int font) {
  if (!_impl->Open(font)) return FontMetrics{};
  return _impl->faces[static_cast<size_t>(font)].metrics;
}

void FontLibrary::Shape(int font, const std::u32string& text, int begin, int end, bool rtl, uint32_t script,
                        const char* languageTag, std::vector<ShapedGlyph>& out) {
  // Cleared before any early return, so a bad font or an empty range leaves no glyphs from an
  // earlier call.
  out.clear();
  const int len = static_cast<int>(text.size());
  begin = std::clamp(begin, 0, len);
  // Clamping end from begin upwards makes a reversed range empty: 7 to 3 in a text of 10 becomes 7
  // to 7.
  end = std::clamp(end, begin, len);
  if (begin == end || !_impl->Open(font)) return;
  hb_buffer_t* buf = _impl->buffer;
  // This also forgets direction, script and language, so they have to be set again for each run.
  hb_buffer_clear_contents(buf);
  // HarfBuzz gets the whole text with the run marked inside it, so letters at the run's edges can
  // join according to their neighbours. Clusters therefore count from the start of text, not from
  // begin.
  hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(text.data()), len, static_cast<unsigned>(begin),
                      end - begin);
  hb_buffer_set_direction(buf, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buf, static_cast<hb_script_t>(script));
  hb_buffer_set_language(buf, hb_language_from_string(languageTag, -1));
  hb_shape(_impl->faces[static_cast<size_t>(font)].hbFont, buf, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
  out.resize(count);
  for (unsigned i = 0; i < count; ++i) {
    out[i].glyphId = info[i].codepoint;
    out[i].cluster = static_cast<int>(info[i].cluster);
    out[i].advance = static_cast<float>(pos[i].x_advance);
    out[i].offsetX = static_cast<float>(pos[i].x_offset);
    out[i].offsetY = static_cast<float>(pos[i].y_offset);
  }
}

// Draws one glyph as 8-bit coverage with tightly packed rows. True with a zero size means a blank
// glyph; false means it could not be drawn.
bool FontLibrary::Rasterise(int font, uint32_t glyphId, int pixelSize, GlyphBitmap& out) {
  out = GlyphBitmap{};
  FT_Face face = _impl->OpenFt(font);
  if (face == nullptr || pixelSize <= 0) return false;
  Face& f = _impl->faces[static_cast<size_t>(font)];
  if (f.ftPixelSize != pixelSize) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    f.ftPixelSize = pixelSize;
  }
  // Light hinting only snaps vertically, which keeps the unhinted advances HarfBuzz measured valid.
  if (FT_Load_Glyph(face, glyphId, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return false;
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) != 0) return false;
  const FT_Bitmap& bm = face->glyph->bitmap;
  out.left = face->glyph->bitmap_left;
  out.top = face->glyph->bitmap_top;
  // Spaces end here: a success with no pixels.
  if (bm.width == 0 || bm.rows == 0) return true;
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.pixel_mode != FT_PIXEL_MODE_MONO) return false;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  const int pitch = bm.pitch;
  for (int y = 0; y < out.height; ++y) {
    // Rows are written from the top. With a negative pitch the top row lies last in memory: for 3
    // rows and a pitch of -4, row 0 is read at offset 8.
    const unsigned char* row = pitch >= 0 ? bm.buffer + static_cast<ptrdiff_t>(y) * pitch
                                          : bm.buffer + static_cast<ptrdiff_t>(out.height - 1 - y) * -pitch;
    uint8_t* dst = &out.pixels[static_cast<size_t>(y) * out.width];
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
      std::memcpy(dst, row, static_cast<size_t>(out.width));
    } else {
      // One bit per pixel, highest bit first: x = 10 is byte 1, mask 0x20.
      for (int x = 0; x < out.width; ++x) dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    }
  }
  return true;
}

FontInfo FontLibrary::Info(int font) const {
  if (font < 0 || font >= static_cast<int>(_impl->faces.size())) return FontInfo{};
  return _impl->faces[static_cast<size_t>(font)].info;
}

int FontLibrary::FontCount() const {
  return static_cast<int>(_impl->faces.size());
}

}  // namespace tw
