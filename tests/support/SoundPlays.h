#pragma once
// How many of the headless sound backend's recent plays were of one clip.
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/HeadlessAudioBackend.h"

inline int SoundPlays(const std::string& clip) {
  int n = 0;
  if (auto* a = dynamic_cast<tw::HeadlessAudioBackend*>(&tw::AudioBackend::Current()))
    for (const auto& p : a->Plays()) n += p.clip == clip;
  return n;
}
