/*
 * Lays out real strings and checks the resulting glyph quads: their order, position, font and
 * line. Most tests share one engine through the fixture and find a letter's quad by its byte
 * offset in the UTF-8 text, so the expected numbers are byte positions, not character counts.
 * Direction and fonts follow the style's language, while box size, wrapping, ellipsis and
 * alignment are set per case. The atlas and missing-font tests build engines of their own, because
 * they need different options and would disturb the shared one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/device/Localization.h"
#include "platform/device/Log.h"
#include "platform/render/text/GlyphAtlas.h"
#include "platform/render/text/TextEngine.h"

namespace tw {
namespace {

class TextEngineTest : public ::testing::Test {
 protected:
  // One engine serves the whole suite, so its cached layouts and atlas contents carry over from
  // test to test. Tests must not rely on it being fresh.
  static void SetUpTestSuite() { engine = new TextEngine(); }
  static void TearDownTestSuite() {
    delete engine;
    engine = nullptr;
  }

  // Sets just language and size; the remaining fields keep their defaults until a test changes
  // them.
  static TextStyle Style(const char* language, float size = 32) {
    TextStyle s;
    s.language = language;
    s.fontSize = size;
    return s;
  }
  // Returns a list because one offset may have no quad or several. Callers normally assert a size
  // of one before they index it.
  static std::vector<GlyphQuad> At(const TextLayout& layout, int byteOffset) {
    std::vector<GlyphQuad> out;
    for (const GlyphQuad& q : layout.quads) {
      if (q.byteOffset == byteOffset) out.push_back(q);
    }
    return out;
  }
  // Measures the quads themselves, not the advance widths. A layout without quads gives 1e9, so
  // check that it has some first.
  static float MinX(const TextLayout& l) {
    float v = 1e9f;
    for (const GlyphQuad& q : l.quads) v = std::min(v, q.x0);
    return v;
  }
  static float MaxX(const TextLayout& l) {
    float v = -1e9f;
    for (const GlyphQuad& q : l.quads) v = std::max(v, q.x1);
    return v;
  }

  static TextEngine* engine;
};
TextEngine* TextEngineTest::engine = nullptr;

TEST_F(TextEngineTest, ArabicIsJoinedAndRunsRightToLeft) {
  const std::string word = "مرحبا";  // five letters of two bytes each
  const TextLayout layout = engine->LayoutText(word, Style("Arabic"));
  ASSERT_EQ(layout.LineCount(), 1);
  EXPECT_TRUE(layout.lines[0].rtl);
  ASSERT_EQ(layout.quads.size(), 5u);
  EXPECT_NE(engine->Font(layout.quads[0].font).path.find("NotoSansArabic"), std::string::npos);

  // Sorting a copy by left edge gives the order the eye sees, and leaves the layout's own order
  // for the checks that follow.
  std::vector<GlyphQuad> visual = layout.quads;
  std::sort(visual.begin(), visual.end(), [](const GlyphQuad& a, const GlyphQuad& b) { return a.x0 < b.x0; });
  // The five letters start at bytes 0, 2, 4, 6 and 8.
  EXPECT_EQ(visual.front().byteOffset, 8);  // the last letter shows leftmost
  EXPECT_EQ(visual.back().byteOffset, 0);

  // Joined letters use their initial and medial forms, not the glyphs they have standing alone.
  for (int offset : {0, 4}) {
    // Two bytes are exactly one of these letters, so this lays it out with no neighbour to join
    // to.
    const TextLayout alone = engine->LayoutText(word.substr(static_cast<size_t>(offset), 2), Style("Arabic"));
    ASSERT_EQ(alone.quads.size(), 1u);
    ASSERT_EQ(At(layout, offset).size(), 1u);
    EXPECT_NE(At(layout, offset)[0].glyphId, alone.quads[0].glyphId) << "letter at byte " << offset;
  }
}

TEST_F(TextEngineTest, LeftToRightRunsInsideArabicKeepTheirOrder) {
  struct Case {
    std::string text;
    std::vector<int> ltrBytes;  // in logical order; must show left to right, left of the Arabic
  };
  // The seven letters of the first word fill bytes 0 to 13 and the space is byte 14, so the digits
  // are 15 and 16. In the second, five letters and a space put "Tom" at 11 to 13.
  const Case cases[] = {
      {"المستوى 12", {15, 16}},
      {"مرحبا Tom", {11, 12, 13}},
  };
  for (const Case& c : cases) {
    const TextLayout layout = engine->LayoutText(c.text, Style("Arabic"));
    float previous = -1e9f;
    float ltrRight = -1e9f;
    for (int b : c.ltrBytes) {
      ASSERT_EQ(At(layout, b).size(), 1u) << c.text;
      EXPECT_GT(At(layout, b)[0].x0, previous) << c.text << " byte " << b;
      previous = At(layout, b)[0].x0;
      ltrRight = std::max(ltrRight, At(layout, b)[0].x1);
    }
    for (const GlyphQuad& q : layout.quads) {
      // Bytes before the first listed one belong to the Arabic word and its space. Being read
      // first, they must stand to the right of the number or name, give or take one pixel.
      if (q.byteOffset < c.ltrBytes.front()) {
        EXPECT_GE(q.x0, ltrRight - 1) << c.text << " byte " << q.byteOffset;
      }
    }
  }
}

// Signs and digits read left to right in Arabic too: "+ 8" must not show as "8 +", nor "+15" as "15+".
TEST_F(TextEngineTest, SignedNumbersKeepTheirOrderInsideRightToLeftText) {
  struct Case {
    std::string text;
    std::vector<int> ltrBytes;  // sign and digits in logical order; must show left to right
  };
  // Arabic letters take two bytes: four of them and a space put the plus sign at 9, and six of
  // them and a space put it at 13. The minus sign U+2212 takes three, so its digits start at 3.
  const Case cases[] = {
      {"+ 8", {0, 2}},
      {"+15", {0, 1, 2}},
      {"-3", {0, 1}},
      {"\u221212", {0, 3, 4}},  // the minus sign
      {"ربحت +15", {9, 10, 11}},
      {"النقاط + 8 اليوم", {13, 15}},
      {"00:05", {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    const TextLayout layout = engine->LayoutText(c.text, Style("Arabic"));
    float previous = -1e9f;
    for (int b : c.ltrBytes) {
      ASSERT_EQ(At(layout, b).size(), 1u) << c.text << " byte " << b;
      // Starting from -1e9, each listed glyph must begin strictly further right than the one
      // before it.
      EXPECT_GT(At(layout, b)[0].x0, previous) << c.text << " byte " << b;
      previous = At(layout, b)[0].x0;
    }
  }
}

// A name too long for its box is cut and ends in an ellipsis, so it never runs into what stands
// beside it; a name that fits is left whole.
TEST_F(TextEngineTest, AnEllipsisCutsALineToTheBox) {
  struct Case {
    const char* language;
    std::string text;
  };
  const Case cases[] = {{"English", "Finnegan Tidesmith"},
                        {"Arabic", "القبطان البحري الكبير"},
                        {"Chinese", "一个很长很长的名字在这里"}};
  for (const Case& c : cases) {
    TextStyle style = Style(c.language, 30);
    const TextLayout full = engine->LayoutText(c.text, style);
    // Makes sure the text is wide enough for a box of 60 percent to hold several letters and an
    // ellipsis.
    ASSERT_GT(full.width, 100.f) << c.text;
    style.boxWidth = full.width * 0.6f;
    style.ellipsis = true;
    const TextLayout cut = engine->LayoutText(c.text, style);
    ASSERT_EQ(cut.LineCount(), 1) << c.text;
    EXPECT_LE(cut.width, style.boxWidth) << c.text;
    // Sets a floor so that cutting down to a bare ellipsis does not pass: for a full width of 300
    // the box is 180, and the result must be wider than 108.
    EXPECT_GT(cut.width, style.boxWidth * 0.6f) << c.text << ": keeps as much as fits";
    EXPECT_LT(cut.quads.size(), full.quads.size()) << c.text;
    // Quads can overhang the advance width slightly, hence one pixel of slack on each side. For
    // Arabic this also shows that the cut line is placed inside the box.
    EXPECT_GE(MinX(cut), -1.f) << c.text;
    EXPECT_LE(MaxX(cut), style.boxWidth + 1.f) << c.text;

    // The ellipsis option stays on, so this checks that it does nothing when there is room.
    style.boxWidth = full.width + 10.f;
    const TextLayout whole = engine->LayoutText(c.text, style);
    EXPECT_EQ(whole.quads.size(), full.quads.size()) << c.text << ": fits, so it stays whole";
  }
}

// The renderer draws a language by what was registered for it, not by its name: a right-to-left
// language with the Arabic face, and one that puts the traditional CJK face first.
TEST_F(TextEngineTest, ARegisteredLanguageDrawsWithItsFontsAndDirection) {
  LanguageTraits rtl;
  rtl.rightToLeft = true;
  rtl.fonts = {"Noto Sans Arabic", "Noto Sans"};
  rtl.shapingTag = "ar";
  // Registration is a static call that no test here undoes, so the names are chosen not to match a
  // language used elsewhere in these tests.
  Localization::RegisterLanguage("TestDrawnRightToLeft", rtl);
  LanguageTraits cjk;
  // Noto Sans is listed first but has no Chinese characters, so the text must fall through to the
  // CJK face behind it.
  cjk.fonts = {"Noto Sans", "Noto Sans CJK TC"};
  cjk.shapingTag = "zh-Hant";
  Localization::RegisterLanguage("TestDrawnTraditional", cjk);

  const TextLayout arabic = engine->LayoutText("مرحبا", Style("TestDrawnRightToLeft"));
  ASSERT_EQ(arabic.LineCount(), 1);
  EXPECT_TRUE(arabic.lines[0].rtl);
  ASSERT_EQ(arabic.quads.size(), 5u);
  EXPECT_NE(engine->Font(arabic.quads[0].font).path.find("NotoSansArabic"), std::string::npos);

  const TextLayout chinese = engine->LayoutText("你好骨", Style("TestDrawnTraditional"));
  ASSERT_EQ(chinese.quads.size(), 3u);
  EXPECT_FALSE(chinese.lines[0].rtl);
  // Face 3 is also what the next test expects for ChineseTw, so an unknown language name reaches
  // the same face through its font list alone.
  for (const GlyphQuad& q : chinese.quads) EXPECT_EQ(engine->Font(q.font).faceIndex, 3) << q.byteOffset;
}

TEST_F(TextEngineTest, ChineseUsesTheRegionalCjkFace) {
  struct Case {
    const char* language;
    int faceIndex;
  };
  const Case cases[] = {{"Chinese", 2}, {"ChineseTw", 3}};
  uint32_t boneGlyph[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const TextLayout layout = engine->LayoutText("你好，世界骨", Style(cases[i].language));
    ASSERT_EQ(layout.quads.size(), 6u) << cases[i].language;
    for (const GlyphQuad& q : layout.quads) {
      // Glyph 0 is the font's missing-character shape, so this fails when a face lacks a
      // character.
      EXPECT_NE(q.glyphId, 0u) << cases[i].language << " byte " << q.byteOffset;
      const FontInfo font = engine->Font(q.font);
      EXPECT_NE(font.path.find("NotoSansCJK"), std::string::npos) << font.path;
      EXPECT_EQ(font.faceIndex, cases[i].faceIndex) << cases[i].language;
    }
    // Each character here, the full-width comma included, takes three bytes, which puts the sixth
    // at byte 15.
    boneGlyph[i] = At(layout, 15)[0].glyphId;
  }
  EXPECT_NE(boneGlyph[0], boneGlyph[1]) << "骨 is drawn differently in simplified and traditional forms";
}

TEST_F(TextEngineTest, AlignsTheLineInTheBox) {
  struct Case {
    TextHAlign h;
    TextVAlign v;
    // The -1 entries are never read; the switch below compares these fields only for centred
    // alignment.
    float centreX, centreY;  // expected ink centre, with the tolerance below
  };
  const float w = 400, h = 200, size = 32;
  const Case cases[] = {
      {TextHAlign::Left, TextVAlign::Top, -1, -1},
      {TextHAlign::Center, TextVAlign::Middle, w / 2, h / 2},
      {TextHAlign::Right, TextVAlign::Bottom, -1, -1},
  };
  for (const Case& c : cases) {
    TextStyle style = Style("English", size);
    style.boxWidth = w;
    style.boxHeight = h;
    style.alignH = c.h;
    style.alignV = c.v;
    const TextLayout layout = engine->LayoutText("Hello", style);
    ASSERT_EQ(layout.quads.size(), 5u);
    float minY = 1e9f, maxY = -1e9f;
    for (const GlyphQuad& q : layout.quads) minY = std::min(minY, q.y0), maxY = std::max(maxY, q.y1);
    const float minX = MinX(layout), maxX = MaxX(layout);
    switch (c.h) {
      case TextHAlign::Left:
        // Allows for a small inset and the letter's own side bearing: the ink may start anywhere
        // from -1 to 5.
        EXPECT_NEAR(minX, 2, 3);
        break;
      case TextHAlign::Center:
        EXPECT_NEAR((minX + maxX) / 2, c.centreX, 3);
        break;
      case TextHAlign::Right:
        EXPECT_NEAR(maxX, w - 2, 3);
        break;
    }
    switch (c.v) {
      case TextVAlign::Top:
        EXPECT_GE(minY, 0);
        EXPECT_LT(minY, size * 0.5f);
        break;
      case TextVAlign::Middle:
        // The tolerance is a quarter of the font size, 8 pixels, because "Hello" has no descenders
        // and its ink is not centred on the full line height.
        EXPECT_NEAR((minY + maxY) / 2, c.centreY, size * 0.25f);
        break;
      case TextVAlign::Bottom:
        EXPECT_LE(maxY, h);
        // The ink must end within half the font size of the bottom edge, between 184 and 200.
        EXPECT_GT(maxY, h - size * 0.5f);
        break;
    }
  }
}

TEST_F(TextEngineTest, WrapsAtWordsWithinTheWidth) {
  const std::string sentence =
      "Swallow the fish, the chests and every smaller whirlpool before time runs out";
  TextStyle style = Style("English", 28);
  style.boxWidth = 220;
  style.wrap = true;
  const TextLayout wrapped = engine->LayoutText(sentence, style);
  // The unwrapped layout is the reference: it proves that the sentence is too wide for the box and
  // gives the number of quads that wrapping must preserve.
  style.wrap = false;
  const TextLayout single = engine->LayoutText(sentence, style);

  EXPECT_EQ(single.LineCount(), 1);
  EXPECT_GT(single.width, style.boxWidth);
  ASSERT_GE(wrapped.LineCount(), 4);
  EXPECT_EQ(wrapped.quads.size(), single.quads.size());  // no letter lost
  EXPECT_LE(wrapped.width, style.boxWidth);
  for (int i = 0; i < wrapped.LineCount(); ++i) {
    const TextLine& line = wrapped.lines[static_cast<size_t>(i)];
    ASSERT_GT(line.quadCount, 0);
    // The first quad's byte offset leads back to the source text, where a line may start only at
    // the beginning or right after a space.
    const int start = wrapped.quads[static_cast<size_t>(line.firstQuad)].byteOffset;
    EXPECT_TRUE(start == 0 || sentence[static_cast<size_t>(start - 1)] == ' ')
        << "line " << i << " cuts a word";
    if (i > 0) {
      EXPECT_FLOAT_EQ(line.baseline - wrapped.lines[static_cast<size_t>(i - 1)].baseline, wrapped.lineHeight);
    }
  }
  for (const GlyphQuad& q : wrapped.quads) EXPECT_LE(q.x1, style.boxWidth + 1);
}

TEST_F(TextEngineTest, WrapsChineseBetweenCharactersButNotBeforeClosingPunctuation) {
  // Five characters fit a line; the comma, sixth, must not start the next line on its own.
  const std::string text = "一二三四五，六七八九十";
  TextStyle style = Style("Chinese", 20);
  // At size 20 a full-width character advances 20, so five take 100 and a sixth would need 120.
  // The comma cannot stay on the first line, so the fifth character has to move down with it.
  style.boxWidth = 105;
  style.wrap = true;
  const TextLayout layout = engine->LayoutText(text, style);
  ASSERT_GE(layout.LineCount(), 2);
  EXPECT_EQ(layout.quads.size(), 11u);
  for (const TextLine& line : layout.lines) {
    ASSERT_GT(line.quadCount, 0);
    EXPECT_NE(layout.quads[static_cast<size_t>(line.firstQuad)].byteOffset, 15)
        << "line starts with the comma";
    // Without this check the rule could be met by letting the comma hang over the edge of the box.
    EXPECT_LE(line.width, style.boxWidth);
  }
}

TEST_F(TextEngineTest, LineBreaksStartNewLines) {
  const TextLayout layout = engine->LayoutText("One\nTwo\r\n\nFour", Style("English"));
  ASSERT_EQ(layout.LineCount(), 4);
  // The carriage return before the line feed must leave no quad, so "Two" counts three.
  EXPECT_EQ(layout.lines[1].quadCount, 3);
  EXPECT_EQ(layout.quads[static_cast<size_t>(layout.lines[1].firstQuad)].byteOffset, 4);
  // The two line feeds in a row leave an empty line that still counts and takes up height.
  EXPECT_EQ(layout.lines[2].quadCount, 0);
  // Counting both line feeds and the carriage return, "Four" starts at byte 10.
  EXPECT_EQ(layout.quads[static_cast<size_t>(layout.lines[3].firstQuad)].byteOffset, 10);
  // The height runs from the top to the first baseline, down three line steps to the last one, and
  // then about 9.4 pixels below it at size 32.
  EXPECT_NEAR(layout.height, 3 * layout.lineHeight + layout.lines[0].baseline + 0.293f * 32, 2);
}

TEST_F(TextEngineTest, CacheReturnsTheSameLayoutUntilTextOrStyleChanges) {
  const TextStyle style = Style("English");
  TextStyle bigger = style;
  bigger.fontSize = 40;
  const auto first = engine->Get("Score 100", style);
  // Compares pointers, not contents: a hit must hand back the very same layout object.
  EXPECT_EQ(engine->Get("Score 100", style), first);
  EXPECT_NE(engine->Get("Score 101", style), first);
  EXPECT_NE(engine->Get("Score 100", bigger), first);
  // The two misses in between must not have pushed out or replaced the first entry.
  EXPECT_EQ(engine->Get("Score 100", style), first);
}

TEST(TextEngineAtlasTest, RebuildingAFullAtlasRefreshesLayouts) {
  TextEngineOptions options;
  options.atlasWidth = 256;
  // Small enough for the forty large letters below to overflow it, which forces the rebuild under
  // test.
  options.atlasHeight = 256;
  TextEngine small(options);
  const GlyphAtlas& atlas = small.Atlas();
  TextStyle style;
  style.fontSize = 64;
  // Every quad must point at inked pixels of the atlas as it is now, also for the layout during which
  // the atlas filled up and was rebuilt.
  auto expectInked = [&](const TextLayout& layout, const char* text) {
    EXPECT_EQ(layout.atlasGeneration, atlas.Generation()) << text;
    for (const GlyphQuad& q : layout.quads) {
      int ink = 0;
      for (int y = static_cast<int>(q.v0 * atlas.Height()); y < static_cast<int>(q.v1 * atlas.Height());
           ++y) {
        for (int x = static_cast<int>(q.u0 * atlas.Width()); x < static_cast<int>(q.u1 * atlas.Width());
             ++x) {
          ink += atlas.Pixels()[y * atlas.Width() + x] > 128;
        }
      }
      EXPECT_GT(ink, 20) << text << ", glyph at byte " << q.byteOffset;
    }
  };
  // Holding this pointer keeps the old layout alive, so a new one cannot take its address and make
  // the later inequality check fail by chance.
  const auto before = small.Get("Whirl", style);
  const uint64_t generation = atlas.Generation();
  for (const char* text : {"ABCDEFGH", "IJKLMNOP", "QRSTUVWX", "abcdefgh", "ijklmnop"}) {
    // Checked straight after it is made, since the next text may rebuild the atlas and make these
    // coordinates stale.
    expectInked(*small.Get(text, style), text);
  }
  // Without a rebuild the rest of the test would prove nothing, so it stops here.
  ASSERT_GT(atlas.Generation(), generation);

  const auto after = small.Get("Whirl", style);
  EXPECT_NE(after, before);
  expectInked(*after, "Whirl");
}

TEST(TextEngineFontsTest, MissingFontsGiveAnEmptyLayoutAndALogLine) {
  // The process id keeps test runs going on at the same time from sharing, or removing, each
  // other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("tw-no-fonts-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  int warnings = 0;
  Log::SetQuiet(true);
  // Adds one for each message above Info. The listener holds a reference to a local counter, so it
  // has to be removed before this function returns.
  const int listener =
      Log::AddListener([&](LogLevel level, const std::string&) { warnings += level != LogLevel::Info; });
  {
    // The inner scope destroys the engine while the listener and the font directory still exist.
    TextEngineOptions options;
    options.fontDirectory = dir.string();
    TextEngine engine(options);
    const TextLayout layout = engine.LayoutText("Hello مرحبا 你好", TextStyle{});
    EXPECT_TRUE(layout.quads.empty());
    // With no font there are no lines at all, rather than one empty line.
    EXPECT_EQ(layout.LineCount(), 0);
    EXPECT_TRUE(engine.Get("Hello", TextStyle{})->quads.empty());
  }
  Log::RemoveListener(listener);
  Log::SetQuiet(false);
  std::filesystem::remove_all(dir);
  // Checked after the clean-up. The checks above are EXPECT, not ASSERT, so a failed one does not
  // skip restoring the log or removing the directory.
  EXPECT_GE(warnings, 1);
}

}  // namespace
}  // namespace tw
