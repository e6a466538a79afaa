// Lines of the four interface languages drawn by the real renderer: shaped, in the right
// direction, mixed with digits. The screenshots are kept (build folder, language-text/) to look at.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>

#include "gui/GuiFixture.h"
#include "platform/render/Renderer.h"
#include "platform/render/text/TextEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

struct LanguageCase {
  const char* language;
  const char* line;
  bool rightToLeft;
};

class LanguageTextTest : public GuiFixture, public ::testing::WithParamInterface<LanguageCase> {};

// Columns (in screen pixels) that hold dark ink in a band of rows.
std::vector<int> InkColumns(const Shot& shot, int y0, int y1) {
  std::vector<int> cols;
  for (int x = 0; x < shot.width; ++x)
    for (int y = y0; y < y1; ++y)
      if (shot.At(x, y).x < 100.f) {
        cols.push_back(x);
        break;
      }
  return cols;
}

TEST_P(LanguageTextTest, ALineIsDrawnShapedAndInItsDirection) {
  const LanguageCase& c = GetParam();
  TextSettings::SetLanguage(c.language);
  GameObject* canvas = MakeCanvas();
  auto* cam = TopCamera(10.f, Color(1.f));
  (void)cam;
  GameObject* box = MakeRect("Line", canvas, {0.f, 0.f}, {1000.f, 300.f});
  auto* text = box->AddComponent<Text>();
  text->color = Color(0.f, 0.f, 0.f, 1.f);
  text->fontSize = 110;
  text->alignment = TextAnchor::MiddleCenter;
  text->SetText(c.line);
  Shot shot = Frame();
  std::filesystem::create_directories("language-text");
  backend->Screenshot(std::string("language-text/") + c.language + ".png");
  ASSERT_GT(shot.width, 0);
  std::vector<int> ink = InkColumns(shot, kHeight / 2 - 30, kHeight / 2 + 30);
  ASSERT_GT(ink.size(), 20u) << "the line is drawn";

  // Where the digits stand tells the direction: after the words in a left-to-right line, before
  // them (on the left) in a right-to-left one. The layout's quads say which glyphs are the digits.
  TextStyle style;
  style.fontSize = 110.f;
  style.language = c.language;
  TextLayout layout = LayoutText(c.line, style);
  ASSERT_FALSE(layout.quads.empty());
  std::string s = c.line;
  float digitsX = 0.f, wordsX = 0.f;
  int digits = 0, words = 0;
  for (const GlyphQuad& q : layout.quads) {
    char ch = q.byteOffset >= 0 && q.byteOffset < static_cast<int>(s.size())
                  ? s[static_cast<size_t>(q.byteOffset)]
                  : 0;
    bool digit = ch >= '0' && ch <= '9';
    (digit ? digitsX : wordsX) += (q.x0 + q.x1) / 2.f;
    ++(digit ? digits : words);
  }
  ASSERT_EQ(digits, 2);
  ASSERT_GT(words, 0);
  bool digitsLeft = digitsX / digits < wordsX / words;
  EXPECT_EQ(digitsLeft, c.rightToLeft);
  for (const GlyphQuad& q : layout.quads) EXPECT_NE(q.glyphId, 0u) << "no missing-glyph boxes";
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTextTest,
                         ::testing::Values(LanguageCase{"English", "Level 12", false},
                                           LanguageCase{"Chinese", "等级 12", false},
                                           LanguageCase{"Arabic", "المستوى 12", true},
                                           LanguageCase{"ChineseTw", "等級 12", false}),
                         [](const auto& info) { return std::string(info.param.language); });

}  // namespace
