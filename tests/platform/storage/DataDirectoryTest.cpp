/*
 * Checks how the data directory is chosen: an override first, then an absolute XDG_DATA_HOME, then
 * the default below HOME. The environment and the override belong to the whole process, so the
 * fixture saves the variables, works below a temporary root and puts everything back afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "platform/device/Log.h"
#include "platform/storage/DataDirectory.h"

namespace fs = std::filesystem;
using tw::DataDirectory;

namespace {

// Keeps an unset variable (nullopt) apart from one set to an empty string, so that SetEnv can
// restore either state exactly.
std::optional<std::string> Env(const char* name) {
  const char* v = getenv(name);
  return v != nullptr ? std::optional<std::string>(v) : std::nullopt;
}

void SetEnv(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

class DataDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tw::Log::SetQuiet(true);
    std::string pattern = (fs::temp_directory_path() / "tw-datadir-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // An override left from elsewhere would win over the variables that the tests set.
    DataDirectory::SetOverride({});
  }
  void TearDown() override {
    SetEnv("XDG_DATA_HOME", xdg_);
    SetEnv("HOME", home_);
    DataDirectory::SetOverride({});
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  fs::path root_;
  // These initialisers run when the fixture is constructed, before SetUp and the test body, so
  // they hold the values from before any change.
  std::optional<std::string> xdg_ = Env("XDG_DATA_HOME");
  std::optional<std::string> home_ = Env("HOME");
};

TEST_F(DataDirectoryTest, FollowsTheEnvironmentAndCreatesTheFolder) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg;
    fs::path expected;
  };
  const fs::path home = root_ / "home";
  // An empty or relative XDG_DATA_HOME counts as unset, so three of the four cases end in the same
  // folder below HOME.
  const Case cases[] = {
      {"xdg set", (root_ / "xdg").string(), root_ / "xdg" / "tidewhirl"},
      {"xdg unset", std::nullopt, home / ".local" / "share" / "tidewhirl"},
      {"xdg empty", std::string(), home / ".local" / "share" / "tidewhirl"},
      {"xdg relative", std::string("relative/data"), home / ".local" / "share" / "tidewhirl"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetEnv("HOME", home.string());
    SetEnv("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DataDirectory::Get(), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
  // The relative value must not have created a folder in the working directory either.
  EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(DataDirectoryTest, OverrideWinsUntilCleared) {
  SetEnv("XDG_DATA_HOME", (root_ / "xdg").string());
  fs::path chosen = root_ / "chosen" / "deeper";
  DataDirectory::SetOverride(chosen);
  EXPECT_TRUE(fs::is_directory(chosen));  // made at once, before anyone asks
  EXPECT_EQ(DataDirectory::Get(), chosen);
  DataDirectory::SetOverride({});
  // Clearing the override brings the lookup back to the environment, with no folder remembered
  // from before.
  EXPECT_EQ(DataDirectory::Get(), root_ / "xdg" / "tidewhirl");
}

}  // namespace
