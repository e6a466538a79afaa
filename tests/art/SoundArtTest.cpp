/*
 * Makes the whole set of sounds once for the suite and checks the samples: the set is complete,
 * levels are sensible, music loops join and a second making gives the same result. The clips,
 * their count and the log text are static, filled before the first test and shared by all of them.
 * The last two tests make the set again and compare it with that shared one, the final one with
 * drawing put off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "art/SoundArt.h"
#include "platform/device/Log.h"

namespace art {
namespace {

using Clips = std::map<std::string, std::shared_ptr<tw::AudioClip>>;

class SoundArtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tw::Log::SetQuiet(true);
    // Listening only while the sounds are made keeps the collected text to what the making itself
    // logs.
    const int listener =
        tw::Log::AddListener([](tw::LogLevel, const std::string& line) { _log += line + "\n"; });
    for (auto& [path, clip] : MakeSoundArt()) {
      // Counted apart from the map, where a path given twice would leave one entry and hide the
      // repeat.
      ++_count;
      _clips[path] = clip;
    }
    tw::Log::RemoveListener(listener);
    tw::Log::SetQuiet(false);
  }
  static Clips _clips;
  static int _count;
  static std::string _log;
};
Clips SoundArtTest::_clips;
int SoundArtTest::_count = 0;
std::string SoundArtTest::_log;

const char* const kEffects[] = {"Audio/Click",  "Audio/Coin",      "Audio/Upgrade", "Audio/Countdown",
                                "Audio/Devour", "Audio/Swallowed", "Audio/Kill",    "Audio/SizeUp",
                                "Audio/Chest",  "Audio/Warning",   "Audio/Results", "Audio/Purchase",
                                "Audio/Build"};
const char* const kMusic[] = {"Audio/HomeMusic", "Audio/GameMusic", "Audio/IslandMusic"};

int Peak(const tw::AudioClip& clip) {
  int peak = 0;
  // Worked out in int, because the size of -32768 does not fit in 16 bits.
  for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST_F(SoundArtTest, MakesEverySoundOnceWithoutComplaint) {
  EXPECT_EQ(_log, "");
  // 13 effects and 3 pieces of music make 16. With each of those names also found below, a count
  // of 16 leaves no room for a repeat or an unknown path.
  EXPECT_EQ(_count, static_cast<int>(std::size(kEffects) + std::size(kMusic)));
  for (const char* path : kEffects) EXPECT_TRUE(_clips.count(path)) << path;
  for (const char* path : kMusic) EXPECT_TRUE(_clips.count(path)) << path;
}

// Every clip is heard, stays clear of full scale, and starts and ends at rest so it never clicks.
TEST_F(SoundArtTest, ClipsAreAudibleUnclippedAndStartAndEndAtRest) {
  for (const auto& [path, clip] : _clips) {
    SCOPED_TRACE(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, path);
    ASSERT_FALSE(clip->samples.empty());
    EXPECT_GT(clip->Length(), 0.03f);
    const int peak = Peak(*clip);
    // The peak must lie between 10923 and 31999, and the first and last samples within about one
    // percent of full scale.
    EXPECT_GT(peak, 32767 / 3);
    EXPECT_LT(peak, 32000);
    EXPECT_LT(std::abs(clip->samples.front()), 330);
    EXPECT_LT(std::abs(clip->samples.back()), 330);
  }
}

// A loop's end must run straight on into its start: no jump bigger than the music's own steps there.
TEST_F(SoundArtTest, MusicLoopsJoinSeamlessly) {
  for (const char* path : kMusic) {
    SCOPED_TRACE(path);
    const auto it = _clips.find(path);
    ASSERT_NE(it, _clips.end());
    const auto& s = it->second->samples;
    EXPECT_GE(it->second->Length(), 8.f);
    EXPECT_LE(it->second->Length(), 16.f);
    ASSERT_GT(s.size(), 64u);
    int largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    const int seam = std::abs(s.front() - s.back());
    // Stricter than an ordinary step: if the largest step in the clip is 2000, the jump from end
    // to start may be at most 100.
    EXPECT_LE(seam, largestStep / 20);
  }
}

TEST_F(SoundArtTest, IsTheSameEveryTime) {
  for (auto& [path, clip] : MakeSoundArt()) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(_clips.count(path));
    // Indexing the map would add an empty entry for an unknown path, which is why the count is
    // asserted first.
    EXPECT_EQ(clip->sampleRate, _clips[path]->sampleRate);
    EXPECT_TRUE(clip->samples == _clips[path]->samples);
  }
}

// A clip left for its first play tells its true length before it is drawn, and draws the same
// samples as one drawn at once.
TEST_F(SoundArtTest, ClipsLeftForLaterMatchClipsDrawnAtOnce) {
  int deferred = 0;
  for (auto& [path, clip] : MakeSoundArt(true)) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(_clips.count(path));
    const auto& drawn = *_clips[path];
    EXPECT_EQ(clip->sampleRate, drawn.sampleRate);
    // Noted before Length is called, so the check after it can tell whether reading the length
    // caused the drawing.
    const bool deferredHere = clip->samples.Deferred();
    if (deferredHere) ++deferred;
    EXPECT_FLOAT_EQ(clip->Length(), drawn.Length());
    EXPECT_EQ(clip->samples.Deferred(), deferredHere) << "reading the length drew the samples";
    // Comparing needs the samples themselves, so from here on the clip must no longer be deferred
    // and its length must still agree.
    EXPECT_TRUE(clip->samples == drawn.samples);
    EXPECT_FALSE(clip->samples.Deferred());
    EXPECT_FLOAT_EQ(clip->Length(), drawn.Length());
  }
  // Each clip must have been put off, not just some of them.
  EXPECT_EQ(deferred, _count);
}

}  // namespace
}  // namespace art
