#include "game/Game.h"

#include "art/ArtLibrary.h"
#include "game/BootScene.h"
#include "game/MatchScene.h"
#include "home/HomeScene.h"
#include "home/ShopScriptValues.h"
#include "island/BuildScene.h"
#include "match/content/MapContent.h"
#include "platform/core/Engine.h"
#include "services/SceneNames.h"

void RegisterGame() {
  // Once a process: the registries keep what they are given.
  static bool registered = false;
  if (registered) return;
  registered = true;
  art::RegisterPictures();
  art::RegisterSounds();
  RegisterMapContent();
  RegisterMainScene();
  RegisterBuildScene();
  RegisterBootScene();
  RegisterHomeScene();
  RegisterShopScriptValues();
  // A background load of the match makes its models first, one a frame, in a run that draws (the
  // island's stay for the island's own load); a headless run makes a model only when it is needed.
  std::vector<tw::Engine::SceneStep> models;
  for (const std::string& name : art::ModelNames())
    if (!IsIslandModel(name)) models.push_back([name] { art::PrepareModel(name); });
  tw::Engine::RegisterScenePreparation(scenes::kMain, std::move(models));
}
