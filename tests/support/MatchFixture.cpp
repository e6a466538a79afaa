/*
 * Builds the game state that match tests run on: SetUp opens a store in the fixture's data
 * directory and registers the game, StartMatch then loads the scene, and the accessors look up
 * live objects on each call.
 */
#include "support/MatchFixture.h"

#include "game/Game.h"
#include "match/GameManager.h"
#include "match/ObjectPool.h"
#include "match/PlayerController.h"
#include "match_ui/MenuManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "profile/LocalData.h"
#include "services/AudioManager.h"

GameManager* MakeIdleDirector(const std::string& mode, bool running) {
  LocalData::ResetToInitialValues();
  LocalData::curMode = mode;
  tw::GameObject* holder = tw::GameObject::Create("GameManager");
  // Deactivated before the component is added, so the director never belongs to an active object.
  holder->SetActive(false);
  GameManager* director = holder->AddComponent<GameManager>();
  GameManager::gm = director;
  director->start = running;
  return director;
}

void MatchFixture::SetUp() {
  // Must come first, as the store path below needs dataDir.
  SceneFixture::SetUp();
  tw::AudioBackend::SetCurrent(nullptr);  // a fresh headless backend
  tw::PreferenceStore::Open(dataDir / "prefs.db");
  LocalData::ResetToInitialValues();
  LocalData::GameInit();
  RegisterGame();
}

void MatchFixture::TearDown() {
  // The store stays open until the scene is torn down.
  SceneFixture::TearDown();
  tw::PreferenceStore::Close();
}

void MatchFixture::StartMatch(const std::string& mode) {
  LocalData::SetGameMode(mode);
  // Seeded before the load, so random draws made while loading repeat too.
  engine->random.Seed(seed);
  engine->LoadSceneNow("Main");
  StepFrames(1);
}

void MatchFixture::SkipCountdown() {
  // 0.05 s past the 3 s countdown, about three frames at 1/60 s.
  StepSeconds(3.05f);
}

GameManager* MatchFixture::gm() const {
  return GameManager::gm.Get();
}
PlayerController* MatchFixture::player() const {
  return gm() ? gm()->pc.Get() : nullptr;
}
MenuManager* MatchFixture::menu() const {
  return MenuManager::UI.Get();
}

std::string MatchFixture::TextAt(const std::string& path) const {
  tw::GameObject* canvas = engine->FindObject("Canvas");
  tw::GameObject* go = canvas ? canvas->Find(path) : nullptr;
  tw::Text* t = go ? go->GetComponent<tw::Text>() : nullptr;
  // A missing canvas, object or Text component all end here, distinct from empty text.
  return t ? t->GetText() : "<missing>";
}
