#include <gtest/gtest.h>
#include <link.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/SharedLibrary.h"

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
