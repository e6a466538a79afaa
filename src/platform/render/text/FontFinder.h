#pragma once
// Where the font files come from: the system's fonts through fontconfig on the desktop, the fonts
// bundled with the page in the browser. FontLibrary opens and shapes what a finder names.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/text/FontLibrary.h"

namespace tw {

class FontFinder {
 public:
  // fontDirectory empty: the platform's own fonts; otherwise only the fonts in that folder (tests).
  static std::unique_ptr<FontFinder> Create(const std::string& fontDirectory);
  virtual ~FontFinder() = default;

  // The face of exactly that family and weight (upright); false when there is none.
  virtual bool Find(const std::string& family, bool bold, FontInfo& out) = 0;
  // Faces that may have character c, best first; the caller checks each face's own character map.
  virtual std::vector<FontInfo> CandidatesFor(char32_t c) = 0;
};

}  // namespace tw
