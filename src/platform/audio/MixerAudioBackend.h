#pragma once
// Sound through the device mixer: one mixer channel per voice. Clips are converted to the device format
// once and kept while anything may still play them; a clip is treated as unchanging once played.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace tw {

class MixerAudioBackend : public AudioBackend {
 public:
  // Opens the sound device; nullptr (with one log line) when there is none, and the caller keeps the
  // headless backend. Only one can be open at a time.
  static std::unique_ptr<AudioBackend> Create();
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  int CreateVoice() override;
  void Play(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetVolume(int voice, float volume) override;
  void Advance(float unscaledSeconds) override;
  void SetPaused(bool paused) override;

 private:
  struct Sound;  // a clip in the device format and the mixer chunk over it
  struct Voice {
    std::shared_ptr<Sound> sound;  // keeps the samples alive while the channel may read them
  };

  MixerAudioBackend(int deviceRate, uint16_t deviceFormat, int deviceChannels);
  bool ValidVoice(int voice, const char* operation) const;
  std::shared_ptr<Sound> SoundFor(const std::shared_ptr<const AudioClip>& clip);

  int _deviceRate;
  uint16_t _deviceFormat;
  int _deviceChannels;
  int _mixerChannels = 0;
  bool _paused = false;
  std::vector<Voice> _voices;
  std::vector<std::shared_ptr<Sound>> _sounds;
};

}  // namespace tw
