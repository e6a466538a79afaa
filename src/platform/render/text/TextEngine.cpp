/*
 * Joins fonts, atlas, layouter and cache behind two ways to get a layout. LayoutText runs the
 * layouter anew; Get asks the cache first, with the atlas's current generation, and on a miss
 * stores what LayoutText returns. In both, a std::exception is logged and the caller receives an
 * empty layout.
 */
#include "platform/render/text/TextEngine.h"

#include <exception>

#include "platform/device/Log.h"
#include "platform/render/text/GlyphAtlas.h"
#include "platform/render/text/TextCache.h"
#include "platform/render/text/TextLayouter.h"

namespace tw {

struct TextEngine::Impl {
  explicit Impl(const TextEngineOptions& options)
      : fonts(options.fontDirectory),
        atlas(options.atlasWidth, options.atlasHeight),
        cache(options.cacheCapacity),
        layouter(fonts, atlas) {}
  FontLibrary fonts;
  GlyphAtlas atlas;
  TextCache cache;
  // Declared last because it is built from fonts and atlas, which must exist before it.
  TextLayouter layouter;
};

TextEngine& TextEngine::Instance() {
  static TextEngine engine;
  return engine;
}

TextEngine::TextEngine(const TextEngineOptions& options) : _impl(std::make_unique<Impl>(options)) {}

TextEngine::~TextEngine() = default;

TextLayout TextEngine::LayoutText(const std::string& utf8, const TextStyle& style) {
  try {
    return _impl->layouter.Layout(utf8, style);
  } catch (const std::exception& e) {
    Log::Error(std::string("text: layout failed: ") + e.what());
    return TextLayout{};
  }
}

std::shared_ptr<const TextLayout> TextEngine::Get(const std::string& utf8, const TextStyle& style) {
  try {
    if (auto hit = _impl->cache.Find(utf8, style, _impl->atlas.Generation())) return hit;
    auto layout = std::make_shared<const TextLayout>(LayoutText(utf8, style));
    // A failed layout has atlasGeneration 0 while the atlas counts from 1, so the next Find
    // rejects it and the text is laid out again.
    _impl->cache.Put(utf8, style, layout);
    return layout;
  } catch (const std::exception& e) {
    Log::Error(std::string("text: layout cache failed: ") + e.what());
    static const auto empty = std::make_shared<const TextLayout>();
    return empty;
  }
}

const GlyphAtlas& TextEngine::Atlas() const {
  return _impl->atlas;
}

FontInfo TextEngine::Font(int font) const {
  return _impl->fonts.Info(font);
}

TextLayout LayoutText(const std::string& utf8, const TextStyle& style) {
  return TextEngine::Instance().LayoutText(utf8, style);
}

}  // namespace tw
