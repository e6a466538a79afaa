// The boot screen's bar and percentage, its wait for the home scene, the logo size and the
// canvas width it measures.
#include <gtest/gtest.h>

#include "game/LoadingController.h"
#include "platform/core/Time.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/LocalData.h"
#include "services/SceneNames.h"
#include "support/MatchFixture.h"
#include "support/SceneFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

class BootTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    PreferenceStore::Open(dataDir / "prefs.db");
    LocalData::ResetToInitialValues();
    // A next scene that is ready after `steps` frames of background loading.
    Engine::RegisterScene("BootNextQuick",
                          std::vector<Engine::SceneStep>(1, [] { GameObject::Create("Next"); }));
    Engine::RegisterScene("BootNextSlow", std::vector<Engine::SceneStep>(300, [] {}));
  }
  void TearDown() override {
    SceneFixture::TearDown();
    PreferenceStore::Close();
  }
  LoadingController* Boot(const std::string& next) {
    GameObject* canvas = MakeCanvas();
    GameObject* logo = MakeRect("Logo", canvas, {0.f, 0.f}, {10.f, 10.f});
    GameObject* bar = MakeRect("Slider", canvas, {0.f, -300.f}, {600.f, 40.f});
    auto* slider = bar->AddComponent<Slider>();
    auto* text = MakeRect("LoadingText", canvas, {0.f, -400.f}, {300.f, 60.f})->AddComponent<Text>();
    auto* lc = canvas->AddComponent<LoadingController>();
    lc->canvas = canvas;
    lc->logo = logo;
    lc->slider = slider;
    lc->loadingText = text;
    lc->nextScene = next;
    _text = text;
    _slider = slider;
    return lc;
  }
  // Steps until the next scene is active; returns the game time it took and every text shown.
  float RunUntil(const std::string& next, std::vector<std::string>& texts) {
    for (int i = 0; i < 60 * 20; ++i) {
      StepFrames(1);
      if (engine->ActiveSceneName() == next) return engine->time.time;
      const std::string& t = _text->GetText();
      if (texts.empty() || texts.back() != t) texts.push_back(t);
      EXPECT_NEAR(_slider->Value() * 100.f, t.empty() ? 0.f : std::stof(t), 0.01f);
    }
    return -1.f;
  }
  Ref<Text> _text;
  Ref<Slider> _slider;
};

TEST_F(BootTest, TheBarCountsFromTwoToAHundredInStepsOfTwo) {
  PreferenceStore::SetInt("Gold", 77);
  Boot("BootNextQuick");
  std::vector<std::string> texts;
  float at = RunUntil("BootNextQuick", texts);
  ASSERT_EQ(texts.size(), 50u);
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i], std::to_string(2 * (i + 1)) + "%");
  EXPECT_EQ(LocalData::curGold, 77) << "the profile is loaded";
  EXPECT_FLOAT_EQ(LocalData::canvasWidth, Canvas::SizeForScreen(Screen::Width(), Screen::Height()).x);
  // Ready long before the bar is full: the bar's 50 ticks of 0.05 s, then one second more.
  EXPECT_GE(at, 3.5f - 0.02f);
  EXPECT_LE(at, 3.5f + 0.1f);
}

TEST_F(BootTest, ASlowHomeSceneKeepsTheFullBarUntilReadyThenOneSecond) {
  Boot("BootNextSlow");
  std::vector<std::string> texts;
  float at = RunUntil("BootNextSlow", texts);
  EXPECT_EQ(texts.back(), "100%");
  const float ready = 300.f / 60.f;  // one step a frame
  EXPECT_GE(at, ready + 1.f - 0.02f);
  EXPECT_LE(at, ready + 1.f + 0.1f);
}

TEST(BootLogoTest, TheLogoFollowsTheCanvasWidthUpToItsCap) {
  struct Case {
    float width, logoWidth;
  };
  for (Case c : {Case{720.f, 720.f * 0.7222f}, Case{1080.f, 1080.f * 0.7222f}, Case{1200.f, 780.f},
                 Case{2000.f, 780.f}}) {
    Vec2 size = LoadingController::LogoSize(c.width);
    EXPECT_FLOAT_EQ(size.x, c.logoWidth) << c.width;
    EXPECT_FLOAT_EQ(size.y, c.logoWidth * 0.2256f) << c.width;
  }
}

// The real boot screen: it keeps moving while the full bar waits its second (no still frames), and
// home replaces it in the frame that second ends, not later.
class BootSceneTest : public MatchFixture {};

TEST_F(BootSceneTest, TheFullBarWaitsOneMovingSecondThenHomeTakesOverAtOnce) {
  engine->LoadSceneNow(scenes::kBoot);
  StepFrames(1);
  GameObject* whirl = engine->FindObject("Canvas")->Find("Whirl");
  Text* percent = engine->FindObject("Canvas")->Find("LoadingText")->GetComponent<Text>();
  ASSERT_NE(whirl, nullptr);
  double fullAt = -1.0;
  int stillFrames = 0;
  Quat last = whirl->transform.LocalRotation();
  for (int i = 0; i < 60 * 10 && engine->ActiveSceneName() == scenes::kBoot; ++i) {
    StepFrames(1);
    if (engine->ActiveSceneName() != scenes::kBoot) break;
    if (fullAt < 0.0 && percent->GetText() == "100%") fullAt = Time::UnscaledTime();
    const Quat now = whirl->transform.LocalRotation();
    if (fullAt >= 0.0 && now == last) ++stillFrames;
    last = now;
  }
  ASSERT_EQ(engine->ActiveSceneName(), scenes::kHome);
  ASSERT_GE(fullAt, 0.0);
  EXPECT_EQ(stillFrames, 0) << "the whirlpool turns through the final second";
  // The last tick (0.05 s) and the final second, to the frame.
  const double waited = Time::UnscaledTime() - fullAt;
  EXPECT_NEAR(waited, LoadingController::kTick + LoadingController::kFinalPause, 1.0 / 60.0 + 1e-3);
}

}  // namespace
