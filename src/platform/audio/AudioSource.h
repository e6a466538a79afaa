#pragma once
// A sound source on a scene object: one clip, looping or not, at a volume; playing restarts it.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

namespace tw {

class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  float volume = 1.f;

  void Play();
  void Stop();
  bool IsPlaying() const;
  void SetVolume(float v);
  void OnDisable() override { Stop(); }

 private:
  int Voice();
  int _voice = -1;
};

// Advances the sound backend with real time once a frame.
class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(Engine& engine) : _engine(engine) {}
  void OnEndFrame() override;

 private:
  Engine& _engine;
};

}  // namespace tw
