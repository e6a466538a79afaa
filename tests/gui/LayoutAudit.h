#pragma once
// Checks what a live scene's interface draws, the way the player sees it:
// - two visible text boxes or plates overlap (text boxes measured by their drawn glyphs; a plate is
//   a picture that carries a label or takes taps, smaller than a quarter of the screen),
// - a text's glyphs reach outside its own rectangle,
// - a text uses a character that no font has (the missing-glyph box),
// - a picture is drawn over a text's glyphs (a badge hiding a label).
// What lies under a modal cover (a later picture that takes taps and spans at least a fifth of the
// screen) is not part of the screen and is left out. Objects nested in each other never count as
// overlapping. Every finding names the objects by their scene paths.
#include <string>
#include <vector>

namespace tw {
class Engine;
}

struct LayoutAuditOptions {
  std::string language;    // the language texts are laid out in; empty: the one they are drawn in
  float tolerance = 1.5f;  // pixels a box may be crossed by before it counts
  // Scene paths (and everything below them) left out, for parts a screen overlaps on purpose.
  std::vector<std::string> ignore;
};

struct LayoutFinding {
  enum class Kind { Overlap, OutsideBox, MissingGlyph, Covered };
  Kind kind = Kind::Overlap;
  std::string first;   // scene path
  std::string second;  // scene path of the other object, or empty
  std::string message;
};

// Audits the draw list of the engine's interface as it stands (layout brought up to date first).
std::vector<LayoutFinding> AuditLayout(tw::Engine& engine, const LayoutAuditOptions& options = {});

// One line per finding, "<screen>: <message>", for a test's failure message; empty when clean.
std::string DescribeFindings(const std::string& screen, const std::vector<LayoutFinding>& findings);

// A test's check: adds one failure listing every finding of the screen.
void ExpectCleanLayout(tw::Engine& engine, const std::string& screen, const LayoutAuditOptions& options = {});
