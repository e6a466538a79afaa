/*
 * Registers the island scene, its model templates, its preparation steps and two script values,
 * and builds the scene when it is opened. RegisterBuildScene runs first and stores the makers;
 * BuildIslandScene later creates the camera, water, screen, plots and effects parent and links
 * them. The screen and every plot point at the one data set from SharedData, so a change made
 * through one is seen by the others. Plots get only a BuildController here, and their models come
 * from the templates. The Describe functions turn the live state and the save file into text in
 * the same format, so the two can be compared.
 */
#include "island/BuildScene.h"

#include <cmath>
#include <sstream>

#include "ads/AdsController.h"
#include "art/ArtLibrary.h"
#include "island/BuildCanvas.h"
#include "island/BuildChild.h"
#include "island/BuildController.h"
#include "island/BuildDataFile.h"
#include "island/BuildEffect.h"
#include "island/BuildManager.h"
#include "island/BuildRules.h"
#include "island/IslandCanvas.h"
#include "island/IslandSave.h"
#include "island/content/IslandContent.h"
#include "island/content/PhrasesIsland.h"
#include "platform/app/ScriptValues.h"
#include "platform/assets/Assets.h"
#include "platform/device/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Renderer.h"
#include "platform/render/Renderers.h"
#include "platform/storage/AtomicFile.h"
#include "profile/LocalData.h"
#include "profile/SaveNotice.h"
#include "services/AudioManager.h"
#include "services/LanguageManager.h"

using namespace tw;
using namespace island_content;

