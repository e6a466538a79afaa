#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "island/BuildDataFile.h"
#include "island/IslandSave.h"
#include "island/NrbfString.h"
#include "platform/storage/DataDirectory.h"
#include "profile/SaveNotice.h"
#include "support/SceneFixture.h"

namespace fs = std::filesystem;

namespace {

class IslandSaveTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    tw::DataDirectory::SetOverride(dataDir);
    data.buildingData = {{.id = 1, .level = 2, .buildType = 1, .maxLevel = 3},
                         {.id = 2, .level = 0, .buildType = 4}};
    data.buildPrice = {300, 800, 2000};
  }
  void TearDown() override {
    SaveNotice::SetIslandUnsaved(false);  // a static: a failed save here must not show elsewhere
    tw::DataDirectory::SetOverride({});
    SceneFixture::TearDown();
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void Write(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  fs::path File() const { return dataDir / "build_SaveData" / "buildData.text"; }
  BuildData data;
};

TEST_F(IslandSaveTest, FirstRunLeavesTheDefaultsAndTheFirstSaveMakesTheFolderAndFile) {
  ASSERT_FALSE(fs::exists(dataDir / "build_SaveData"));
  const BuildData before = data;
  BuildData& same = IslandSave::LoadGameData(data);
  EXPECT_EQ(&same, &data);
  EXPECT_EQ(data, before);
  EXPECT_TRUE(logLines.empty());

  ASSERT_TRUE(IslandSave::SaveGameData(data));
  EXPECT_EQ(IslandSave::BuildDataTotalPath(), File());
  EXPECT_EQ(Read(File()), BuildDataFile::Encode(data));
  EXPECT_EQ(LogCount("存档成功"), 1);
}

TEST_F(IslandSaveTest, ASecondSaveLeavesExactlyTheSecondDataSetAndNoTemporaryFiles) {
  BuildData big = data;
  for (int i = 3; i < 40; ++i) big.buildingData.push_back({.id = i});
  ASSERT_TRUE(IslandSave::SaveGameData(big));
  ASSERT_TRUE(IslandSave::SaveGameData(data));
  EXPECT_EQ(Read(File()), BuildDataFile::Encode(data));
  int entries = 0;
  for (const auto& e : fs::directory_iterator(File().parent_path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);

  BuildData loaded;
  IslandSave::LoadGameData(loaded);
  EXPECT_EQ(loaded, data);
  EXPECT_EQ(LogCount("读档成功"), 1);
}

TEST_F(IslandSaveTest, AFileThatDoesNotDecodeIsSetAsideAndTheDataStays) {
  const std::string bad = NrbfString::Wrap(R"({"buildingData":[{"id":"one"}]})");
  Write(File(), bad);
  const BuildData before = data;
  IslandSave::LoadGameData(data);
  EXPECT_EQ(data, before);
  EXPECT_EQ(LogCount("does not decode"), 1);
  EXPECT_EQ(LogCount("读档成功"), 0);
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_EQ(Read(fs::path(File()) += ".bad"), bad);
  // The next load is a first run again, and the next save writes a good file.
  IslandSave::LoadGameData(data);
  EXPECT_EQ(LogCount("does not decode"), 1);
  ASSERT_TRUE(IslandSave::SaveGameData(data));
  EXPECT_EQ(Read(File()), BuildDataFile::Encode(data));
}

TEST_F(IslandSaveTest, AFileFarTooLargeIsNotReadIn) {
  Write(File(), std::string(IslandSave::kMaxFileBytes + 1, 'x'));
  const BuildData before = data;
  IslandSave::LoadGameData(data);
  EXPECT_EQ(data, before);
  EXPECT_EQ(LogCount("far too large"), 1);
}

TEST_F(IslandSaveTest, AFailedSaveIsReportedAsAFailure) {
  // A file where the save folder should be.
  Write(File().parent_path(), "not a folder");
  EXPECT_FALSE(IslandSave::SaveGameData(data));
  EXPECT_EQ(LogCount("存档成功"), 0);
  EXPECT_EQ(Read(File().parent_path()), "not a folder");
}

}  // namespace
