// The desktop's fonts, found through fontconfig.
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>

#include <mutex>

#include "platform/device/Log.h"
#include "platform/render/text/FontFinder.h"

namespace tw {
namespace {

// fontconfig keeps process-wide state that only FcFini releases (leak checkers report it otherwise); the
// last finder alive releases it. Nothing else in the game uses fontconfig.
std::mutex g_fontconfigMutex;
int g_fontconfigUsers = 0;

// Every finder is counted before its first fontconfig call, so another one going away cannot run
// FcFini while this one is being set up.
void AcquireFontconfig() {
  std::lock_guard<std::mutex> lock(g_fontconfigMutex);
  ++g_fontconfigUsers;
}

void ReleaseFontconfig() {
  std::lock_guard<std::mutex> lock(g_fontconfigMutex);
  // FcFini runs under the lock, so a finder created at that moment waits until the old state is
  // gone.
  if (--g_fontconfigUsers == 0) FcFini();
}

// Folds ASCII letters only, whatever the locale. Other UTF-8 bytes pass unchanged, so letters
// outside ASCII have to match exactly.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

// Holds one reference to a configuration for its lifetime. Each lookup builds a pattern, runs it
// through Match and copies the answer out before the patterns are destroyed.
class FontconfigFinder : public FontFinder {
 public:
  explicit FontconfigFinder(const std::string& fontDirectory) {
    AcquireFontconfig();
    if (fontDirectory.empty()) {
      _config = FcConfigReference(nullptr);  // the shared system configuration
    } else {
      // A configuration of that one folder, with the usual per-user cache so fontconfig has one to write.
      std::string dir;
      // The path becomes XML text, where a raw & or < would break the parse: a folder called R&D
      // must arrive escaped.
      for (char c : fontDirectory) {
        dir += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
      }
      const std::string xml = "<?xml version=\"1.0\"?><fontconfig><dir>" + dir +
                              "</dir><cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";
      // Starts without fonts, so matches come only from the folder named in the XML.
      // FcConfigBuildFonts does the scan and has to follow the parse.
      _config = FcConfigCreate();
      if (_config != nullptr &&
          (!FcConfigParseAndLoadFromMemory(_config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue) ||
           !FcConfigBuildFonts(_config))) {
        Log::Warn("text: cannot read font folder " + fontDirectory);
      }
    }
    if (_config == nullptr) Log::Error("text: fontconfig failed to start; text will not be drawn");
  }

  ~FontconfigFinder() override {
    // The reference goes back before the count drops, because ReleaseFontconfig may run FcFini,
    // which expects no configuration still in use.
    if (_config != nullptr) FcConfigDestroy(_config);
    ReleaseFontconfig();
  }

  // fontconfig always answers with its best guess; only a face of the asked family and weight counts.
  bool Find(const std::string& family, bool bold, FontInfo& out) override {
    bool found = false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    if (FcPattern* match = Match(pattern)) {
      bool familyOk = false;
      FcChar8* name = nullptr;
      // A face can carry several family names, for example in different languages; one equal name
      // is enough.
      for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
        if (Lower(reinterpret_cast<const char*>(name)) == Lower(family)) familyOk = true;
      }
      int weight = FC_WEIGHT_REGULAR;
      int slant = FC_SLANT_ROMAN;
      FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
      FcPatternGetInteger(match, FC_SLANT, 0, &slant);
      // DEMIBOLD is the dividing line: a semibold face passes for bold, a medium one for regular.
      const bool weightOk = bold ? weight >= FC_WEIGHT_DEMIBOLD : weight < FC_WEIGHT_DEMIBOLD;
      // ReadInfo comes last, so out is written only when the face is accepted.
      found = familyOk && weightOk && slant == FC_SLANT_ROMAN && ReadInfo(match, out);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
  }

  // Gives at most one candidate, the best sans-serif match. The charset is only a preference to
  // fontconfig, so the face is checked for the character and the list stays empty if it lacks it.
  std::vector<FontInfo> CandidatesFor(char32_t c) override {
    std::vector<FontInfo> out;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* set = FcCharSetCreate();
    FcCharSetAddChar(set, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, set);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    if (FcPattern* match = Match(pattern)) {
      FcCharSet* has = nullptr;
      FontInfo info;
      if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetHasChar(has, c) &&
          ReadInfo(match, info)) {
        out.push_back(std::move(info));
      }
      FcPatternDestroy(match);
    }
    FcCharSetDestroy(set);
    FcPatternDestroy(pattern);
    return out;
  }

 private:
  // Runs a fontconfig match; returns the matched pattern (caller destroys) or null.
  FcPattern* Match(FcPattern* pattern) {
    if (_config == nullptr) return nullptr;
    // FcFontMatch expects both substitutions first, configuration rules before defaults. They edit
    // the caller's pattern in place.
    FcConfigSubstitute(_config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    return FcFontMatch(_config, pattern, &result);
  }

  // The strings belong to the pattern, so they are copied into info. Only the file is required: a
  // missing index becomes 0, a missing family or style an empty string.
  static bool ReadInfo(FcPattern* match, FontInfo& info) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return false;
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcChar8* family = nullptr;
    FcChar8* style = nullptr;
    FcPatternGetString(match, FC_FAMILY, 0, &family);
    FcPatternGetString(match, FC_STYLE, 0, &style);
    info.path = reinterpret_cast<const char*>(file);
    info.faceIndex = index;
    info.family = family != nullptr ? reinterpret_cast<const char*>(family) : "";
    info.style = style != nullptr ? reinterpret_cast<const char*>(style) : "";
    return true;
  }

  FcConfig* _config = nullptr;
};

}  // namespace

// Still returns a finder when fontconfig failed to start; its lookups then find nothing.
std::unique_ptr<FontFinder> FontFinder::Create(const std::string& fontDirectory) {
  return std::make_unique<FontconfigFinder>(fontDirectory);
}

}  // namespace tw
#endif
