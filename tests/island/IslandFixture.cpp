#include "island/IslandFixture.h"

#include <fstream>
#include <sstream>

#include "island/BuildCanvas.h"
#include "island/BuildManager.h"
#include "island/IslandSave.h"
#include "island/content/IslandContent.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderers.h"
#include "platform/storage/DataDirectory.h"
#include "platform/ui/ScenePath.h"
#include "profile/LocalData.h"
#include "profile/SaveNotice.h"
#include "support/UiDriver.h"

using namespace tw;

void IslandFixture::SetUp() {
  MatchFixture::SetUp();
  DataDirectory::SetOverride(dataDir);
  island_content::SharedData() = island_content::ShippedData();
  SaveNotice::SetIslandUnsaved(false);  // a static: no earlier test's failed save carries over
}

void IslandFixture::TearDown() {
  engine.reset();
  SaveNotice::SetIslandUnsaved(false);
  DataDirectory::SetOverride({});
  MatchFixture::TearDown();
}

void IslandFixture::EnterIsland() {
  engine->LoadSceneNow(island_content::kSceneName);
  StepFrames(1);
}

BuildCanvas* IslandFixture::Screen() const {
  return BuildCanvas::instance.Get();
}

BuildManager* IslandFixture::Camera() const {
  GameObject* go = engine->FindObject("BuildManager");
  return go ? go->GetComponent<BuildManager>() : nullptr;
}

BuildChild* IslandFixture::Model(int plotId) const {
  GameObject* plot = FindByScenePath(*engine, "Island/Plot" + std::to_string(plotId));
  if (!plot || plot->transform.ChildCount() == 0) return nullptr;
  return plot->transform.GetChild(0)->gameObject->GetComponentInChildren<BuildChild>();
}

Vec2 IslandFixture::PlotPoint(int plotId) const {
  BuildChild* m = Model(plotId);
  tw::Camera* cam = tw::Camera::Main();
  // With no model or camera the point lies off the screen at (-1, -1).
  if (!m || !cam) return Vec2(-1.f);
  return Vec2(cam->WorldToScreen(m->GetComponent<Collider>()->Bounds().center));
}

void IslandFixture::TapPlot(int plotId) {
  TapScreen(*engine, PlotPoint(plotId));
}

void IslandFixture::Tap(const std::string& pathFromCanvas) {
  ASSERT_TRUE(TapPath(*engine, "Canvas/" + pathFromCanvas)) << pathFromCanvas;
}

std::string IslandFixture::SavedFile() const {
  std::ifstream in(IslandSave::BuildDataTotalPath(), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void IslandFixture::SetGold(int gold) {
  // HandleGold takes a change, not a total: to go from 120 to 500 it gets 380.
  LocalData::HandleGold(gold - LocalData::curGold);
}
