/*
 * Builds one object that carries the audio sources and their manager, and plays them as the
 * profile's switches allow. Create adds the sources, then the manager, and then hands it the
 * source pointers and the three music clips. Effects go through PlayEffect, which reads the sound
 * switch at each call. Music is chosen by scene in GetBackground, so after a scene change or a
 * change of the music switch that method has to be called again.
 */
#include "services/AudioManager.h"

#include "platform/assets/Assets.h"
#include "profile/LocalData.h"
#include "services/SceneNames.h"

using namespace tw;

Ref<AudioManager> AudioManager::instance;

namespace {
constexpr float kMusicVolume = 0.55f;
constexpr float kEffectVolume = 0.9f;
}  // namespace

void AudioManager::Awake() {
  // The first manager to wake holds the reference; a later one does not replace it.
  if (!instance) instance = this;
  Engine::Current().DontDestroyOnLoad(gameObject);
}

bool AudioManager::GetBackAudio() const {
  return LocalData::settingsData.music;
}
bool AudioManager::GetSoundAudio() const {
  return LocalData::settingsData.sound;
}

// Returns nothing: it stops the music and, if the switch allows, starts the active scene's track.
// Stopping first means the clip is not swapped on a playing source.
void AudioManager::GetBackground() {
  StopBackground();
  if (!GetBackAudio() || !background) {
    if (background && background->IsPlaying()) background->Stop();
    return;
  }
  // A scene that matches none of the names keeps the clip already set, which is the home music
  // straight after Create.
  const std::string& scene = Engine::Current().ActiveSceneName();
  if (scene == scenes::kHome) {
    background->clip = homeBack;
  } else if (scene == "Game") {
    background->clip = gameBack;
  } else if (scene == scenes::kBuild) {
    background->clip = buildBack;
  }
  background->Play();
}

void AudioManager::StopBackground() {
  if (background && background->IsPlaying()) background->Stop();
}

void AudioManager::PlayEffect(AudioSource* source) {
  // A null source is skipped. The switch is checked only at the start, so an effect already
  // playing is not cut off here.
  if (source && GetSoundAudio()) source->Play();
}

void AudioManager::GetCheckSound() {
  PlayEffect(check);
}
void AudioManager::GetCoinSound() {
  PlayEffect(coin);
}
void AudioManager::GetUpgradeSound() {
  PlayEffect(upgrade);
}
void AudioManager::GetCountdownSound() {
  PlayEffect(countdown);
}
void AudioManager::GetDevourSound() {
  PlayEffect(devour);
}
void AudioManager::GetSwallowedSound() {
  PlayEffect(swallowed);
}
void AudioManager::GetKillSound() {
  PlayEffect(kill);
}
void AudioManager::GetSizeUpSound() {
  PlayEffect(sizeUp);
}
void AudioManager::GetChestSound() {
  PlayEffect(chest);
}
void AudioManager::GetWarningSound() {
  PlayEffect(warning);
}
void AudioManager::GetResultsSound() {
  PlayEffect(results);
}
void AudioManager::GetPurchaseSound() {
  PlayEffect(purchase);
}
void AudioManager::GetBuildSound() {
  PlayEffect(build);
}

// instance is not consulted, so each call builds another object.
GameObject* AudioManager::Create() {
  GameObject* go = GameObject::Create("AudioManager");
  auto source = [go](const char* clip, bool loop, float volume) {
    auto* s = go->AddComponent<AudioSource>();
    // A missing sound leaves the clip null, but the source is still made and its pointer stays
    // valid.
    s->clip = Assets::Has<AudioClip>(clip) ? Assets::Get<AudioClip>(clip) : nullptr;
    s->loop = loop;
    s->volume = volume;
    return s;
  };
  // The sources are added before the manager so that its creation step finds them ready.
  AudioSource* background = source("Audio/HomeMusic", true, kMusicVolume);
  AudioSource* check = source("Audio/Click", false, kEffectVolume);
  AudioSource* coin = source("Audio/Coin", false, kEffectVolume);
  AudioSource* upgrade = source("Audio/Upgrade", false, kEffectVolume);
  AudioSource* countdown = source("Audio/Countdown", false, kEffectVolume);
  // Set below the other effects, 0.6 against 0.9.
  AudioSource* devour = source("Audio/Devour", false, 0.6f);
  AudioSource* swallowed = source("Audio/Swallowed", false, kEffectVolume);
  AudioSource* kill = source("Audio/Kill", false, kEffectVolume);
  AudioSource* sizeUp = source("Audio/SizeUp", false, kEffectVolume);
  AudioSource* chest = source("Audio/Chest", false, kEffectVolume);
  AudioSource* warning = source("Audio/Warning", false, kEffectVolume);
  AudioSource* results = source("Audio/Results", false, kEffectVolume);
  AudioSource* purchase = source("Audio/Purchase", false, kEffectVolume);
  AudioSource* build = source("Audio/Build", false, kEffectVolume);
  // The manager's pointers are null until the lines below fill them. Awake does not touch them,
  // and the play methods skip a null source.
  auto* am = go->AddComponent<AudioManager>();
  am->background = background;
  am->check = check;
  am->coin = coin;
  am->upgrade = upgrade;
  am->countdown = countdown;
  am->devour = devour;
  am->swallowed = swallowed;
  am->kill = kill;
  am->sizeUp = sizeUp;
  am->chest = chest;
  am->warning = warning;
  am->results = results;
  am->purchase = purchase;
  am->build = build;
  auto clip = [](const char* path) {
    return Assets::Has<AudioClip>(path) ? Assets::Get<AudioClip>(path) : nullptr;
  };
  // Held as shared pointers, the tracks stay loaded as long as the manager lives, so GetBackground
  // needs no lookup.
  am->homeBack = clip("Audio/HomeMusic");
  am->gameBack = clip("Audio/GameMusic");
  am->buildBack = clip("Audio/IslandMusic");
  return go;
}
