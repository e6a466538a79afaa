// The browser has no font discovery the game can use: the page carries its own fonts, cut down to
// what the game's texts need, plus a face that covers every other character a name can hold.
#ifdef __EMSCRIPTEN__
#include <sys/stat.h>

#include "platform/render/text/FontFinder.h"

namespace tw {
namespace {

// Where the page puts its fonts (the build bundles them under this path).
constexpr const char* kBundledFontDirectory = "/fonts";

struct BundledFont {
  const char* family;
  bool bold;
  const char* file;
};

// The families FontLibrary asks for, and the last-resort face; the file names are the ones the web
// build's font step writes.
constexpr BundledFont kBundledFonts[] = {
    {"Noto Sans", false, "NotoSans-Regular.ttf"},
    {"Noto Sans", true, "NotoSans-Bold.ttf"},
    {"Noto Sans Arabic", false, "NotoSansArabic-Regular.ttf"},
    {"Noto Sans Arabic", true, "NotoSansArabic-Bold.ttf"},
    {"Noto Sans CJK SC", false, "NotoSansCJKsc-Regular.otf"},
    {"Noto Sans CJK SC", true, "NotoSansCJKsc-Bold.otf"},
    {"Noto Sans CJK TC", false, "NotoSansCJKtc-Regular.otf"},
    {"Noto Sans CJK TC", true, "NotoSansCJKtc-Bold.otf"},
    // The page puts these in only when a typed name needs them (everyday names' characters).
    {"Noto Sans CJK SC Names", false, "NotoSansCJKsc-Names.otf"},
    {"Noto Sans CJK TC Names", false, "NotoSansCJKtc-Names.otf"},
    {"Unifont", false, "unifont.otf"},
};

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

class BundledFontFinder : public FontFinder {
 public:
  explicit BundledFontFinder(std::string directory) : _directory(std::move(directory)) {}

  bool Find(const std::string& family, bool bold, FontInfo& out) override {
    for (const BundledFont& f : kBundledFonts) {
      if (family != f.family || bold != f.bold) continue;
      std::string path = _directory + "/" + f.file;
      if (!Exists(path)) return false;
      out = FontInfo{f.family, bold ? "Bold" : "Regular", std::move(path), 0};
      return true;
    }
    return false;
  }

  // Every regular face, the cut-down ones first and the all-covering one last.
  std::vector<FontInfo> CandidatesFor(char32_t) override {
    std::vector<FontInfo> out;
    for (const BundledFont& f : kBundledFonts) {
      std::string path = _directory + "/" + f.file;
      if (!f.bold && Exists(path)) out.push_back(FontInfo{f.family, "Regular", std::move(path), 0});
    }
    return out;
  }

 private:
  std::string _directory;
};

}  // namespace

std::unique_ptr<FontFinder> FontFinder::Create(const std::string& fontDirectory) {
  return std::make_unique<BundledFontFinder>(fontDirectory.empty() ? kBundledFontDirectory : fontDirectory);
}

}  // namespace tw
#endif
