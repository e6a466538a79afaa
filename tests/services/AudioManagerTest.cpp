/*
 * Checks which clip the audio manager plays, and when, from the record kept by the headless
 * backend. Make() builds a manager whose sources carry distinct clip names, and the helpers Plays,
 * Music and LastPlay turn the record and the background source into names to compare. Effects hang
 * on the sound setting, while music hangs on the music setting and the active scene. Both settings
 * are static and tests switch them, so SetUp turns them on before a manager is made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "profile/LocalData.h"
#include "services/AudioManager.h"
#include "support/MatchFixture.h"

using namespace tw;

namespace {

std::shared_ptr<const AudioClip> Clip(const std::string& name) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->sampleRate = 1000;
  // 2000 samples at a rate of 1000 last two seconds, which leaves the music still playing when a
  // check looks at it straight after a request.
  c->samples.assign(2000, 100);  // two seconds
  return c;
}

// A manager with clips of its own, so every play in the headless backend's record says which source
// and which music it was. The whole game is registered, so "Home" and "Main" are the real scenes.
class AudioManagerTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    for (const char* name : {"Game", "Build"})
      if (!Engine::HasScene(name)) Engine::RegisterScene(name, [] {});
    LocalData::settingsData.music = true;
    LocalData::settingsData.sound = true;
    am = Make();
  }

  AudioManager* Make() {
    GameObject* go = GameObject::Create("AudioManager");
    auto source = [go](const char* clip, bool loop) {
      auto* s = go->AddComponent<AudioSource>();
      s->clip = clip ? Clip(clip) : nullptr;
      s->loop = loop;
      return s;
    };
    AudioSource* background = source(nullptr, true);
    AudioSource* check = source("T/Check", false);
    AudioSource* coin = source("T/Coin", false);
    AudioSource* upgrade = source("T/Upgrade", false);
    AudioSource* countdown = source("T/Countdown", false);
    AudioSource* devour = source("T/Devour", false);
    auto* m = go->AddComponent<AudioManager>();
    m->background = background;
    m->check = check;
    m->coin = coin;
    m->upgrade = upgrade;
    m->countdown = countdown;
    m->devour = devour;
    m->homeBack = Clip("T/HomeMusic");
    m->gameBack = Clip("T/GameMusic");
    m->buildBack = Clip("T/BuildMusic");
    return m;
  }

  // The cast is to a reference, so a backend of another type throws std::bad_cast here instead of
  // giving a null to trip over later.
  HeadlessAudioBackend& Audio() const { return dynamic_cast<HeadlessAudioBackend&>(AudioBackend::Current()); }
  int Plays(const std::string& clip) const {
    int n = 0;
    for (auto& p : Audio().Plays()) n += p.clip == clip;
    return n;
  }
  std::string Music() const { return am->background->clip ? am->background->clip->name : "<none>"; }
  std::string LastPlay() const { return Audio().Plays().empty() ? "<none>" : Audio().Plays().back().clip; }

  AudioManager* am = nullptr;
};

TEST_F(AudioManagerTest, TheFirstManagerIsTheOneAndAllOfThemSurviveSceneLoads) {
  // SetUp has already made the first manager, so this one is the later arrival; it must not take
  // over the instance, yet it stays alive.
  AudioManager* second = Make();
  Ref<AudioManager> first(am), later(second);
  EXPECT_EQ(AudioManager::instance.Get(), am);
  engine->LoadSceneNow("Game");
  engine->LoadSceneNow("Build");
  EXPECT_TRUE(first);
  EXPECT_TRUE(later);
  EXPECT_EQ(AudioManager::instance.Get(), am);
}

// A plain function per effect rather than a member pointer: the sanitizer's vptr check misreads
// calls through member pointers on polymorphic objects.
struct EffectCase {
  const char* name;
  void (*play)(AudioManager&);
  const char* clip;
};

class EffectTest : public AudioManagerTest, public ::testing::WithParamInterface<EffectCase> {};

// Effects follow the sound switch only; each play starts the effect again from its beginning.
TEST_P(EffectTest, PlaysExactlyWhenSoundIsOn) {
  const EffectCase& c = GetParam();
  // Music is off while the effect must sound, and the two settings swap below while it must stay
  // silent. An effect tied to the wrong switch would fail in both halves.
  LocalData::settingsData.music = false;
  c.play(*am);
  c.play(*am);
  EXPECT_EQ(Plays(c.clip), 2) << "a second play restarts it";
  EXPECT_EQ(Audio().Plays().size(), 2u) << "no other source sounds";
  LocalData::settingsData.sound = false;
  LocalData::settingsData.music = true;
  c.play(*am);
  // Still 2: the third request, made with sound off, added nothing to the record.
  EXPECT_EQ(Plays(c.clip), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, EffectTest,
    ::testing::Values(EffectCase{"Check", [](AudioManager& m) { m.GetCheckSound(); }, "T/Check"},
                      EffectCase{"Coin", [](AudioManager& m) { m.GetCoinSound(); }, "T/Coin"},
                      EffectCase{"Upgrade", [](AudioManager& m) { m.GetUpgradeSound(); }, "T/Upgrade"},
                      EffectCase{"Countdown", [](AudioManager& m) { m.GetCountdownSound(); }, "T/Countdown"},
                      EffectCase{"Devour", [](AudioManager& m) { m.GetDevourSound(); }, "T/Devour"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SceneCase {
  const char* scene;
  const char* music;
};

class MusicSceneTest : public AudioManagerTest, public ::testing::WithParamInterface<SceneCase> {};

// The clip goes by the active scene's name; the match scene is "Main", not "Game", so it keeps
// whatever clip was set last.
TEST_P(MusicSceneTest, TheSceneNamePicksTheMusic) {
  // A known clip is set beforehand so that the "Main" row can show it is kept: no music belongs to
  // that scene, and T/BuildMusic plays again.
  am->background->clip = am->buildBack;
  engine->LoadSceneNow(GetParam().scene);
  // Cleared after the load, so the single play counted below can only come from GetBackground.
  Audio().ClearPlays();
  am->GetBackground();
  EXPECT_EQ(Music(), GetParam().music);
  EXPECT_EQ(LastPlay(), GetParam().music);
  EXPECT_EQ(Audio().Plays().size(), 1u);
  EXPECT_TRUE(Audio().Plays().back().loop);
  EXPECT_TRUE(am->background->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Scenes, MusicSceneTest,
                         ::testing::Values(SceneCase{"Home", "T/HomeMusic"}, SceneCase{"Game", "T/GameMusic"},
                                           SceneCase{"Build", "T/BuildMusic"},
                                           SceneCase{"Main", "T/BuildMusic"}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(AudioManagerTest, WithMusicOffTheMusicStopsAndKeepsItsClip) {
  engine->LoadSceneNow("Home");
  am->GetBackground();
  ASSERT_TRUE(am->background->IsPlaying());
  // The scene is now "Build" while the home clip still plays. That gap lets the later checks tell
  // a kept clip (T/HomeMusic, music off) from a newly chosen one (T/BuildMusic, music on).
  engine->LoadSceneNow("Build");
  EXPECT_TRUE(am->background->IsPlaying()) << "a scene change alone neither starts nor stops it";
  LocalData::settingsData.music = false;
  Audio().ClearPlays();
  am->GetBackground();
  EXPECT_FALSE(am->background->IsPlaying());
  EXPECT_EQ(Music(), "T/HomeMusic") << "the clip is left as it was";
  EXPECT_TRUE(Audio().Plays().empty());
  LocalData::settingsData.music = true;
  am->GetBackground();
  EXPECT_TRUE(am->background->IsPlaying());
  EXPECT_EQ(LastPlay(), "T/BuildMusic") << "switched on again: the scene's music from its beginning";
}

TEST_F(AudioManagerTest, EveryRequestRestartsTheMusicAndStopEndsIt) {
  engine->LoadSceneNow("Game");
  am->GetBackground();
  am->GetBackground();
  EXPECT_EQ(Plays("T/GameMusic"), 2);
  am->StopBackground();
  EXPECT_FALSE(am->background->IsPlaying());
  am->StopBackground();  // already silent
  EXPECT_FALSE(am->background->IsPlaying());
  // Two requests gave two plays; neither stop added one or took one away.
  EXPECT_EQ(Plays("T/GameMusic"), 2);
}

}  // namespace
