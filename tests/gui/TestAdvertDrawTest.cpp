// The test advert is drawn over the whole game and leaves it as it was once closed.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "gui/GuiFixture.h"
#include "platform/ads_sdk/MobileAds.h"
#include "platform/ads_sdk/RewardedAd.h"
#include "platform/ads_sdk/TestAdvertOverlay.h"
#include "platform/ui/Image.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

class TestAdvertDrawTest : public GuiFixture {
 protected:
  void TearDown() override {
    GuiFixture::TearDown();
    MobileAds::Configure(AdsSdkOptions{});
  }
  // Waits for the network's thread (bounded).
  static bool WaitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
};

TEST_F(TestAdvertDrawTest, CardCoversTheGameWhileShownAndTheGameShowsAgainAfterwards) {
  // The game: a canvas filled with pure red, at a high order of its own.
  GameObject* game = MakeCanvas("Game", 500);
  GameObject* fill = MakeRect("Fill", game, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {1.f, 1.f});
  fill->AddComponent<Image>()->color = Color(1.f, 0.f, 0.f, 1.f);
  const Vec4 red{255.f, 0.f, 0.f, 255.f};
  Shot before = Frame();
  ASSERT_TRUE(before.Near(kWidth / 2, kHeight / 2, red));

  AdsSdkOptions o;
  o.loadLatency = 0.f;
  o.advertLength = 30.f;
  o.viewerCloses = false;
  MobileAds::Configure(o);
  RewardedAd ad("unit-draw");
  ad.LoadAd(AdRequest{});
  ASSERT_TRUE(WaitFor([&] { return ad.IsLoaded(); }));
  ASSERT_TRUE(ad.Show());

  Shot shown = Frame();
  // The card's face in the middle, the darkened game in a corner, nothing of the pure red.
  const Vec4 centre = shown.At(kWidth / 2, kHeight / 2 - 30);
  EXPECT_GT(centre.g, 200.f) << "card face expected, got " << centre.r << "," << centre.g << "," << centre.b;
  const Vec4 corner = shown.At(4, 4);
  EXPECT_LT(corner.r, 80.f) << "the game below is dimmed";
  EXPECT_GT(corner.r, corner.g) << "and still shows through faintly";

  ASSERT_TRUE(TapPath(*engine, "TestAdvert/Card/CloseButton"));
  ASSERT_TRUE(WaitFor([&] { return ad.GetPhase() == RewardedAd::Phase::Closed; }));
  Frame();
  Shot after = Frame();
  EXPECT_EQ(TestAdvertOverlay::Current(), nullptr);
  EXPECT_TRUE(after.Near(kWidth / 2, kHeight / 2, red));
  EXPECT_TRUE(after.Near(4, 4, red));
}

}  // namespace
