#include <gtest/gtest.h>
#include <link.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/SharedLibrary.h"
#include "platform/device/Log.h"

namespace tw {
namespace {

bool LibraryLoaded(const char* part) {
  auto visit = [](dl_phdr_info* info, size_t, void* wanted) -> int {
    return info->dlpi_name && std::strstr(info->dlpi_name, static_cast<const char*>(wanted)) ? 1 : 0;
  };
  return dl_iterate_phdr(visit, const_cast<char*>(part)) != 0;
}

TEST(SharedLibraryTest, OpensTheFirstNameThatLoadsAndNamesWhatFailed) {
  EXPECT_EQ(SharedLibrary::Open({"libtw-no-such-library.so.7"}), nullptr);
  EXPECT_NE(std::string(SharedLibrary::LastError()).find("libtw-no-such-library.so.7"), std::string::npos);

  void* libm = SharedLibrary::Open({"libtw-no-such-library.so.7", "libm.so.6"});
  ASSERT_NE(libm, nullptr);
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(SharedLibrary::Load(libm, "cos", cosine));
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_FALSE(SharedLibrary::Load(libm, "tw_no_such_function", cosine));
  EXPECT_EQ(cosine, nullptr);
  EXPECT_FALSE(SharedLibrary::Load(nullptr, "cos", cosine));
}

// The window's, the mixer's, vibration's and the text tables' one way to load: each case is a
// table of libm's functions, loaded or loaded only if something already loaded the library.
TEST(SharedLibraryTest, LoadsAFunctionTableOrSaysInOneLineWhatIsMissing) {
  struct Case {
    const char* what;
    const char* library;
    SharedLibrary::Opening opening;
    const char* second;  // the table's second function
    bool loads;
    const char* logged;  // part of the one line logged, or null for none
  };
  using O = SharedLibrary::Opening;
  const Case cases[] = {
      {"every function", "libm.so.6", O::Load, "sqrt", true, nullptr},
      {"a missing function", "libm.so.6", O::Load, "tw_no_such_function", false, "lacks a function"},
      {"a missing library", "libtw-no-such-library.so.7", O::Load, "sqrt", false, "cannot be loaded"},
      {"a library already loaded", "libm.so.6", O::AlreadyLoaded, "sqrt", true, nullptr},
      {"a library nobody loaded", "libtw-no-such-library.so.7", O::AlreadyLoaded, "sqrt", false, nullptr},
      {"a missing function of one already loaded", "libm.so.6", O::AlreadyLoaded, "tw_no_such_function",
       false, "lacks a function"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    const int id = Log::AddListener([&lines](LogLevel, const std::string& line) { lines.push_back(line); });
    double (*first)(double) = nullptr;
    double (*second)(double) = nullptr;
    const bool loaded = SharedLibrary::LoadFunctions(
        {c.library}, c.opening, {{"cos", &first}, {c.second, &second}}, "Test: the library");
    Log::RemoveListener(id);
    EXPECT_EQ(loaded, c.loads) << c.what;
    if (c.loads) {
      ASSERT_NE(first, nullptr) << c.what;
      ASSERT_NE(second, nullptr) << c.what;
      EXPECT_DOUBLE_EQ(first(0.0) + second(4.0), 3.0) << c.what;
    } else {
      EXPECT_EQ(second, nullptr) << c.what;
    }
    if (c.logged) {
      ASSERT_EQ(lines.size(), 1u) << c.what;
      EXPECT_NE(lines[0].find(std::string("Test: the library ") + c.logged), std::string::npos) << lines[0];
    } else {
      EXPECT_TRUE(lines.empty()) << c.what << ": " << (lines.empty() ? "" : lines[0]);
    }
  }
}

// A fresh process (the death test runs this case alone in a new one) that plays a sound without a
// window must not have loaded SDL or its mixer, nor anything they bring.
TEST(SharedLibraryTest, AHeadlessRunLoadsNoWindowOrSoundLibrary) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        auto clip = std::make_shared<AudioClip>();
        clip->name = "tone";
        clip->sampleRate = 22050;
        clip->samples.assign(2205, 1000);
        AudioBackend& audio = AudioBackend::Current();
        audio.Play(audio.CreateVoice(), clip, false, 1.f);
        audio.Advance(0.1f);
        std::exit(LibraryLoaded("libSDL2") || LibraryLoaded("libpulse") ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tw