namespace {

constexpr float kPlotHeight = 0.1f;  // the island's grass top
// The camera hangs on the pivot at this offset. The angle down to the pivot is atan(30 / 37),
// about 39 degrees, which is the pitch below, so the view centres on the pivot; change the two
// together.
const Vec3 kCameraOffset{0.f, 30.f, -37.f};
constexpr float kCameraPitch = 39.f;
constexpr float kStartFieldOfView = 60.f;
const Color kSky{0.56f, 0.83f, 1.f, 1.f};
const Color kSea{0.1f, 0.72f, 0.82f, 1.f};
constexpr float kEffectLifetime = 1.2f;
// The pressable box of a building by level (the empty plot is flat).
const Vec3 kPlotBox{4.4f, 0.4f, 4.4f};
constexpr float kBoxHeightPerLevel = 1.6f;

void AddMesh(GameObject& go, const std::string& model) {
  go.AddComponent<MeshRenderer>()->mesh = art::Model(model);
}

// A model: the root, and one level below it the pressable part with the model's values.
void BuildModel(GameObject& root, const std::string& mesh, BuildType type, int level) {
  // The part sits one level below the model's root, and the root goes under the plot. BuildChild
  // looks for its plot as its grandparent, so an extra level here would break that search.
  GameObject* part = GameObject::Create("Part", &root.transform);
  AddMesh(*part, mesh);
  // An empty plot's box is 0.4 high; level 1 gives 1.2 + 1.6 = 2.8 and level 2 gives 4.4. The
  // box's centre is set at half the height, so its base stays on the ground at any level.
  const float height = level == 0 ? kPlotBox.y : 1.2f + kBoxHeightPerLevel * static_cast<float>(level);
  part->AddComponent<BoxCollider>(Vec3(kPlotBox.x, height, kPlotBox.z), Vec3(0.f, height * 0.5f, 0.f));
  auto* child = part->AddComponent<BuildChild>();
  child->buildType = type;
  child->targetSprite = Assets::Get<Sprite>(IconPath(type));
  // The child holds the level a tap would produce, not the one shown: an empty plot offers level 1
  // and a level-1 building below the top offers level 2. At the top there is nothing higher, so it
  // keeps its own level.
  if (level == 0) {
    child->level = 1;
    child->buildStatus = BuildStatus::Create;
  } else if (level < kTopLevel) {
    child->level = level + 1;
    child->buildStatus = BuildStatus::Upgrade;
  } else {
    child->level = level;
    child->buildStatus = BuildStatus::Max;
  }
}

void BuildEffectTemplate(GameObject& root) {
  auto* fx = root.AddComponent<ParticleSystem>();
  fx->color = {1.f, 0.9f, 0.45f, 1.f};
  // One burst without looping, whose particles live 0.9 s. The object's own lifetime of 1.2 s has
  // to stay longer than that, or the last particles would be cut off.
  fx->burst = 40;
  fx->lifetime = 0.9f;
  fx->speed = 0.5f;
  fx->size = 0.05f;
  fx->loop = false;
  root.AddComponent<BuildEffect>()->lifetime = kEffectLifetime;
}

void RegisterTemplates() {
  Assets::RegisterTemplate(
      kEmptyPlotModel, [](GameObject& root) { BuildModel(root, kEmptyPlotMesh, BuildType::Hamburger, 0); });
  for (int k = 0; k < kBuildTypeCount; ++k) {
    const BuildType type = static_cast<BuildType>(k);
    for (int level = 1; level <= kTopLevel; ++level) {
      const std::string mesh = MeshName(type, level);
      // The maker holds copies of the mesh name, kind and level, because it may run long after
      // this loop's variables are gone.
      Assets::RegisterTemplate(ModelPath(type, level), [mesh, type, level](GameObject& root) {
        BuildModel(root, mesh, type, level);
      });
    }
  }
  Assets::RegisterTemplate(kEffectTemplate, BuildEffectTemplate);
}

// Writes each plot as id:level:kind, for example "3:2:Hamburger", with "?" for a number that is no
// kind, so a damaged record can still be printed.
void DescribeData(std::ostringstream& o, const BuildData& d) {
  o << "plots=";
  for (size_t i = 0; i < d.buildingData.size(); ++i) {
    const BuildList& r = d.buildingData[i];
    o << (i ? "," : "") << r.id << ":" << r.level << ":"
      << (IsKnownBuildType(r.buildType) ? BuildTypeName(static_cast<BuildType>(r.buildType)) : "?");
  }
  o << " prices=";
  for (size_t i = 0; i < d.buildPrice.size(); ++i) o << (i ? "," : "") << d.buildPrice[i];
}

// Every plot's record, the prices, the gold, the models shown, the panels and the camera.
std::string DescribeIsland() {
  std::ostringstream o;
  DescribeData(o, SharedData());
  o << " gold=" << LocalData::curGold;
  if (GameObject* island = Engine::Current().FindObject("Island")) {
    o << " models=";
    bool first = true;
    for (Transform* plot : island->transform.Children()) {
      auto* bc = plot->gameObject->GetComponent<BuildController>();
      if (!bc) continue;
      // Names the model actually standing on the plot, taken from its first child, or "none". Set
      // beside the records above, it shows whether the models follow the data.
      o << (first ? "" : ",") << bc->buildId << ":"
        << (plot->ChildCount() > 0 ? plot->GetChild(0)->gameObject->name : std::string("none"));
      first = false;
    }
  }
  BuildCanvas* bc = BuildCanvas::instance.Get();
  o << " panel=" << (bc && bc->switchListOpen ? "open" : "closed")
    << " tip=" << (bc && bc->moreCoinOpen ? "open" : "closed");
  if (GameObject* mgr = Engine::Current().FindObject("BuildManager"))
    if (auto* bm = mgr->GetComponent<BuildManager>()) {
      o << " yaw=" << bm->offs.y;
      if (Camera* cam = bm->mainCamera.Get()) o << " fov=" << cam->fieldOfView;
    }
  return o.str();
}

// What the save file on disk holds now.
std::string DescribeFile() {
  std::string bytes;
  std::string why;
  // An absent file is reported as plain "none"; other read failures come back as "odd" with their
  // reason, and bytes that were read but do not decode as "bad".
  if (!IslandSave::ReadStored(bytes, &why)) return why == "none" ? why : "odd (" + why + ")";
  // Decodes into a fresh data set, so looking at the file cannot disturb the shared one, and a
  // member the file lacks shows up as an empty list.
  BuildData d;
  if (!BuildDataFile::Decode(bytes, d, why)) return "bad (" + why + ")";
  std::ostringstream o;
  DescribeData(o, d);
  return o.str();
}

void RegisterValues() {
  ScriptValues::Register("island", DescribeIsland);
  ScriptValues::Register("island-file", DescribeFile);
}

void BuildIslandScene() {
  if (!AudioManager::instance) AudioManager::Create();
  AdsController::Ensure();
  SaveNotice::Ensure();
  LanguageManager::Ensure();
  RenderSettings& look = RenderSettings::Current();
  look.drawWater = true;
  look.waterColor = kSea;
  look.fog = true;
  // The camera is about 47.6 from the pivot (the length of 30 and 37), so fog starting at 90
  // leaves the middle of the island clear and fades the distant sea.
  look.fogStart = 90.f;
  look.fogEnd = 260.f;

  GameObject* pivot = GameObject::Create("CameraRotate");
  GameObject* camObj = GameObject::Create("Main Camera", &pivot->transform);
  auto* cam = camObj->AddComponent<Camera>();
  cam->fieldOfView = kStartFieldOfView;
  cam->clearColor = kSky;
  camObj->transform.SetLocalPosition(kCameraOffset);
  camObj->transform.SetLocalEulerAngles({kCameraPitch, 0.f, 0.f});

  GameObject* water = GameObject::Create("Water");
  AddMesh(*water, "Water");
  water->transform.SetLocalScale({400.f, 1.f, 400.f});
  water->GetComponent<MeshRenderer>()->material =
      std::make_shared<const Material>(Material{"Water", kSea, false});

  // The screen first: it loads the save file in its creation step, before any plot starts.
  BuildCanvas* screen = BuildIslandCanvas();
  screen->buildData = &SharedData();

  GameObject* island = GameObject::Create("Island");
  AddMesh(*island, kGroundMesh);
  // The yaw turns each plot away from the island's centre: a plot at x 5, z 0 gets 90 degrees, and
  // one at x 0, z 5 gets 0. The factor converts radians to degrees.
  for (const Plot& p : Plots()) {
    GameObject* plot = GameObject::Create("Plot" + std::to_string(p.id), &island->transform);
    plot->transform.SetLocalPosition({p.x, kPlotHeight, p.z});
    // Fronts face the sea, so that the camera sees the fronts of the plots nearest to it.
    plot->transform.SetLocalEulerAngles({0.f, std::atan2(p.x, p.z) * 57.2957795f, 0.f});
    auto* bc = plot->AddComponent<BuildController>();
    bc->buildId = p.id;
    bc->buildData = &SharedData();
  }
  GameObject* effects = GameObject::Create("Effects");
  // The screen was created before these objects existed, so its links to them are filled in now.
  screen->island = island;
  screen->effectParent = effects;
  screen->buildEffect = Assets::GetTemplate(kEffectTemplate);

  GameObject* mgr = GameObject::Create("BuildManager");
  auto* bm = mgr->AddComponent<BuildManager>();
  bm->cameraRotate = pivot;
  bm->mainCamera = cam;
}

}  // namespace

// Two exact names and one prefix decide this, so a new building mesh counts by its prefix alone,
// while a new ground or plot mesh has to be added here.
bool IsIslandModel(const std::string& modelName) {
  return modelName == kGroundMesh || modelName == kEmptyPlotMesh ||
         modelName.rfind(kBuildingMeshPrefix, 0) == 0;
}

// A disagreement between kinds and art is logged as an error, and registration still goes on. Each
// preparation step makes a single model and holds its name by copy, since it runs later than this
// loop.
void RegisterBuildScene() {
  AddIslandPhrases();
  RegisterTemplates();
  // Art keys its makers by the kinds' names; a kind without them would show a cube or no picture.
  if (std::string faults = BuildRules::ArtFaults(art::ModelNames(), art::PicturePaths()); !faults.empty())
    Log::Error("Island: the kinds and their art disagree: " + faults);
  Engine::RegisterScene(kSceneName, BuildIslandScene);
  std::vector<Engine::SceneStep> models;
  for (const std::string& name : art::ModelNames())
    if (IsIslandModel(name)) models.push_back([name] { art::PrepareModel(name); });
  Engine::RegisterScenePreparation(kSceneName, std::move(models));
  RegisterValues();
}
