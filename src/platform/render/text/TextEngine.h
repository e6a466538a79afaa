#pragma once
// The text engine: fonts, the glyph atlas and cached layouts. The shared instance is made on first use,
// so runs that draw no text never load a font. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/text/FontLibrary.h"
#include "platform/render/text/TextLayout.h"
#include "platform/render/text/TextStyle.h"

namespace tw {

class GlyphAtlas;

struct TextEngineOptions {
  int atlasWidth = 2048;
  int atlasHeight = 2048;
  size_t cacheCapacity = 1024;
  std::string fontDirectory;  // empty: the system's fonts
};

class TextEngine {
 public:
  static TextEngine& Instance();

  explicit TextEngine(const TextEngineOptions& options = {});
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  // A fresh layout, not cached.
  TextLayout LayoutText(const std::string& utf8, const TextStyle& style);
  // The cached layout for these inputs, laid out again only when they change or the atlas was rebuilt.
  // Never null. A renderer that gathers quads from several texts and then sees Atlas().Generation()
  // differ from a layout's atlasGeneration asks for those texts again.
  std::shared_ptr<const TextLayout> Get(const std::string& utf8, const TextStyle& style);

  const GlyphAtlas& Atlas() const;
  FontInfo Font(int font) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

// Lays text out with the shared engine.
TextLayout LayoutText(const std::string& utf8, const TextStyle& style);

}  // namespace tw
