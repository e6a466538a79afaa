#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/MixerAudioBackend.h"
#include "platform/device/Log.h"

namespace tw {
namespace {

std::shared_ptr<const AudioClip> Tone(float seconds, int rate) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "tone";
  clip->sampleRate = rate;
  clip->samples.resize(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < clip->samples.size(); ++i) {
    clip->samples[i] = static_cast<int16_t>(8000 * std::sin(0.05 * static_cast<double>(i)));
  }
  return clip;
}

// Without a device Create() must fail politely; with the dummy driver it must play, restart and stop.
TEST(MixerAudioBackendTest, OpensTheDummyDeviceOrDeclinesWithOneLogLine) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Log::SetQuiet(true);
  int warnings = 0;
  const int listener = Log::AddListener([&](LogLevel level, const std::string&) {
    if (level != LogLevel::Info) ++warnings;
  });

  auto audio = MixerAudioBackend::Create();
  if (!audio) {
    EXPECT_EQ(warnings, 1);
  } else {
    EXPECT_EQ(MixerAudioBackend::Create(), nullptr);  // the mixer is one per process
    warnings = 0;
    std::vector<int> voices;
    for (int i = 0; i < 12; ++i) voices.push_back(audio->CreateVoice());  // more than the mixer's default
    const int music = voices.back();
    const int sfx = voices.front();
    audio->Play(music, Tone(2.f, 22050), true, 0.5f);
    audio->Play(sfx, Tone(1.f, 44100), false, 1.f);
    EXPECT_TRUE(audio->IsPlaying(music));
    EXPECT_TRUE(audio->IsPlaying(sfx));
    audio->Play(music, Tone(2.f, 22050), true, 0.8f);  // a fresh clip replaces the old one
    audio->Advance(0.016f);
    EXPECT_TRUE(audio->IsPlaying(music));
    audio->SetVolume(music, 0.1f);
    audio->Stop(music);
    audio->Stop(sfx);
    audio->Advance(0.016f);
    EXPECT_FALSE(audio->IsPlaying(music));
    EXPECT_FALSE(audio->IsPlaying(sfx));
    EXPECT_EQ(warnings, 0);

    audio->Play(music, nullptr, true, 1.f);
    audio->Play(99, Tone(0.1f, 22050), false, 1.f);
    EXPECT_FALSE(audio->IsPlaying(music));
    EXPECT_FALSE(audio->IsPlaying(99));
    EXPECT_EQ(warnings, 2);

    // Closing releases the device, so it opens again.
    audio.reset();
    audio = MixerAudioBackend::Create();
    ASSERT_NE(audio, nullptr);
    const int voice = audio->CreateVoice();
    audio->Play(voice, Tone(1.f, 22050), true, 1.f);
    EXPECT_TRUE(audio->IsPlaying(voice));
  }
  audio.reset();
  Log::RemoveListener(listener);
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace tw
