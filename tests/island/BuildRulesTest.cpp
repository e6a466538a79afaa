#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "art/ArtLibrary.h"
#include "island/BuildRules.h"
#include "island/content/IslandContent.h"
#include "support/SceneFixture.h"

namespace {

class BuildRulesTest : public SceneFixture {};

TEST_F(BuildRulesTest, PricesFallBackToTheShippedEntry) {
  const std::vector<int32_t> shipped = island_content::ShippedData().buildPrice;
  ASSERT_EQ(shipped.size(), static_cast<size_t>(island_content::kTopLevel));
  struct Case {
    std::vector<int32_t> saved;
    int level;
    int32_t price;
    bool logged;
  };
  // Level n reads entry n - 1. A missing or negative entry gives way to the shipped price for that
  // level; a level below 1 takes the first shipped price and one above the top takes the last.
  const Case cases[] = {
      {{10, 20, 30}, 1, 10, false},         {{10, 20, 30}, 3, 30, false},
      {{10}, 2, shipped[1], true},          {{}, 1, shipped[0], true},
      {{10, -5, 30}, 2, shipped[1], true},  {{10, 20, 30}, 0, shipped[0], true},
      {{10, 20, 30}, -3, shipped[0], true}, {{10, 20, 30, 40}, 5, shipped.back(), true},
  };
  for (const Case& c : cases) {
    // The log piles up over the cases, so it is emptied to count one case at a time.
    logLines.clear();
    BuildData d;
    d.buildPrice = c.saved;
    EXPECT_EQ(BuildRules::Price(d, c.level), c.price) << "level " << c.level;
    EXPECT_EQ(LogCount("no usable price"), c.logged ? 1 : 0) << "level " << c.level;
  }
}

TEST_F(BuildRulesTest, RecordsNoModelShowsAreTreatedAsEmpty) {
  BuildData d;
  d.buildingData = {
      {.id = 1, .level = 2, .buildType = 1},                // fine
      {.id = 2, .level = 0, .buildType = 99},               // empty: its kind is never read
      {.id = 3, .level = -1, .buildType = 2},               // negative level
      {.id = 4, .level = 4, .buildType = 3},                // above the top
      {.id = 5, .level = 1, .buildType = kBuildTypeCount},  // unknown kind under a building
      {.id = 6, .level = 3, .buildType = 5},                // top level, fine
  };
  EXPECT_EQ(BuildRules::Mend(d), 3);
  EXPECT_EQ(LogCount("treating it as empty"), 3);
  const int32_t levels[] = {2, 0, 0, 0, 0, 3};
  const int32_t kinds[] = {1, 99, 2, 3, 0, 5};
  for (size_t i = 0; i < d.buildingData.size(); ++i) {
    EXPECT_EQ(d.buildingData[i].level, levels[i]) << "plot " << i + 1;
    EXPECT_EQ(d.buildingData[i].buildType, kinds[i]) << "plot " << i + 1;
  }
}

TEST(IslandContent, EveryShippedPlotHasAKnownKindAndEveryLevelAPrice) {
  const BuildData d = island_content::ShippedData();
  ASSERT_EQ(d.buildingData.size(), island_content::Plots().size());
  for (const BuildList& r : d.buildingData) {
    EXPECT_TRUE(IsKnownBuildType(r.buildType));
    EXPECT_GE(r.level, 0);
    EXPECT_LE(r.level, island_content::kTopLevel);
  }
  EXPECT_GE(d.buildPrice.size(), static_cast<size_t>(island_content::kTopLevel));
  EXPECT_EQ(island_content::ModelPath(BuildType::Cafe, 3), "Build/Cafe_3");
  // Level 0 gives the empty plot's model, with no Rocket in the path.
  EXPECT_EQ(island_content::ModelPath(BuildType::Rocket, 0), "Build/Build_0");
}

TEST(BuildTypeNames, TurnBackIntoKindsWithoutRegardToCase) {
  BuildType t = BuildType::Hamburger;
  EXPECT_TRUE(ParseBuildType("rocket", t));
  EXPECT_EQ(t, BuildType::Rocket);
  EXPECT_TRUE(ParseBuildType("DRINKSHOP", t));
  EXPECT_EQ(t, BuildType::DrinkShop);
  EXPECT_FALSE(ParseBuildType("Rockets", t));
  EXPECT_FALSE(ParseBuildType("", t));
  EXPECT_EQ(t, BuildType::DrinkShop);
  EXPECT_STREQ(BuildTypeName(static_cast<BuildType>(kBuildTypeCount)), "");
  EXPECT_STREQ(BuildTypeName(static_cast<BuildType>(-1)), "");
  // Every kind of the table turns back into itself, whatever the case.
  for (int k = 0; k < kBuildTypeCount; ++k) {
    std::string lower = kBuildTypeNames[k];
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(ParseBuildType(lower, t)) << lower;
    EXPECT_EQ(static_cast<int>(t), k) << lower;
  }
}

// The save file holds the kinds' numbers and the models are found by their names: neither may move.
TEST(BuildTypeNames, KeepTheNumbersAndNamesTheyAreStoredAndFoundBy) {
  struct Case {
    BuildType type;
    int32_t stored;
    const char* name;
  };
  const Case cases[] = {
      {BuildType::Hamburger, 0, "Hamburger"}, {BuildType::Rocket, 1, "Rocket"},
      {BuildType::Bank, 2, "Bank"},           {BuildType::Cafe, 3, "Cafe"},
      {BuildType::Building, 4, "Building"},   {BuildType::DrinkShop, 5, "DrinkShop"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int32_t>(c.type), c.stored) << c.name;
    EXPECT_STREQ(BuildTypeName(c.type), c.name);
    EXPECT_TRUE(IsKnownBuildType(c.stored)) << c.name;
  }
  EXPECT_GE(kBuildTypeCount, 6);
  EXPECT_FALSE(IsKnownBuildType(kBuildTypeCount));
  EXPECT_FALSE(IsKnownBuildType(-1));
}

TEST(BuildTypeArt, EveryKindHasItsMeshesAndPictureAndArtNoOtherIslandKind) {
  EXPECT_EQ(BuildRules::ArtFaults(art::ModelNames(), art::PicturePaths()), "");
}

TEST(BuildTypeArt, MissingAndStrayArtIsNamed) {
  const std::vector<std::string> models = art::ModelNames();
  const std::vector<std::string> pictures = art::PicturePaths();
  auto without = [](std::vector<std::string> list, const std::string& name) {
    list.erase(std::remove(list.begin(), list.end(), name), list.end());
    return list;
  };
  auto with = [](std::vector<std::string> list, const std::string& name) {
    list.push_back(name);
    return list;
  };
  struct Case {
    std::vector<std::string> models, pictures;
    std::string fault;
  };
  const Case cases[] = {
      {without(models, "Build_Bank_2"), pictures, "no mesh Build_Bank_2"},
      {without(models, "Build_DrinkShop_3"), pictures, "no mesh Build_DrinkShop_3"},
      {models, without(pictures, "Build/Icon_Cafe"), "no picture Build/Icon_Cafe"},
      {with(models, "Build_NoSuchKind_1"), pictures, "mesh Build_NoSuchKind_1 of no kind"},
      {with(models, "Build_Bank_4"), pictures, "mesh Build_Bank_4 of no kind"},
      {with(models, "Build_bank_1"), pictures, "mesh Build_bank_1 of no kind"},  // names are exact
      {models, with(pictures, "Build/Icon_NoSuchKind"), "picture Build/Icon_NoSuchKind of no kind"},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildRules::ArtFaults(c.models, c.pictures), c.fault);
  // Every fault is named, in one line.
  EXPECT_EQ(BuildRules::ArtFaults(without(models, "Build_Rocket_1"), without(pictures, "Build/Icon_Rocket")),
            "no mesh Build_Rocket_1, no picture Build/Icon_Rocket");
  EXPECT_EQ(BuildRules::ArtFaults({}, {}).find("no mesh Build_Hamburger_1, no mesh Build_Hamburger_2"), 0u);
}

}  // namespace
