/*
 * Builds the match scene in code and hands the builder to the engine, which calls it for the
 * scene's name. Objects come from templates and from BuildMatchCanvas, and the builder then links
 * them by plain field assignment: the director gets the player and the ranking and countdown
 * parts, the player gets the knob and tips, and the camera gets the player's transform.
 * Command-line options can add a report writer and an autopilot on top.
 */
#include "game/MatchScene.h"

#include "ads/AdsController.h"
#include "match/Autopilot.h"
#include "match/CameraController.h"
#include "match/DrogController.h"
#include "match/GameManager.h"
#include "match/KillController.h"
#include "match/MainScene.h"
#include "match/MatchReport.h"
#include "match/PlayerController.h"
#include "match_ui/MatchCanvas.h"
#include "platform/app/App.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Text.h"
#include "profile/SaveNotice.h"
#include "services/AudioManager.h"
#include "services/SceneNames.h"

using namespace tw;

namespace {

constexpr float kCameraPitch = 30.f;

void BuildMainScene() {
  // Created only when no instance exists, so a manager that is already there is kept.
  if (!AudioManager::instance) AudioManager::Create();
  AdsController::Ensure();
  SaveNotice::Ensure();

  // The director first: its creation step runs before the camera's and the screen's.
  GameObject* director = GameObject::Create("GameManager");
  auto* gm = director->AddComponent<GameManager>();
  gm->casePrefab = Assets::GetTemplate("Case");
  gm->AIPrefab = Assets::GetTemplate("AI");
  // The call sets count, which then bounds the copy of the names.
  int count = 0;
  const char* const* names = match_content::RivalNames(count);
  gm->AiName.assign(names, names + count);

  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->AddComponent<Camera>();
  auto* cam = camObj->AddComponent<CameraController>();
  camObj->transform.SetRotation(AngleAxis(kCameraPitch, kRight));

  MatchCanvasRefs ui = BuildMatchCanvas();

  GameObject* player = Instantiate(Assets::GetTemplate("Player"));
  auto* pc = player->GetComponent<PlayerController>();
  gm->pc = pc;
  cam->player = &player->transform;
  // Starts the camera at its follow offset from the player, so the view is already framed before
  // the camera's own code first moves it.
  camObj->transform.SetPosition(player->transform.Position() + cam->_offset);

  pc->touch = ui.knob;
  pc->playerCanvas = ui.playerCanvas;
  pc->BulkUpText = ui.BulkUpText;
  pc->tooBigTips = ui.tooBig;
  // The duel trigger is a child of the player template; without it, or without its KillController,
  // the rest of the wiring still goes ahead.
  if (GameObject* duel = player->Find("KillTrigger")) {
    if (auto* kc = duel->GetComponent<KillController>()) {
      kc->playerCanvas = ui.playerCanvas;
      kc->killTips = ui.killTips;
    }
  }
  gm->RankCanvas = ui.RankCanvas;
  gm->RankPrefab = ui.RankPrefab;
  gm->seconds30 = ui.seconds30;
  gm->gameCountDownText = ui.gameCountDownText;
  gm->speedTips = ui.speedTips;
  gm->scaleTips = ui.scaleTips;
  gm->firstRankNum = ui.firstRankNum;
  gm->secondRankNum = ui.secondRankNum;
  gm->thirdRankNum = ui.thirdRankNum;

  if (!App::Options().report.empty()) {
    auto* report = director->AddComponent<MatchReport>();
    report->path = App::Options().report;
    report->seed = App::Options().seed;
    report->seedKnown = App::Options().seedGiven;
  }

  if (App::Options().autopilot) {
    auto* pilot = GameObject::Create("Autopilot")->AddComponent<Autopilot>();
    pilot->touchArea = ui.touchArea;
  }
}

}  // namespace

// The templates are registered along with the scene because the builder fetches "Case", "AI" and
// "Player" by name when it runs.
void RegisterMainScene() {
  RegisterMatchTemplates();
  Engine::RegisterScene(scenes::kMain, BuildMainScene);
}
