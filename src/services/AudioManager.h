#pragma once
// Background music and the five sound effects for the whole run. Survives scene loads; music and
// effects obey the profile's music and sound switches.
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

class AudioManager : public tw::Behaviour {
 public:
  static tw::Ref<AudioManager> instance;

  // The six sources sit on the manager's own object, so they live exactly as long as it does.
  tw::AudioSource* background = nullptr;
  tw::AudioSource* check = nullptr;
  tw::AudioSource* coin = nullptr;
  tw::AudioSource* upgrade = nullptr;
  tw::AudioSource* countdown = nullptr;
  tw::AudioSource* devour = nullptr;
  std::shared_ptr<const tw::AudioClip> homeBack;
  std::shared_ptr<const tw::AudioClip> gameBack;
  std::shared_ptr<const tw::AudioClip> buildBack;

  void Awake() override;
  bool GetBackAudio() const;
  bool GetSoundAudio() const;
  void GetBackground();
  void StopBackground();
  void GetCheckSound();
  void GetCoinSound();
  void GetUpgradeSound();
  void GetCountdownSound();
  void GetDevourSound();

  // Builds the manager's object with its six sources and clips from the sound resources.
  static tw::GameObject* Create();

 private:
  void PlayEffect(tw::AudioSource* source);
};
