/*
 * Checks that a file is replaced as a whole or not at all, and that a failed read leaves the
 * caller's buffer alone. Each test works in its own temporary directory and judges the outcome by
 * file contents, by the names left in the directory and by the log lines a listener collects.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/device/Log.h"
#include "platform/storage/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tw::Log::SetQuiet(true);
    std::string pattern = (fs::temp_directory_path() / "tw-atomic-XXXXXX").string();
    // mkdtemp writes the final name into the buffer, so the path is taken from it only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    listener_ =
        tw::Log::AddListener([this](tw::LogLevel, const std::string& line) { lines_.push_back(line); });
  }
  void TearDown() override {
    // The listener holds a pointer to this fixture, so it must be removed before the fixture is
    // destroyed.
    tw::Log::RemoveListener(listener_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order; sorting makes the comparisons stable.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Read(const fs::path& p) {
    std::string out;
    EXPECT_TRUE(tw::ReadWholeFile(p, out));
    return out;
  }

  fs::path dir_;
  std::vector<std::string> lines_;
  int listener_ = 0;
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  fs::path file = dir_ / "island.json";
  // The explicit length of 10 is needed because the data starts with a NUL byte, where a plain C
  // string would end.
  std::string binary("\0\x01\xff line\r\n", 10);
  ASSERT_TRUE(tw::WriteFileAtomic(file, std::string(100000, 'x')));
  chmod(file.c_str(), 0600);
  ASSERT_TRUE(tw::WriteFileAtomic(file, binary));  // shorter: no tail of the old bytes may remain
  EXPECT_EQ(Read(file), binary);
  ASSERT_TRUE(tw::WriteFileAtomic(file, ""));
  EXPECT_EQ(Read(file), "");

  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // a private file stays private
  EXPECT_EQ(Names(), std::vector<std::string>{"island.json"});
  EXPECT_TRUE(lines_.empty());
}

TEST_F(AtomicFileTest, AFailedWriteKeepsWhatWasThere) {
  fs::create_directory(dir_ / "folder");
  tw::WriteFileAtomic(dir_ / "folder" / "inside", "keep");
  // One target has no parent directory, and the other is a non-empty directory that a file cannot
  // replace.
  const fs::path cases[] = {dir_ / "missing" / "save.json", dir_ / "folder"};
  for (const auto& target : cases) {
    SCOPED_TRACE(target.string());
    lines_.clear();
    EXPECT_FALSE(tw::WriteFileAtomic(target, "new"));
    EXPECT_EQ(lines_.size(), 1u);
  }
  EXPECT_EQ(Read(dir_ / "folder" / "inside"), "keep");
  EXPECT_EQ(Names(), std::vector<std::string>{"folder"});
}

TEST_F(AtomicFileTest, ADiskThatRefusesTheBytesLeavesTheOldFile) {
  fs::path file = dir_ / "save.json";
  ASSERT_TRUE(tw::WriteFileAtomic(file, "old"));
  // A file size limit makes the write fail part-way, as a full disk would.
  pid_t pid = fork();
  if (pid == 0) {
    // Going over the limit raises SIGXFSZ, which would kill the child; when it is ignored, the
    // write returns an error instead.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{16, 16};
    setrlimit(RLIMIT_FSIZE, &limit);
    // The limit dies with the child, and _exit skips the test framework's cleanup there. Code 0
    // means that the failure was reported.
    _exit(tw::WriteFileAtomic(file, std::string(4096, 'n')) ? 1 : 0);
  }
  ASSERT_GT(pid, 0);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have reported failure";
  EXPECT_EQ(Read(file), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"save.json"});
}

TEST_F(AtomicFileTest, ReadingLeavesTheBufferAloneOnFailure) {
  std::string out = "untouched";
  EXPECT_FALSE(tw::ReadWholeFile(dir_ / "absent", out));
  EXPECT_TRUE(lines_.empty());  // an absent file is an ordinary first run
  EXPECT_FALSE(tw::ReadWholeFile(dir_, out));
  EXPECT_EQ(lines_.size(), 1u);
  EXPECT_EQ(out, "untouched");
}

}  // namespace
