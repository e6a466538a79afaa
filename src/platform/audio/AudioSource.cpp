/*
 * Plays a component's clip through the current audio backend, on a voice taken at the first Play
 * and kept afterwards.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioBackend.h"

namespace tw {

int AudioSource::Voice() {
  if (_voice < 0) {
    _voice = AudioBackend::Current().CreateVoice();
    Engine::Current().GetSystem<AudioSystem>();
  }
  return _voice;
}

void AudioSource::Play() {
  if (!clip) return;
  AudioBackend::Current().Play(Voice(), clip, loop, volume);
}

void AudioSource::Stop() {
  if (_voice >= 0) AudioBackend::Current().Stop(_voice);
}

bool AudioSource::IsPlaying() const {
  return _voice >= 0 && AudioBackend::Current().IsPlaying(_voice);
}

void AudioSource::SetVolume(float v) {
  // Stored even without a voice, because the next Play passes it on.
  volume = v;
  if (_voice >= 0) AudioBackend::Current().SetVolume(_voice, v);
}

void AudioSystem::OnEndFrame() {
  AudioBackend::Current().Advance(_engine.time.unscaledDeltaTime);
}

}  // namespace tw
