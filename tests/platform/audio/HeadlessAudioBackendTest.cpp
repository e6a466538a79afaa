/*
 * Drives the headless audio backend by hand and checks what it reports: the plays it records,
 * which voices still sound, its clock, and the warnings it logs. Time moves only through
 * Advance(), so clip ends and play times can be worked out exactly from the numbers in each test.
 * The fixture gives a test its own backend and counts log lines above Info level, while the last
 * test works on the process-wide current backend and puts the default back when it is done.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/device/Log.h"

namespace tw {
namespace {

// The length comes from the sample count: 0.5 s at the default rate of 1000 gives 500 samples. The
// sample value 100 plays no part in the checks.
std::shared_ptr<const AudioClip> MakeClip(const std::string& name, float seconds, int rate = 1000) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = rate;
  clip->samples.assign(static_cast<size_t>(seconds * rate), 100);
  return clip;
}

class HeadlessAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    // The listener captures the fixture, so TearDown has to remove it before the fixture goes
    // away.
    _listener = Log::AddListener([this](LogLevel level, const std::string&) {
      if (level != LogLevel::Info) ++warnings;
    });
  }
  void TearDown() override {
    Log::RemoveListener(_listener);
    Log::SetQuiet(false);
  }
  HeadlessAudioBackend audio;
  int warnings = 0;

 private:
  int _listener = 0;
};

TEST(AudioClipTest, LengthFollowsRateAndGuardsBadRates) {
  AudioClip clip;
  clip.sampleRate = 22050;
  clip.samples.resize(44100);
  EXPECT_FLOAT_EQ(clip.Length(), 2.f);
  // A rate of zero must give length 0 instead of a division by zero.
  clip.sampleRate = 0;
  EXPECT_EQ(clip.Length(), 0.f);
}

// Hundreds of headless matches must not grow the record without end; what tests read, the latest
// plays in order, stays.
TEST_F(HeadlessAudioBackendTest, TheRecordKeepsTheLatestPlaysAndStaysBounded) {
  const int sfx = audio.CreateVoice();
  const auto clip = MakeClip("Audio/Coin", 0.5f);
  constexpr int kPlays = 10000;
  for (int i = 0; i < kPlays; ++i) {
    // Play comes before Advance, so play number i is stamped with time i and the last one with
    // 9999.
    audio.Play(sfx, clip, false, 1.f);
    audio.Advance(1.f);
  }
  const auto& plays = audio.Plays();
  // The record may grow to twice kKeptPlays before it is cut, but a cut must leave at least
  // kKeptPlays.
  ASSERT_GE(plays.size(), HeadlessAudioBackend::kKeptPlays);
  EXPECT_LE(plays.size(), 2 * HeadlessAudioBackend::kKeptPlays);
  EXPECT_DOUBLE_EQ(plays.back().atTime, kPlays - 1.0);
  // Neighbours exactly one second apart show that old plays are dropped from the front, with no
  // gap or reordering among those kept.
  for (size_t i = 1; i < plays.size(); ++i) ASSERT_DOUBLE_EQ(plays[i].atTime, plays[i - 1].atTime + 1.0);
}

TEST_F(HeadlessAudioBackendTest, RecordsEveryPlayWithItsTimeAndClampedVolume) {
  const int music = audio.CreateVoice();
  const int sfx = audio.CreateVoice();
  EXPECT_NE(music, sfx);
  audio.Play(music, MakeClip("Audio/GameMusic", 10.f), true, 0.5f);
  audio.Advance(0.25f);
  // A volume of 3 is above full and must be recorded as 1.
  audio.Play(sfx, MakeClip("Audio/Coin", 0.5f), false, 3.f);

  const auto& plays = audio.Plays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].voice, music);
  EXPECT_EQ(plays[0].clip, "Audio/GameMusic");
  EXPECT_TRUE(plays[0].loop);
  EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
  EXPECT_DOUBLE_EQ(plays[0].atTime, 0.0);
  EXPECT_EQ(plays[1].voice, sfx);
  EXPECT_EQ(plays[1].clip, "Audio/Coin");
  EXPECT_FALSE(plays[1].loop);
  EXPECT_FLOAT_EQ(plays[1].volume, 1.f);
  EXPECT_DOUBLE_EQ(plays[1].atTime, 0.25);

  audio.ClearPlays();
  EXPECT_TRUE(audio.Plays().empty());
  EXPECT_TRUE(audio.IsPlaying(music));  // clearing the record stops nothing
}

TEST_F(HeadlessAudioBackendTest, EndsOnlyNonLoopingClipsAfterTheirLength) {
  struct Case {
    bool loop;
    float advance;
    bool playing;
  };
  // The clip lasts 1 s, so 0.9 s leaves it playing and 1.0 s ends it: reaching the length counts
  // as the end. A loop goes on even after 50 s.
  const Case cases[] = {{false, 0.9f, true}, {false, 1.0f, false}, {true, 0.9f, true}, {true, 50.f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << " after " << c.advance);
    // A fresh backend for each case keeps voices and time from carrying over.
    HeadlessAudioBackend backend;
    const int voice = backend.CreateVoice();
    backend.Play(voice, MakeClip("clip", 1.f), c.loop, 1.f);
    EXPECT_TRUE(backend.IsPlaying(voice));
    // Several frames rather than one jump, as the game advances.
    for (int i = 0; i < 10; ++i) backend.Advance(c.advance / 10);
    EXPECT_EQ(backend.IsPlaying(voice), c.playing);
  }
}

TEST_F(HeadlessAudioBackendTest, PlayingAgainRestartsFromTheBeginning) {
  const int voice = audio.CreateVoice();
  const auto clip = MakeClip("Audio/Countdown", 1.f);
  audio.Play(voice, clip, false, 1.f);
  audio.Advance(0.75f);
  audio.Play(voice, clip, false, 0.2f);
  audio.Advance(0.5f);  // 1.25 s after the first play, 0.5 s after the second
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_FLOAT_EQ(audio.Volume(voice), 0.2f);
  // This makes 1.0 s since the second play, the clip's full length, so the restarted clip ends
  // here.
  audio.Advance(0.5f);
  EXPECT_FALSE(audio.IsPlaying(voice));
  EXPECT_EQ(audio.Plays().size(), 2u);
}

TEST_F(HeadlessAudioBackendTest, StopEndsALoopAndPauseHoldsTime) {
  const int a = audio.CreateVoice();
  const int b = audio.CreateVoice();
  audio.Play(a, MakeClip("loop", 1.f), true, 1.f);
  audio.Play(b, MakeClip("once", 1.f), false, 1.f);
  audio.Stop(a);
  EXPECT_FALSE(audio.IsPlaying(a));
  EXPECT_TRUE(audio.IsPlaying(b));

  // Pausing holds the clips but not the clock. The 1 s clip outlives 5 paused seconds and ends
  // after one more running second, while Time() reads 5 + 1 = 6.
  audio.SetPaused(true);
  audio.Advance(5.f);
  EXPECT_TRUE(audio.IsPlaying(b));
  audio.SetPaused(false);
  audio.Advance(1.f);
  EXPECT_FALSE(audio.IsPlaying(b));
  EXPECT_DOUBLE_EQ(audio.Time(), 6.0);
  EXPECT_EQ(warnings, 0);
}

TEST_F(HeadlessAudioBackendTest, BadVoicesAndMissingClipsWarnAndDoNothing) {
  const int voice = audio.CreateVoice();
  audio.Play(voice, MakeClip("loop", 1.f), true, 1.f);
  // A missing clip still silences the voice: the loop started just above must stop.
  audio.Play(voice, nullptr, true, 1.f);
  EXPECT_FALSE(audio.IsPlaying(voice));
  audio.Play(7, MakeClip("x", 1.f), false, 1.f);
  audio.Play(-1, MakeClip("x", 1.f), false, 1.f);
  audio.Stop(7);
  audio.SetVolume(-3, 0.5f);
  EXPECT_FALSE(audio.IsPlaying(7));
  EXPECT_EQ(audio.Plays().size(), 1u);
  // One warning each for the null clip, the plays on voices 7 and -1, the Stop and the SetVolume.
  // Asking IsPlaying about an unknown voice adds none, and only the first play reached the record.
  EXPECT_EQ(warnings, 5);
  // A NaN step must leave the clock alone, since one NaN added to the time would spoil every later
  // sum.
  audio.Advance(std::numeric_limits<float>::quiet_NaN());
  EXPECT_DOUBLE_EQ(audio.Time(), 0.0);
}

TEST(AudioBackendTest, CurrentIsHeadlessUntilReplacedAndNullRestoresIt) {
  // The current backend is shared by the whole process, so the test first resets it and does not
  // depend on what ran before.
  AudioBackend::SetCurrent(nullptr);
  auto* headless = dynamic_cast<HeadlessAudioBackend*>(&AudioBackend::Current());
  ASSERT_NE(headless, nullptr);
  headless->Play(headless->CreateVoice(), MakeClip("x", 1.f), false, 1.f);
  EXPECT_EQ(headless->Plays().size(), 1u);

  auto replacement = std::make_unique<HeadlessAudioBackend>();
  // The address is taken before the move, because SetCurrent takes over ownership and leaves the
  // unique_ptr empty.
  const AudioBackend* raw = replacement.get();
  AudioBackend::SetCurrent(std::move(replacement));
  EXPECT_EQ(&AudioBackend::Current(), raw);

  // This gives up the replacement, so raw must not be dereferenced from here on. The empty record
  // below shows that the play made on the first headless backend does not come back.
  AudioBackend::SetCurrent(nullptr);
  auto* fresh = dynamic_cast<HeadlessAudioBackend*>(&AudioBackend::Current());
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->Plays().empty());
}

}  // namespace
}  // namespace tw
