/*
 * Simulates playback by arithmetic alone: Play arms a voice and logs the request, Advance adds
 * frame time to it, and a one-shot voice ends once its elapsed time reaches the clip's length. A
 * voice id is an index into _voices, which only grows. A playing voice always holds a clip, which
 * Advance relies on.
 */
#include "platform/audio/HeadlessAudioBackend.h"

#include <cmath>

#include "platform/device/Log.h"

namespace tw {

int HeadlessAudioBackend::CreateVoice() {
  _voices.emplace_back();
  return static_cast<int>(_voices.size()) - 1;
}

HeadlessAudioBackend::Voice* HeadlessAudioBackend::Find(int voice, const char* operation) {
  if (voice < 0 || voice >= static_cast<int>(_voices.size())) {
    Log::Warn(std::string("Audio: ") + operation + " on unknown voice " + std::to_string(voice));
    return nullptr;
  }
  return &_voices[static_cast<size_t>(voice)];
}

// The const queries use this lookup, which fails without a log line, unlike the one for commands.
const HeadlessAudioBackend::Voice* HeadlessAudioBackend::Find(int voice) const {
  if (voice < 0 || voice >= static_cast<int>(_voices.size())) return nullptr;
  return &_voices[static_cast<size_t>(voice)];
}

void HeadlessAudioBackend::Play(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
  Voice* v = Find(voice, "Play");
  if (!v) return;
  if (!clip) {
    Log::Warn("Audio: Play without a clip on voice " + std::to_string(voice));
    v->playing = false;
    v->clip.reset();
    return;
  }
  v->volume = ClampVolume(volume);
  v->loop = loop;
  v->elapsed = 0.0;
  v->playing = true;
  // The oldest half goes once the record is twice what is kept, so a play costs no more on average.
  if (_plays.size() >= 2 * kKeptPlays) _plays.erase(_plays.begin(), _plays.begin() + kKeptPlays);
  // Must precede the move below, which empties `clip`. The logged volume is the clamped one.
  _plays.push_back({voice, clip->name, loop, v->volume, _time});
  v->clip = std::move(clip);
}

void HeadlessAudioBackend::Stop(int voice) {
  Voice* v = Find(voice, "Stop");
  if (!v) return;
  v->playing = false;
  v->clip.reset();
}

bool HeadlessAudioBackend::IsPlaying(int voice) const {
  const Voice* v = Find(voice);
  return v && v->playing;
}

void HeadlessAudioBackend::SetVolume(int voice, float volume) {
  if (Voice* v = Find(voice, "SetVolume")) v->volume = ClampVolume(volume);
}

float HeadlessAudioBackend::Volume(int voice) const {
  const Voice* v = Find(voice);
  return v ? v->volume : 0.f;
}

void HeadlessAudioBackend::Advance(float unscaledSeconds) {
  const double dt = std::isfinite(unscaledSeconds) && unscaledSeconds > 0.f ? unscaledSeconds : 0.0;
  // The clock runs on while paused, so later plays are stamped with the paused time included.
  _time += dt;
  if (_paused) return;  // a paused device holds every voice where it is
  for (Voice& v : _voices) {
    if (!v.playing) continue;
    v.elapsed += dt;
    // A 0.5 s clip stepped by 0.2 s ends on the third call, at 0.6. A zero-length one ends on the
    // first, even with a zero step.
    if (!v.loop && v.elapsed >= v.clip->Length()) {
      v.playing = false;
      v.clip.reset();
    }
  }
}

void HeadlessAudioBackend::SetPaused(bool paused) {
  _paused = paused;
}

}  // namespace tw
