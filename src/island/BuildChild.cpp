/*
 * Times a press on a plot's model and, if it was a short one-finger tap, passes the model's values
 * to the island screen. They are set before OpenSwitchList is called, because that call reads
 * them.
 */
#include "island/BuildChild.h"

#include "island/BuildCanvas.h"
#include "island/BuildController.h"
#include "platform/device/Input.h"

using namespace tw;

void BuildChild::Start() {
  Transform* parent = transform->Parent();
  Transform* plot = parent ? parent->Parent() : nullptr;
  buildController = plot ? plot->gameObject->GetComponent<BuildController>() : nullptr;
}

void BuildChild::Update() {
  if (!isDown) return;
  downTime += Engine::Current().time.deltaTime;
  // Stays set until the release, so lifting one finger of a pinch early does not turn it into a
  // tap.
  if (Input::TouchCount() >= 2) _secondFinger = true;
}

void BuildChild::OnMouseDown() {
  BuildCanvas* canvas = BuildCanvas::instance.Get();
  if (!canvas || canvas->IsOpen()) return;
  isDown = true;
  _secondFinger = Input::TouchCount() >= 2;
}

void BuildChild::OnMouseUp() {
  BuildCanvas* canvas = BuildCanvas::instance.Get();
  if (!canvas || canvas->IsOpen()) return;
  BuildController* plot = buildController.Get();
  // A press of 0.15 s counts; one of exactly 0.2 s does not.
  if (downTime < kTapSeconds && isDown && !_secondFinger && plot) {
    canvas->switchIcon = targetSprite;
    canvas->buildLevel = level;
    canvas->upgradeBuildName = BuildTypeName(buildType);
    canvas->OpenSwitchList(plot->buildId, buildStatus);
  }
  isDown = false;
  downTime = 0.f;
  _secondFinger = false;
}
