#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/text/TextCache.h"

using namespace tw;

namespace {

std::shared_ptr<const TextLayout> LayoutOf(size_t glyphs) {
  auto layout = std::make_shared<TextLayout>();
  layout->quads.resize(glyphs);
  layout->lines.resize(1);
  layout->atlasGeneration = 1;
  return layout;
}

// A long text whose end keeps changing (a score after a long name) must not keep a layout for
// every value it took: the cache stays within its bytes and keeps what was used last.
TEST(TextCacheTest, ALongChangingTextStaysWithinTheByteBudget) {
  constexpr size_t kBudget = size_t{4} << 20;
  TextCache cache(1024, kBudget);
  const std::string name(20000, 'w');
  TextStyle style;
  for (int score = 0; score < 300; ++score) {
    std::string text = name + " " + std::to_string(score);
    cache.Put(text, style, LayoutOf(text.size()));
    EXPECT_LE(cache.Bytes(), kBudget) << "after " << score;
    EXPECT_NE(cache.Find(text, style, 1), nullptr) << "the text just drawn is kept";
  }
  EXPECT_GT(cache.Size(), 1u) << "several such texts still fit";
  EXPECT_NE(cache.Find(name + " 298", style, 1), nullptr) << "recent ones stay";
  EXPECT_EQ(cache.Find(name + " 3", style, 1), nullptr) << "old ones go";

  // Short texts are not pushed out by byte counting alone: hundreds fit in a small budget.
  TextCache small(1024, kBudget);
  for (int i = 0; i < 500; ++i) small.Put("label " + std::to_string(i), style, LayoutOf(8));
  EXPECT_EQ(small.Size(), 500u);
}

TEST(TextCacheTest, ALayoutLargerThanTheBudgetIsKeptAlone) {
  TextCache cache(1024, 1 << 16);
  TextStyle style;
  cache.Put("small", style, LayoutOf(4));
  cache.Put("huge", style, LayoutOf(100000));
  EXPECT_NE(cache.Find("huge", style, 1), nullptr);
  EXPECT_EQ(cache.Find("small", style, 1), nullptr);
  EXPECT_EQ(cache.Size(), 1u);
  // Replacing it by something small gives the room back.
  cache.Put("huge", style, LayoutOf(4));
  EXPECT_LT(cache.Bytes(), size_t{1} << 16);
}

TEST(TextCacheTest, TheEntryCountStaysBounded) {
  TextCache cache(8);
  TextStyle style;
  for (int i = 0; i < 100; ++i) {
    cache.Put(std::to_string(i), style, LayoutOf(1));
    EXPECT_LE(cache.Size(), 8u);
  }
  EXPECT_NE(cache.Find("99", style, 1), nullptr);
}

}  // namespace
