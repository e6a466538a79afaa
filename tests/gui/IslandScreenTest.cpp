// The island screen drawn in a real window: the island with its plots, a building turning with the
// camera, and the plot panel over it. Each screenshot is also kept (build folder, island-screens/).
#include <gtest/gtest.h>

#include "gui/GuiFixture.h"
#include "island/BuildCanvas.h"
#include "island/BuildChild.h"
#include "island/BuildManager.h"
#include "island/content/IslandContent.h"
#include "platform/app/App.h"
#include "platform/app/Backend.h"
#include "platform/device/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/render/Renderers.h"
#include "platform/storage/DataDirectory.h"
#include "platform/ui/ScenePath.h"
#include "support/MatchFixture.h"
#include "support/UiDriver.h"

using namespace tw;

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;

class IslandScreenTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    if (!HasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
    DataDirectory::SetOverride(dataDir);
    island_content::SharedData() = island_content::ShippedData();
    Screen::SetSize(kWidth, kHeight);
    backend = OpenWindow(*engine, kWidth, kHeight);
    ASSERT_NE(backend, nullptr);
    engine->LoadSceneNow(island_content::kSceneName);
    StepFrames(2);
  }
  void TearDown() override {
    engine.reset();
    backend.reset();
    RenderSettings::Reset();
    DataDirectory::SetOverride({});
    MatchFixture::TearDown();
  }
  Shot Shoot(const std::string& name) {
    backend->PumpEvents();
    StepFrames(1);
    return TakeShot(*backend, "island-screens/" + name + ".png");
  }
  // Where the camera sees the starter building's pressable part.
  Vec2 StarterPoint() const {
    GameObject* plot = FindByScenePath(*engine, "Island/Plot1");
    auto* part = plot->transform.GetChild(0)->gameObject->GetComponentInChildren<BuildChild>();
    return Vec2(Camera::Main()->WorldToScreen(part->GetComponent<Collider>()->Bounds().center));
  }
  static bool Greenish(Vec3 c) { return c.y > c.x + 20.f && c.y > c.z + 20.f; }
  static bool Reddish(Vec3 c) { return c.x > c.y + 60.f && c.x > c.z + 60.f; }
  std::unique_ptr<Backend> backend;
};

TEST_F(IslandScreenTest, TheIslandShowsItsGrassAndTheStarterBuildingTurnsWithTheCamera) {
  Shot p = Shoot("island");
  ASSERT_GT(p.width, 0);
  EXPECT_TRUE(Greenish(p.Rgb(kWidth / 2, kHeight / 2))) << "the hill in the middle";
  // The starter snack bar's red walls where the camera sees it.
  const Vec2 at = StarterPoint();
  int red = 0;
  for (int dy = -12; dy <= 12; dy += 2)
    for (int dx = -12; dx <= 12; dx += 2)
      red += Reddish(p.Rgb(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy));
  EXPECT_GT(red, 12) << "the snack bar is drawn at its plot";
  EXPECT_FALSE(Reddish(p.Rgb(kWidth / 2, kHeight / 2)));

  DragScreen(*engine, {kWidth / 2.f, 60.f}, {kWidth / 2.f + 900.f, 60.f}, 10);  // a quarter turn
  Shot turned = Shoot("island-turned");
  const Vec2 moved = StarterPoint();
  EXPECT_GT(glm::length(moved - at), kWidth * 0.2f) << "the building moved round the island";
}

TEST_F(IslandScreenTest, ThePlotPanelCoversTheIslandWhenOpen) {
  GameObject* plot = FindByScenePath(*engine, "Island/Plot3");
  auto* part = plot->transform.GetChild(0)->gameObject->GetComponentInChildren<BuildChild>();
  TapScreen(*engine, Vec2(Camera::Main()->WorldToScreen(part->GetComponent<Collider>()->Bounds().center)));
  StepSeconds(0.7f);
  ASSERT_TRUE(BuildCanvas::instance->switchListOpen);
  Shot p = Shoot("plot-panel");
  ASSERT_GT(p.width, 0);
  // The white panel body left of the pager, where the island's grass was.
  const Vec3 c = p.Rgb(55, kHeight / 3);
  EXPECT_GT(std::min({c.x, c.y, c.z}), 200.f) << c.x << "," << c.y << "," << c.z;
}

}  // namespace
