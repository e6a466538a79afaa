#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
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

// What the scripts' "island-file" reads: the save as the loader takes it, and nothing else; a pipe
// there must not hang the reader, and reading changes nothing on disk.
TEST_F(IslandSaveTest, ReadingTheStoredFileTakesOnlyARegularFileOfSaneSizeAndMovesNothing) {
  std::string bytes, why;
  EXPECT_FALSE(IslandSave::ReadStored(bytes, &why));
  EXPECT_EQ(why, "none");

  ASSERT_TRUE(IslandSave::SaveGameData(data));
  ASSERT_TRUE(IslandSave::ReadStored(bytes, &why));
  EXPECT_EQ(bytes, Read(File()));

  const fs::path elsewhere = dataDir / "elsewhere.text";
  Write(elsewhere, Read(File()));
  struct Case {
    const char* what;
    std::function<void()> plant;
    const char* why;
  };
  const Case cases[] = {
      {"link", [&] { fs::create_symlink(elsewhere, File()); }, "not a file but a link"},
      {"pipe", [&] { ASSERT_EQ(mkfifo(File().c_str(), 0600), 0); }, "not a file but a pipe"},
      {"folder", [&] { fs::create_directory(File()); }, "not a file but a folder"},
      {"too large", [&] { Write(File(), std::string(IslandSave::kMaxFileBytes + 1, 'x')); }, "far too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(File());
    c.plant();
    EXPECT_FALSE(IslandSave::ReadStored(bytes, &why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    EXPECT_TRUE(fs::exists(fs::symlink_status(File())));  // still there: reading moves nothing aside
  }
}

}  // namespace
