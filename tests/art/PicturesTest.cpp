/*
 * Checks the drawn pictures by reading their pixels: sizes, clear corners, skins, arrows,
 * nine-slice borders, map cards and edge colours. Most tests fetch through Picture, which
 * registers the pictures first, so they do not depend on one another's order. The map card test
 * works differently: it sets the cards, makes each home picture by its path and listens to the log
 * meanwhile. The pixel tests go through Pixel, where row 0 is the top of the picture and the
 * fourth byte is alpha.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "art/ArtLibrary.h"
#include "art/PicturesHome.h"
#include "home/content/HomeContent.h"
#include "platform/assets/Assets.h"
#include "platform/device/Log.h"
#include "profile/MapTable.h"

namespace art {
namespace {

struct PictureCase {
  const char* path;
  int width, height;
  bool round;  // corners must be clear
};

// Only UI/ChestOpen and UI/White may paint their corners; the other entries are held to alpha 0
// there.
const PictureCase kPictures[] = {
    {"UI/Panel", 96, 96, true},          {"UI/PanelDark", 96, 96, true},
    {"UI/Button", 128, 96, true},        {"UI/ButtonGreen", 128, 96, true},
    {"UI/ButtonOrange", 128, 96, true},  {"UI/Circle", 64, 64, true},
    {"UI/Ring", 64, 64, true},           {"UI/JoystickBase", 256, 256, true},
    {"UI/JoystickKnob", 128, 128, true}, {"UI/Coin", 128, 128, true},
    {"UI/Shell", 128, 128, true},        {"UI/Crown", 128, 128, true},
    {"UI/Rank1", 128, 128, true},        {"UI/Rank2", 128, 128, true},
    {"UI/Rank3", 128, 128, true},        {"UI/RowNormal", 96, 48, true},
    {"UI/RowSelf", 96, 48, true},        {"UI/Chest", 128, 128, true},
    {"UI/ChestOpen", 128, 128, false},   {"UI/Timer", 128, 128, true},
    {"UI/Skull", 128, 128, true},        {"UI/Speed", 128, 128, true},
    {"UI/Gem", 128, 128, true},          {"UI/AdIcon", 128, 128, true},
    {"UI/White", 4, 4, false},           {"UI/Shadow", 64, 64, true},
    {"Skin/arrow_0", 128, 128, true},    {"Skin/arrow_1", 128, 128, true},
    {"Skin/arrow_2", 128, 128, true},    {"Skin/arrow_3", 128, 128, true},
    {"UI/SkinTile", 96, 96, true},       {"UI/SkinTileOn", 96, 96, true},
    {"UI/CloseRed", 128, 128, true},     {"UI/Check", 128, 128, true},
    {"UI/ArrowLeft", 128, 128, true},    {"UI/ArrowRight", 128, 128, true},
    {"UI/Music", 128, 128, true},        {"UI/Sound", 128, 128, true},
    {"UI/Globe", 128, 128, true},        {"UI/SwitchOff", 192, 96, true},
    {"UI/SwitchOn", 192, 96, true},
};

// These must be among the skin names, but more skins may exist; the order of this list is not
// checked.
const char* const kRequiredSkins[] = {"skin_blue", "skin_green", "skin_red",   "skin_purple",
                                      "skin_gold", "skin_pink",  "skin_ocean", "skin_rainbow"};

// Points at the four bytes of one pixel, stored row by row. In a picture 128 wide, x 2 and y 1
// give (1 * 128 + 2) * 4 = byte 520. Nothing checks the range, so tests compare the picture's size
// before they read fixed points.
const uint8_t* Pixel(const tw::Image32& im, int x, int y) {
  return &im.rgba[(static_cast<size_t>(y) * static_cast<size_t>(im.width) + static_cast<size_t>(x)) * 4];
}

// Gives null for a path that is not registered, so that a test can fail with the path in its
// message instead of asking the store for a missing picture.
tw::SpritePtr Picture(const std::string& path) {
  RegisterPictures();
  return tw::Assets::Has<tw::Sprite>(path) ? tw::Assets::Get<tw::Sprite>(path) : nullptr;
}

class ArtPictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ArtPictures, AreRegisteredAtTheirSizeWithClearCorners) {
  const PictureCase& c = GetParam();
  const tw::SpritePtr sprite = Picture(c.path);
  ASSERT_NE(sprite, nullptr) << c.path;
  ASSERT_NE(sprite->image, nullptr);
  const tw::Image32& im = *sprite->image;
  EXPECT_EQ(im.width, c.width);
  EXPECT_EQ(im.height, c.height);
  // The buffer has to match the expected size before the corner reads below, which take their
  // coordinates from the case and not from the image.
  ASSERT_EQ(im.rgba.size(), static_cast<size_t>(c.width * c.height * 4));
  EXPECT_EQ(sprite->Width(), c.width);
  size_t drawn = 0;
  for (size_t i = 3; i < im.rgba.size(); i += 4) drawn += im.rgba[i] > 20;
  // Over a tenth of the pixels must be visible: at least 410 of the 4096 in a 64 by 64 picture, or
  // 2 of the 16 in UI/White.
  EXPECT_GT(drawn * 10, im.rgba.size() / 4) << "hardly anything drawn";
  if (c.round) {
    for (auto [x, y] : {std::pair{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}}) {
      EXPECT_EQ(Pixel(im, x, y)[3], 0) << c.path << " corner " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Registry, ArtPictures, ::testing::ValuesIn(kPictures),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                           std::string n = info.param.path;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "UI/Coin" becomes "UI_Coin".
                           std::replace(n.begin(), n.end(), '/', '_');
                           return n;
                         });

TEST(ArtPictures, RegisteringAgainKeepsTheSamePictures) {
  const tw::SpritePtr first = Picture("UI/Coin");
  RegisterPictures();
  EXPECT_EQ(tw::Assets::Get<tw::Sprite>("UI/Coin"), first);
  for (const std::string& path : PicturePaths()) EXPECT_TRUE(tw::Assets::Has<tw::Sprite>(path)) << path;
}

TEST(ArtPictures, SkinsAreDistinctSwirlDiscsInShopOrder) {
  const auto& names = WhirlpoolSkinNames();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "skin_blue");
  for (const char* required : kRequiredSkins)
    EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;

  std::vector<tw::SpritePtr> skins;
  for (const std::string& name : names) {
    const tw::SpritePtr s = Picture("Skin/" + name);
    ASSERT_NE(s, nullptr) << name;
    const tw::Image32& im = *s->image;
    ASSERT_EQ(im.width, 256);
    ASSERT_EQ(im.height, 256);
    // Clear outside the disc, solid inside it.
    for (auto [x, y] : {std::pair{0, 0}, {255, 255}, {128, 1}, {1, 128}, {40, 40}})
      EXPECT_EQ(Pixel(im, x, y)[3], 0) << name;
    // The point (128, 40) lies 88 pixels above the middle and must be solid, while the clear point
    // (40, 40) lies about 124 away on the diagonal. The disc's edge has to fall between such
    // distances.
    for (auto [x, y] : {std::pair{128, 128}, {128, 40}, {60, 128}, {180, 180}})
      EXPECT_EQ(Pixel(im, x, y)[3], 255) << name;
    skins.push_back(s);
  }
  // Each pair differs clearly in colour, not just in a few pixels.
  for (size_t i = 0; i < skins.size(); ++i)
    for (size_t j = i + 1; j < skins.size(); ++j) {
      const auto& a = skins[i]->image->rgba;
      const auto& b = skins[j]->image->rgba;
      double diff = 0.0;
      // Adds up the red, green and blue differences, weighted by the alpha of the first skin so
      // that the colour hidden in clear pixels does not count.
      for (size_t k = 0; k < a.size(); k += 4)
        for (int ch = 0; ch < 3; ++ch) diff += std::abs(int(a[k + ch]) - int(b[k + ch])) * (a[k + 3] / 255.0);
      // The mean is taken over the whole square, clear pixels included. If the discs covered half
      // of it, their channels would have to differ by more than 20 of 255 on average to pass 10.
      EXPECT_GT(diff / (256.0 * 256.0 * 3.0), 10.0) << names[i] << " vs " << names[j];
    }
}

TEST(ArtPictures, ArrowsPointToTheTopOfThePicture) {
  const auto& names = ArrowSkinNames();
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(names.front(), "arrow_0");
  for (const std::string& name : names) {
    const tw::SpritePtr s = Picture("Skin/" + name);
    ASSERT_NE(s, nullptr) << name;
    const tw::Image32& im = *s->image;
    // The first solid row is high up and narrow (the tip); further down the arrow is wider.
    int top = -1, tipWidth = 0, widest = 0;
    for (int y = 0; y < im.height; ++y) {
      int first = -1, last = -1;
      for (int x = 0; x < im.width; ++x)
        if (Pixel(im, x, y)[3] > 200) {
          if (first < 0) first = x;
          last = x;
        }
      // Rows without a solid pixel are passed over, so top stays -1 until the tip is met, and
      // stays so to the end if nothing solid was drawn.
      if (first < 0) continue;
      // The span runs from the first to the last solid pixel and counts gaps between them: 60 to
      // 67 gives 8.
      const int width = last - first + 1;
      if (top < 0) {
        top = y;
        tipWidth = width;
      }
      widest = std::max(widest, width);
    }
    EXPECT_GE(top, 0) << name;
    EXPECT_LT(top, im.height / 4) << name;
    // A widest row of 80 pixels allows a tip of at most 19.
    EXPECT_LT(tipWidth * 4, widest) << name;
  }
}

// Stretching a nine-slice picture repeats its middle row and column, so those must be even, or
// the stretched picture shows smears and broken corners.
TEST(ArtPictures, NineSliceMiddlesStretchEvenly) {
  int bordered = 0;
  for (const std::string& path : PicturePaths()) {
    const tw::SpritePtr s = Picture(path);
    // A zero border marks a picture that is not nine-sliced, and the stretching rule does not
    // apply to it.
    if (s->border == tw::Vec4(0.f)) continue;
    ++bordered;
    const tw::Image32& im = *s->image;
    // The border is kept as left, bottom, right, top, while image rows count down from the top.
    // The row loop below therefore starts at top and ends bottom rows before the last.
    const int left = static_cast<int>(s->border.x), bottom = static_cast<int>(s->border.y);
    const int right = static_cast<int>(s->border.z), top = static_cast<int>(s->border.w);
    // At least one middle column and row must remain, because the first of each is what the others
    // are compared with.
    ASSERT_LT(left + right, im.width) << path;
    ASSERT_LT(top + bottom, im.height) << path;
    auto close = [](const uint8_t* a, const uint8_t* b) {
      for (int k = 0; k < 4; ++k)
        if (std::abs(int(a[k]) - int(b[k])) > 2) return false;
      return true;
    };
    // Each row is compared with its own pixel at left, so colour may change from row to row here.
    // The second pass then holds each column steady through the middle rows; the corners stay free
    // in both.
    for (int y = 0; y < im.height; ++y)
      for (int x = left; x < im.width - right; ++x)
        ASSERT_TRUE(close(Pixel(im, x, y), Pixel(im, left, y))) << path << " column " << x << " row " << y;
    for (int x = 0; x < im.width; ++x)
      for (int y = top; y < im.height - bottom; ++y)
        ASSERT_TRUE(close(Pixel(im, x, y), Pixel(im, x, top))) << path << " row " << y << " column " << x;
  }
  // Without this count the test would pass with nothing checked if the borders were lost.
  EXPECT_GE(bordered, 7);
}

// Every map of the map table has a card of its own among the pictures the home load makes, in map
// order; a sea without a card is one log line and no picture, never a read past the cards.
TEST(ArtPictures, EveryMapHasItsOwnCardAndASeaWithoutOneIsLogged) {
  std::vector<std::string> lines;
  const int listener =
      tw::Log::AddListener([&lines](tw::LogLevel, const std::string& line) { lines.push_back(line); });
  SetMapCards(home_content::MapCards());
  EXPECT_TRUE(lines.empty());
  const std::vector<std::string>& paths = HomePicturePaths();
  // Gives the path's place in the list, or the length of the list when it is absent, so "less than
  // the size" below means listed.
  auto at = [&paths](const std::string& path) {
    return std::find(paths.begin(), paths.end(), path) - paths.begin();
  };
  std::vector<tw::SpritePtr> cards;
  for (int n = 1; n <= map_table::kCount; ++n) {
    const std::string path = map_table::CardPath(n);
    ASSERT_LT(at(path), std::ssize(paths)) << path;
    if (n > 1) {
      EXPECT_EQ(at(path), at(map_table::CardPath(n - 1)) + 1) << path;
    }
    MakeHomePicture(path);
    ASSERT_TRUE(tw::Assets::Has<tw::Sprite>(path)) << path;
    const tw::SpritePtr card = tw::Assets::Get<tw::Sprite>(path);
    const tw::Image32& im = *card->image;
    ASSERT_EQ(im.width, 256) << path;
    ASSERT_EQ(im.height, 256) << path;
    for (auto [x, y] : {std::pair{0, 0}, {255, 0}, {0, 255}, {255, 255}})
      EXPECT_EQ(Pixel(im, x, y)[3], 0) << path;
    EXPECT_EQ(Pixel(im, 128, 128)[3], 255) << path;
    cards.push_back(card);
  }
  for (size_t i = 0; i < cards.size(); ++i)
    for (size_t j = i + 1; j < cards.size(); ++j)
      EXPECT_NE(cards[i]->image->rgba, cards[j]->image->rgba) << "maps " << i + 1 << " and " << j + 1;

  // One card more than the home content has, under a name that must turn up in the log line.
  std::vector<MapCard> oneTooMany = home_content::MapCards();
  oneTooMany.push_back({"UI/Home/MapBeyond", "No Such Sea"});
  SetMapCards(oneTooMany);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"No Such Sea\""), std::string::npos) << lines[0];
  EXPECT_EQ(at("UI/Home/MapBeyond"), std::ssize(paths));
  MakeHomePicture("UI/Home/MapBeyond");
  EXPECT_FALSE(tw::Assets::Has<tw::Sprite>("UI/Home/MapBeyond"));
  // The refused card must not have pushed the real ones out of the list.
  for (int n = 1; n <= map_table::kCount; ++n) EXPECT_LT(at(map_table::CardPath(n)), std::ssize(paths));

  // The card set outlives this test, so the usual one is put back for whatever runs next in the
  // process.
  SetMapCards(home_content::MapCards());
  tw::Log::RemoveListener(listener);
}

TEST(ArtPictures, ClearEdgesCarryTheShapeColourNotBlack) {
  // Filtering blends clear pixels' colour in; a black surround would draw dark fringes.
  const tw::Image32& im = *Picture("UI/Circle")->image;
  // The middle of the top row in a 64 wide picture: just outside the circle, so clear, yet it must
  // carry a light colour.
  const uint8_t* outside = Pixel(im, 32, 0);
  EXPECT_EQ(outside[3], 0);
  EXPECT_GT(outside[0], 200);
  EXPECT_GT(outside[1], 200);
  EXPECT_GT(outside[2], 200);
}

}  // namespace
}  // namespace art
