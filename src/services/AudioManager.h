#pragma once
// Background music and the sound effects for the whole run. Survives scene loads; music and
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
  // The moments of a match and of spending, each with a sound of its own.
  tw::AudioSource* swallowed = nullptr;  // the player was swallowed
  tw::AudioSource* kill = nullptr;       // the player swallowed a rival
  tw::AudioSource* sizeUp = nullptr;     // the player's size step rose
  tw::AudioSource* chest = nullptr;      // the player swallowed a reward chest
  tw::AudioSource* warning = nullptr;    // thirty seconds left
  tw::AudioSource* results = nullptr;    // the results screen opens
  tw::AudioSource* purchase = nullptr;   // gold spent or won on the home and island screens
  tw::AudioSource* build = nullptr;      // a building put up or raised on the island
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
  void GetSwallowedSound();
  void GetKillSound();
  void GetSizeUpSound();
  void GetChestSound();
  void GetWarningSound();
  void GetResultsSound();
  void GetPurchaseSound();
  void GetBuildSound();

  // Builds the manager's object with its sources and clips from the sound resources.
  static tw::GameObject* Create();

 private:
  void PlayEffect(tw::AudioSource* source);
};
