// The layout audit itself, on small planted screens: each fault it is meant to find is found and
// named by its objects' paths, and the arrangements a screen uses on purpose are left alone.
#include <gtest/gtest.h>

#include <functional>

#include "gui/GuiFixture.h"
#include "gui/LayoutAudit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

// Sizes in canvas units: the test window is 320 pixels high, a sixth of the canvas.
Text* AddText(GameObject* go, const std::string& s, int size = 120) {
  auto* t = go->AddComponent<Text>();
  t->fontSize = size;
  // Kept on one line, a long string runs past the sides of its box, which TextWiderThanItsBox
  // relies on.
  t->wrap = false;
  // Centred ink sits round the middle of its rectangle, so the distance between two rectangles'
  // centres decides whether their texts meet.
  t->alignment = TextAnchor::MiddleCenter;
  t->color = Color(0.f, 0.f, 0.f, 1.f);
  t->SetText(s);
  return t;
}

Image* AddImage(GameObject* go, float alpha = 1.f, bool takesTaps = false) {
  auto* img = go->AddComponent<Image>();
  img->color = Color(0.5f, 0.5f, 0.5f, alpha);
  // Tap-taking matters to the audit only for a modal cover. A plate is known by its Selectable or
  // its label, so the button cases leave this false.
  img->raycastTarget = takesTaps;
  return img;
}

struct AuditCase {
  const char* name;
  std::function<void(GameObject* canvas)> plant;
  // Not compared when count is 0; the clean cases just fill it in.
  LayoutFinding::Kind kind;
  const char* first;   // scene path the finding names first
  const char* second;  // and second ("" for one object)
  int count;           // findings expected (0: the arrangement is clean)
};

class LayoutAuditTest : public GuiFixture, public ::testing::WithParamInterface<AuditCase> {};

TEST_P(LayoutAuditTest, FindsWhatIsPlantedAndNamesIt) {
  const AuditCase& c = GetParam();
  GameObject* canvas = MakeCanvas();
  c.plant(canvas);
  engine->Step(1.f / 60.f);
  const std::vector<LayoutFinding> found = AuditLayout(*engine);
  // The exact count also fails a plant that sets off a second, unintended finding. Being an
  // ASSERT, it keeps found[0] below from being read out of an empty list.
  ASSERT_EQ(static_cast<int>(found.size()), c.count) << DescribeFindings(c.name, found);
  if (c.count == 0) return;
  EXPECT_EQ(found[0].kind, c.kind) << found[0].message;
  EXPECT_EQ(found[0].first, c.first);
  EXPECT_EQ(found[0].second, c.second);
  EXPECT_NE(found[0].message.find(c.first), std::string::npos) << found[0].message;
  if (*c.second) {
    EXPECT_NE(found[0].message.find(c.second), std::string::npos) << found[0].message;
  }
}

