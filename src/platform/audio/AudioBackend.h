#pragma once
// The sound device behind the game's sound sources. Voices are small integer ids; each voice plays one
// clip at a time. The headless backend is the default so that tests and --headless runs need no device.
#include <memory>

#include "platform/audio/AudioClip.h"

namespace tw {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // A new voice id (0, 1, 2, ...); ids stay valid for the backend's lifetime.
  virtual int CreateVoice() = 0;
  // Plays `clip` on `voice` from its beginning, replacing whatever the voice was playing.
  // Volume is clamped to [0, 1].
  virtual void Play(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  // Called once a frame with real (unscaled) time.
  virtual void Advance(float unscaledSeconds) = 0;
  // Pauses or resumes every voice (the app going to the background).
  virtual void SetPaused(bool /*paused*/) {}

  // The backend the game uses; a headless one until SetCurrent installs another.
  static AudioBackend& Current();
  // Installs `backend`; nullptr brings back a fresh headless backend.
  static void SetCurrent(std::unique_ptr<AudioBackend> backend);

 protected:
  // Volume clamped to [0, 1]; NaN becomes silence.
  static float ClampVolume(float volume);
};

}  // namespace tw
