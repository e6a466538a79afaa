/*
 * Puts every synthesised clip into the asset store under its path; repeat calls return before
 * synthesising anything again.
 */
#include "art/ArtLibrary.h"
#include "art/SoundArt.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"

namespace art {

void RegisterSounds() {
  static bool done = false;
  if (done) return;
  done = true;
  for (auto& [path, clip] : MakeSoundArt()) tw::Assets::Register<tw::AudioClip>(path, clip);
}

}  // namespace art