const AuditCase kCases[] = {
    {"TextsOverlap",
     [](GameObject* canvas) {
       AddText(MakeRect("Left", canvas, {-180.f, 0.f}, {1200.f, 360.f}), "Left words");
       AddText(MakeRect("Right", canvas, {180.f, 0.f}, {1200.f, 360.f}), "Right words");
     },
     LayoutFinding::Kind::Overlap, "Canvas/Left", "Canvas/Right", 1},
    {"TextBoxesTouchButInkIsApart",
     [](GameObject* canvas) {
       // The centres are 720 units, or 120 pixels, apart and each box is 200 pixels wide, so the
       // boxes share 80 pixels while the short inks stay clear of each other.
       AddText(MakeRect("Left", canvas, {-360.f, 0.f}, {1200.f, 360.f}), "ab");
       AddText(MakeRect("Right", canvas, {360.f, 0.f}, {1200.f, 360.f}), "cd");
     },
     LayoutFinding::Kind::Overlap, "", "", 0},
    {"PlatesOverlap",
     [](GameObject* canvas) {
       GameObject* a = MakeRect("A", canvas, {-120.f, 0.f}, {480.f, 300.f});
       AddImage(a);
       // The button is what makes this unlabelled picture a plate; without it the pair would be
       // skipped.
       a->AddComponent<Button>();
       GameObject* b = MakeRect("B", canvas, {120.f, 0.f}, {480.f, 300.f});
       AddImage(b);
       b->AddComponent<Button>();
     },
     LayoutFinding::Kind::Overlap, "Canvas/A", "Canvas/B", 1},
    {"ALabelOnItsOwnPlateIsFine",
     [](GameObject* canvas) {
       GameObject* plate = MakeRect("Plate", canvas, {0.f, 0.f}, {1200.f, 360.f});
       AddImage(plate);
       // A child of the plate, so the two count as related and are never compared.
       AddText(MakeRect("Label", plate, {0.f, 0.f}, {1080.f, 300.f}), "Play");
     },
     LayoutFinding::Kind::Overlap, "", "", 0},
    {"ALabelLaidOnAnotherPlateIsFine",
     [](GameObject* canvas) {
       GameObject* row = MakeRect("Row", canvas, {0.f, 0.f}, {1200.f, 360.f});
       AddImage(row);
       AddText(MakeRect("RowName", row, {-300.f, 0.f}, {500.f, 300.f}), "Size");
       // A sibling of the row, not a child, so it passes only because its ink lies wholly inside
       // the row's rectangle, which spans -600 to 600.
       AddText(MakeRect("Preview", canvas, {400.f, 0.f}, {300.f, 300.f}), "2");
     },
     LayoutFinding::Kind::Overlap, "", "", 0},
    {"ALabelCrossingAPlatesEdge",
     [](GameObject* canvas) {
       GameObject* row = MakeRect("Row", canvas, {-300.f, 0.f}, {600.f, 360.f});
       AddImage(row);
       // This label turns the row into a plate. It is one letter so that its ink stays clear of
       // Preview and adds no second overlap.
       AddText(MakeRect("RowName", row, {0.f, 0.f}, {500.f, 300.f}), "S");
       // Centred on x = 0, the row's right edge, so about half the ink hangs outside the plate.
       AddText(MakeRect("Preview", canvas, {0.f, 0.f}, {400.f, 300.f}), "2000");
     },
     LayoutFinding::Kind::Overlap, "Canvas/Row", "Canvas/Preview", 1},
    {"TextWiderThanItsBox",
     [](GameObject* canvas) {
       // The box is 60 pixels wide, too narrow for eighteen characters at 20 pixels.
       AddText(MakeRect("Name", canvas, {0.f, 0.f}, {360.f, 240.f}), "A rather long name");
     },
     LayoutFinding::Kind::OutsideBox, "Canvas/Name", "", 1},
    {"MissingGlyph",
     [](GameObject* canvas) {
       AddText(MakeRect("Odd", canvas, {0.f, 0.f}, {1200.f, 360.f}),
               "\xF4\x8F\xBF\xBD");  // U+10FFFD: private use, in no font
     },
     LayoutFinding::Kind::MissingGlyph, "Canvas/Odd", "", 1},
    {"BadgeOverALabel",
     [](GameObject* canvas) {
       AddText(MakeRect("Label", canvas, {0.f, 0.f}, {1200.f, 360.f}), "Get it");
       // With neither button nor label the badge is no plate, so it can only be reported as
       // covering. It has no sprite, so its colour's alpha of 1 counts as its opacity.
       AddImage(MakeRect("Badge", canvas, {0.f, 0.f}, {240.f, 240.f}));
     },
     LayoutFinding::Kind::Covered, "Canvas/Label", "Canvas/Badge", 1},
    {"UnderAModalCoverNothingCounts",
     [](GameObject* canvas) {
       AddText(MakeRect("Left", canvas, {-180.f, 0.f}, {1200.f, 360.f}), "Left words");
       AddText(MakeRect("Right", canvas, {180.f, 0.f}, {1200.f, 360.f}), "Right words");
       // Planted last, since a cover hides only what is drawn before it. Its alpha of 0.5 passes
       // the 0.3 a cover needs; if it took no taps, the audit would report the overlap and both
       // covered texts.
       AddImage(MakeRect("Mask", canvas, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {1.f, 1.f}), 0.5f, true);
     },
     LayoutFinding::Kind::Overlap, "", "", 0},
    {"FadedOutIsNotSeen",
     [](GameObject* canvas) {
       AddText(MakeRect("Left", canvas, {-180.f, 0.f}, {1200.f, 360.f}), "Left words");
       // Zero alpha is under the 0.05 limit, so this text is dropped before any comparison and
       // Left has nothing to overlap.
       AddText(MakeRect("Right", canvas, {180.f, 0.f}, {1200.f, 360.f}), "Right words")->color.a = 0.f;
     },
     LayoutFinding::Kind::Overlap, "", "", 0},
};

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique,
// so a new case's name needs the same form.
INSTANTIATE_TEST_SUITE_P(Plants, LayoutAuditTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
