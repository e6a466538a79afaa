/*
 * Runs the boot sequence. Start stores the canvas width before it sizes the logo, because LogoSize
 * works from that stored value. The bar is driven by a counter of its own, not by the load's
 * progress.
 */
#include "game/LoadingController.h"

#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/LocalData.h"
#include "services/SceneNames.h"

using namespace tw;

// A canvas 720 wide gives a logo of about 520 by 117; the cap takes over from about 1080.
Vec2 LoadingController::LogoSize(float canvasWidth) {
  float w = canvasWidth * kLogoWidthShare;
  if (w >= kLogoMaxWidth) w = kLogoMaxWidth;
  return {w, w * kLogoAspect};
}

void LoadingController::Awake() {
  SkipFrameHooks(kUpdateHook | kFixedUpdateHook | kLateUpdateHook);
}

void LoadingController::Start() {
  if (GameObject* c = canvas.Get()) {
    if (auto* cv = c->GetComponent<Canvas>()) cv->FitToScreen();
    LocalData::canvasWidth = c->transform.RectSize().x;
  }
  LocalData::GameInit();
  StartSequence(LoadLevel());
  if (GameObject* l = logo.Get()) l->transform.SetSizeDelta(LogoSize(LocalData::canvasWidth));
}

Sequence LoadingController::LoadLevel() {
  _operation = Engine::Current().LoadSceneAsync(nextScene.empty() ? scenes::kHome : nextScene);
  _operation->allowSceneActivation = false;
  std::shared_ptr<AsyncOperation> op = _operation;
  _counter = 0.f;
  // Fifty steps of 0.05 s make roughly 2.5 s the shortest count, however quickly the load gets
  // ready.
  while (_counter < 100.f) {
    _counter += kStep;
    if (Slider* s = slider.Get()) s->SetValue(_counter / 100.f);
    if (Text* t = loadingText.Get()) t->SetText(std::to_string(static_cast<int>(_counter + 0.5f)) + "%");
    co_await Wait(kTick);
  }
  auto ready = [op] { return op->progress >= 0.9f; };
  co_await WaitUntil(ready);
  co_await Wait(kFinalPause);
  op->allowSceneActivation = true;
}
