// Every moment of a match that has a sound of its own plays it once, through the run's sound
// manager, and none plays with the sound switched off.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "match/AiController.h"
#include "match/GameManager.h"
#include "match/MatchScreen.h"
#include "match/PlayerController.h"
#include "match_ui/MenuManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/ui/Text.h"
#include "profile/LocalData.h"
#include "support/MatchFixture.h"
#include "support/SoundPlays.h"

using namespace tw;

namespace {

class MatchSoundsTest : public MatchFixture {
 protected:
  // Null when the current backend is not the headless one, which the test checks before it clears
  // or counts plays.
  HeadlessAudioBackend* Audio() const {
    return dynamic_cast<HeadlessAudioBackend*>(&AudioBackend::Current());
  }
  AiController* Rival() const { return gm()->AIList[0]->GetComponent<AiController>(); }
};

TEST_F(MatchSoundsTest, EachMomentPlaysItsSoundOnceAndNoneWithTheSoundOff) {
  struct Moment {
    const char* name;
    const char* clip;
    std::function<void()> happen;
  };
  // Each moment starts in a fresh match of its own, so the kill count of 1 and the sizes do not
  // depend on the rows before it.
  const Moment moments[] = {
      {"swallowed by a rival", "Audio/Swallowed",
       [this] {
         // The points make the rival the bigger one before it is moved; at equal size neither
         // could swallow the other.
         Rival()->AddScore(30);
         Rival()->transform->SetPosition(player()->transform->Position());
         StepSeconds(1.f);
         ASSERT_TRUE(menu()->GameDie->ActiveSelf());
       }},
      {"a rival swallowed", "Audio/Kill",
       [this] {
         player()->AddScore(30);
         Rival()->transform->SetPosition(player()->transform->Position());
         StepSeconds(1.f);
         ASSERT_EQ(gm()->KillNum, 1);
         // The banner names the rival swallowed.
         GameObject* banner = menu()->transform->Find("PlayerCanvas/KillBanner")->gameObject;
         EXPECT_TRUE(banner->ActiveSelf());
         EXPECT_NE(banner->Find("Text")->GetComponent<Text>()->GetText().find(Rival()->userName),
                   std::string::npos);
       }},
      {"a size step", "Audio/SizeUp",
       [this] {
         const float before = player()->scale;
         player()->AddScore(30);  // more than one step at once still sounds once
         StepFrames(2);
         ASSERT_GT(player()->scale, before + 1.f);
         EXPECT_TRUE(menu()->transform->Find("PlayerCanvas/Burst")->gameObject->ActiveSelf());
       }},
      {"a chest", "Audio/Chest", [this] { menu()->GetCase(); }},
      {"thirty seconds left", "Audio/Warning",
       [this] {
         // The sound belongs to the step onto 30. The seconds on either side are shown too, so a
         // warning on one of them would raise the count to 2.
         MatchScreen* screen = menu();
         screen->ShowClock(31);
         screen->ShowClock(30);
         screen->ShowClock(29);
       }},
      {"the results", "Audio/Results",
       [this] {
         gm()->GameOver();
         StepFrames(2);
       }},
  };
  for (bool sound : {true, false}) {
    for (const Moment& m : moments) {
      SCOPED_TRACE(std::string(m.name) + (sound ? "" : ", sound off"));
      LocalData::settingsData.sound = true;
      StartMatch("Classic");
      SkipCountdown();
      // The setting changes after the match has begun, so the second pass also shows that a
      // running match obeys it. Sounds from the start and the countdown are cleared before the
      // moment happens.
      LocalData::settingsData.sound = sound;
      ASSERT_NE(Audio(), nullptr);
      Audio()->ClearPlays();
      m.happen();
      StepFrames(2);
      EXPECT_EQ(SoundPlays(m.clip), sound ? 1 : 0);
    }
  }
  // The setting outlives this test, and the last pass left it off.
  LocalData::settingsData.sound = true;
}

}  // namespace
