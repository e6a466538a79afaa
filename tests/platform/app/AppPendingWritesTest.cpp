#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/app/App.h"
#include "platform/app/ScriptValues.h"
#include "platform/core/Engine.h"
#include "platform/device/Input.h"
#include "platform/device/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "support/Unprivileged.h"

namespace fs = std::filesystem;
using namespace tw;

namespace {

void SetFileLimit(rlim_t bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = std::min(bytes, limit.rlim_max);
  setrlimit(RLIMIT_FSIZE, &limit);
}

// A whole run (the app's frame loop, its focus and its quit) whose script fills the disk, buys
// something, perhaps mends the disk and loses focus, and notes whether the store caught up. The disk
// is "full" through the file-size limit, so a write fails as on a phone with no space left.
TEST(AppPendingWritesTest, ARefusedWriteIsTriedAgainAtFocusLossAndAtQuitAndOneStillRefusedIsNamed) {
  struct Case {
    const char* name;
    const char* script;
    const char* noted;  // IsWritable at each "set retry.note"
    int goldAfter;      // on disk after the run
    int quitLines;      // "Not saved at quit" lines
  };
  const Case cases[] = {
      {"mended, then focus lost",
       "set retry.disk full\nset retry.gold 777\nset retry.note x\nset retry.disk mended\nframes 2\n"
       "set retry.note x\nset retry.focus lost\nframes 2\nset retry.note x\nquit\n",
       "0 0 1", 777, 0},
      {"mended, then quit",
       "set retry.disk full\nset retry.gold 777\nset retry.note x\nset retry.disk mended\nframes 2\n"
       "set retry.note x\nquit\n",
       "0 0", 777, 0},
      {"never mended",
       "set retry.disk full\nset retry.gold 777\nset retry.note x\nset retry.focus lost\nframes 2\n"
       "set retry.note x\nquit\n",
       "0 0", 500, 1},
  };
  Engine::RegisterScene("PendingWritesTest", [] {});
  const fs::path dir = fs::temp_directory_path() / ("tw-pending-" + std::to_string(::getpid()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_TRUE(PreferenceStore::Open(dir / "prefs.db"));
    PreferenceStore::SetInt("Gold", 500);
    PreferenceStore::Close();

    const std::string seen = RunUnprivileged(dir, [&] {
      std::string noted, quitLines;
      int id = Log::AddListener([&](LogLevel, const std::string& l) {
        if (l.find("Not saved at quit") != std::string::npos) quitLines += l + "\n";
      });
      AppOptions options;
      options.headless = true;
      options.dataDir = dir.string();
      options.scriptText = c.script;
      const int code = App::Run(
          options,
          [&noted] {
            ScriptValues::RegisterSetter("retry.disk", [](const std::string& v) {
              signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of ending the app
              SetFileLimit(v == "full" ? 1 : RLIM_INFINITY);
            });
            ScriptValues::RegisterSetter(
                "retry.gold", [](const std::string& v) { PreferenceStore::SetInt("Gold", std::stoi(v)); });
            ScriptValues::RegisterSetter("retry.focus",
                                         [](const std::string& v) { Screen::SetFocused(v != "lost"); });
            ScriptValues::RegisterSetter("retry.note", [&noted](const std::string&) {
              noted += (noted.empty() ? "" : " ") + std::to_string(PreferenceStore::IsWritable());
            });
          },
          "PendingWritesTest");
      Log::RemoveListener(id);
      return "exit=" + std::to_string(code) + " noted=" + noted + "\n" + quitLines;
    });
    const std::string figures = seen.substr(0, seen.find('\n'));
    EXPECT_EQ(figures, std::string("exit=0 noted=") + c.noted) << seen;
    const std::string lines = seen.substr(seen.find('\n') + 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), c.quitLines) << lines;
    if (c.quitLines > 0) {
      EXPECT_NE(lines.find("(Gold)"), std::string::npos) << lines;
    }
    ASSERT_TRUE(PreferenceStore::Open(dir / "prefs.db"));
    EXPECT_EQ(PreferenceStore::GetInt("Gold", -1), c.goldAfter);
    PreferenceStore::Close();
  }
  fs::remove_all(dir);
}

}  // namespace
