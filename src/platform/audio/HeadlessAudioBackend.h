#pragma once
// A backend that plays nothing but keeps time and records the plays, for tests and --headless runs.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace tw {

class HeadlessAudioBackend : public AudioBackend {
 public:
  struct PlayRecord {
    int voice;
    std::string clip;  // the clip's name
    bool loop;
    float volume;
    double atTime;  // seconds of Advance before the play
  };

  int CreateVoice() override;
  void Play(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetVolume(int voice, float volume) override;
  void Advance(float unscaledSeconds) override;
  void SetPaused(bool paused) override;

  // The record holds at least the latest kKeptPlays plays, oldest first: a long headless run (a soak
  // of hundreds of matches) would otherwise grow it without end.
  static constexpr size_t kKeptPlays = 1024;
  const std::vector<PlayRecord>& Plays() const { return _plays; }
  void ClearPlays() { _plays.clear(); }
  // The voice's current volume; 0 for an unknown voice.
  float Volume(int voice) const;
  bool Paused() const { return _paused; }
  double Time() const { return _time; }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    bool playing = false;
    bool loop = false;
    float volume = 1.f;
    double elapsed = 0.0;
  };
  Voice* Find(int voice, const char* operation);
  const Voice* Find(int voice) const;

  std::vector<Voice> _voices;
  std::vector<PlayRecord> _plays;
  double _time = 0.0;
  bool _paused = false;
};

}  // namespace tw
