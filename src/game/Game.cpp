#include "game/Game.h"

#include "art/ArtLibrary.h"
#include "island/BuildScene.h"
#include "match/MainScene.h"
#include "match/content/MapContent.h"
#include "platform/core/Engine.h"
#include "profile/LocalData.h"

void RegisterGame() {
  art::RegisterPictures();
  art::RegisterSounds();
  RegisterMapContent();
  RegisterMainScene();
  RegisterBuildScene();
  // Until the home screen exists, going home starts the next Classic match.
  tw::Engine::RegisterScene("Home", [] {
    LocalData::SetGameMode("Classic");
    tw::Engine::Current().LoadScene("Main");
  });
}
